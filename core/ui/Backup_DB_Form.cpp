#include "core/ui/Backup_DB_Form.h"

#include "core/BackupRestore.h"
#include "core/StartProblem.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/ShellPort.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/ui/WholeCharLimit.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace dovra {

TBackup_DB_Form* Backup_DB_Form = nullptr;
TRestore_DB_Form* Restore_DB_Form = nullptr;

namespace {

const QString kGeneralError =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

QLineEdit* PathEdit(QWidget* parent, const QString& name, int maxLen) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    SetWholeCharMaxLength(e, maxLen);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setMinimumWidth(380);
    return e;
}

QToolButton* ButtonBackupDbForm(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

QProgressBar* Progress(QWidget* parent) {
    auto* p = new QProgressBar(parent);
    p->setObjectName("CopyProgressBar");
    p->setRange(0, 100);
    p->setValue(0);
    return p;
}

QString DateTimeText(DateTime t) {
    int y = 0, m = 0, d = 0, hh = 0, mi = 0, ss = 0, tk = 0;
    t.decode(y, m, d);
    t.decodeTime(hh, mi, ss, tk);
    return QString::asprintf("%04d/%02d/%02d %d:%02d:%02d", y, m, d, hh, mi, ss);
}

}  // namespace

// ---- backup ---------------------------------------------------------------------------

TBackup_DB_Form::TBackup_DB_Form(QWidget* owner) : TToolDialog("Backup_DB_Form", QStringLiteral("バックアップ"), owner) {
    Backup_DB_Form = this;
    resize(620, 360);
    Label1 = new QLabel(QStringLiteral("前回のバックアップ実行日：ＸＸＸＸ年ＸＸ月ＸＸ日"), this);
    Label1->setObjectName("Label1");
    auto* grid = new QGridLayout;
    BI_BACKUP_PATH_Edit = PathEdit(this, "BI_BACKUP_PATH_Edit", 200);
    CM_plButton = ButtonBackupDbForm(this, "CM_plButton", QStringLiteral("･･･"));
    BI_BACKUP_FILENAME_Edit = PathEdit(this, "BI_BACKUP_FILENAME_Edit", 100);
    grid->addWidget(new QLabel(QStringLiteral("バックアップ先"), this), 0, 0);
    grid->addWidget(BI_BACKUP_PATH_Edit, 0, 1);
    grid->addWidget(CM_plButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("ファイル名"), this), 1, 0);
    grid->addWidget(BI_BACKUP_FILENAME_Edit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral(".FDB"), this), 1, 2);
    CheckBox_BI_PG_FINISH_IKBN = new QCheckBox(QStringLiteral(" 終了時にバックアップを実行"), this);
    CheckBox_BI_PG_FINISH_IKBN->setObjectName("CheckBox_BI_PG_FINISH_IKBN");
    Backup_SpeedButton = ButtonBackupDbForm(this, "Backup_SpeedButton", QStringLiteral("今すぐバックアップを実行"));
    Backup_SpeedButton->setMinimumHeight(36);
    CopyProgressBar = Progress(this);
    SpeedButton5 = ButtonBackupDbForm(this, "SpeedButton5", QStringLiteral("？"));
    auto* top = new QHBoxLayout;
    top->addWidget(Label1, 1);
    top->addWidget(SpeedButton5);
    Body->addLayout(top);
    Body->addLayout(grid);
    Body->addWidget(CheckBox_BI_PG_FINISH_IKBN);
    Body->addWidget(Backup_SpeedButton);
    Body->addWidget(CopyProgressBar);
    Body->addStretch(1);

    connect(CM_plButton, &QToolButton::clicked, this, [this] { CM_plButtonClick(); });
    connect(Backup_SpeedButton, &QToolButton::clicked, this, [this] { Backup_SpeedButtonClick(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [] {
        if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(QStringLiteral("Resource_3Environ_BackUp"), 1);
    });
}

TBackup_DB_Form::~TBackup_DB_Form() {
    if (Backup_DB_Form == this) Backup_DB_Form = nullptr;
}

void TBackup_DB_Form::FirstActivate() {
    wBIRec = false;
    CheckBox_BI_PG_FINISH_IKBN->setChecked(false);
    CopyProgressBar->setValue(0);
    BI_BACKUP_PATH_Edit->clear();
    BI_BACKUP_FILENAME_Edit->clear();
    QString label = QStringLiteral("バックアップ作業は未実施です。");
    try {
        const BackupInfoRow r = BackupInfoRead();
        if (r.exists) {
            wBIRec = true;
            BI_BACKUP_PATH_Edit->setText(r.path);
            BI_BACKUP_FILENAME_Edit->setText(r.fileName);
            CheckBox_BI_PG_FINISH_IKBN->setChecked(r.finishKbn == 1);
            wBackupTime = r.backupTime;
            if (!r.backupTime.isEmpty())
                label = QStringLiteral("前回のバックアップ実行日： ") + DateTimeText(r.backupTime);
        }
    } catch (const std::exception&) {
        ShowMsgBox(kGeneralError);
    }
    Label1->setText(label);
    if (BI_BACKUP_FILENAME_Edit->text().isEmpty()) BI_BACKUP_FILENAME_Edit->setText(QStringLiteral("Backup"));
    FocusField(BI_BACKUP_PATH_Edit);
}

void TBackup_DB_Form::CM_plButtonClick() {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("バックアップ先フォルダの選択"),
                                                          BI_BACKUP_PATH_Edit->text());
    if (!dir.isEmpty()) BI_BACKUP_PATH_Edit->setText(QDir::toNativeSeparators(dir));
}

void TBackup_DB_Form::Save_SpeedButtonClick() {
    if (BI_BACKUP_PATH_Edit->text().isEmpty()) {
        ShowMsgBox(QStringLiteral("バックアップ先の設定が必要です。"));
        FocusField(BI_BACKUP_PATH_Edit);
        return;
    }
    if (BI_BACKUP_FILENAME_Edit->text().isEmpty()) {
        ShowMsgBox(QStringLiteral("ファイル名先の設定が必要です。"));
        FocusField(BI_BACKUP_FILENAME_Edit);
        return;
    }
    const int finish = CheckBox_BI_PG_FINISH_IKBN->isChecked() ? 1 : 0;
    try {
        BackupInfoSave(wBIRec, finish, wBIRec ? wBackupTime : DateTime(), BI_BACKUP_PATH_Edit->text(),
                       BI_BACKUP_FILENAME_Edit->text());
    } catch (const std::exception&) {
        Save_SpeedButton->setEnabled(false);
        Cancel_SpeedButton->setEnabled(false);
        ShowMsgBox(kGeneralError);
        return;
    }
    BackupAtExit = finish;
    BackupPath = BI_BACKUP_PATH_Edit->text();
    BackupFileName = BI_BACKUP_FILENAME_Edit->text();
    ShowAutoCloseMsg(QStringLiteral("保存しました。"));
    Cancel_SpeedButton->hide();
    close();
}

void TBackup_DB_Form::SetBusy(bool busy) {
    SetWorking(busy);
    for (QWidget* w : {static_cast<QWidget*>(Save_SpeedButton), static_cast<QWidget*>(Cancel_SpeedButton),
                       static_cast<QWidget*>(Backup_SpeedButton), static_cast<QWidget*>(CM_plButton)})
        w->setEnabled(!busy);
    if (busy) CopyProgressBar->setRange(0, 0);
    else CopyProgressBar->setRange(0, 100);
}

void TBackup_DB_Form::Backup_SpeedButtonClick() {
    const QString path = BI_BACKUP_PATH_Edit->text();
    const QString name = BI_BACKUP_FILENAME_Edit->text();
    if (path.isEmpty()) {
        ShowMsgBox(QStringLiteral("バックアップ先の設定を行ってください。"));
        FocusField(BI_BACKUP_PATH_Edit);
        return;
    }
    if (name.isEmpty()) {
        ShowMsgBox(QStringLiteral("ファイル名の設定を行ってください。"));
        FocusField(BI_BACKUP_FILENAME_Edit);
        return;
    }
    const QString target = BackupFileOf(path, name);
    if (SameFileName(target, LiveDatabaseFile())) {
        ShowMsgBox(QStringLiteral("指定されたバックアップ先にはバックアップできません。"));
        return;
    }
    if (!QFileInfo(path).isDir()) {
        ShowMsgBox(QStringLiteral("指定したバックアップ先が見つからないため処理を中止します。\r\n"
                                  "（ディスクが接続されているか、または破損していないか確認してください。）"));
        return;
    }
    const QString ask = QFileInfo::exists(target)
                            ? QStringLiteral("指定されたバックアップ先に、\r\n過去にバックアップされたファイルがあります。"
                                             "\r\n\r\n上書きしてもよろしいですか？")
                            : QStringLiteral("バックアップを実行します。\r\n\r\nよろしいですか？");
    if (!AskYesNo(ask)) return;

    CopyProgressBar->setValue(0);
    SetBusy(true);
    QString error;
    // The settings with the backup time go into the database before the
    // copy, so that the copy carries them: a restore of it keeps the backup
    // at exit and its folder. When no copy is made, the time is put back.
    const int finish = CheckBox_BI_PG_FINISH_IKBN->isChecked() ? 1 : 0;
    const DateTime before = wBIRec ? wBackupTime : DateTime();
    bool ok = true;
    try {
        BackupInfoSave(wBIRec, finish, DateTime::now(), path, name);
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) ok = BackupDatabaseTo(target, error);
    // The newest copy is the one a damaged database's message names.
    if (ok) RememberBackupFile(target);
    if (!ok) {
        try {
            BackupInfoSave(true, finish, before, path, name);
        } catch (const std::exception&) {
        }
    }
    // The bar shows the end for a moment while the dialog still counts as
    // working: a close asked for then is not taken as one to cancel.
    CopyProgressBar->setRange(0, 100);
    CopyProgressBar->setValue(ok ? 100 : 0);
    WaitMs(FinishWaitMs);
    SetBusy(false);
    ShowMsgBox(ok ? QStringLiteral("バックアップが完了しました。") : QStringLiteral("バックアップできませんでした。"));
    Cancel_SpeedButton->hide();
    close();
}

bool TBackup_DB_Form::CloseQuery() {
    if (!Cancel_SpeedButton->isHidden() && !AskYesNo(QStringLiteral("バックアップの実行・設定を中止しますか？")))
        return false;
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->OnePointHide();
    return true;
}

// ---- restore ---------------------------------------------------------------------------

TRestore_DB_Form::TRestore_DB_Form(QWidget* owner) : TToolDialog("Restore_DB_Form", QStringLiteral("復元"), owner) {
    Restore_DB_Form = this;
    resize(620, 320);
    Save_SpeedButton->hide();
    BI_BACKUP_PATH_FILE_Edit = PathEdit(this, "BI_BACKUP_PATH_FILE_Edit", 200);
    CM_plButton = ButtonBackupDbForm(this, "CM_plButton", QStringLiteral("･･･"));
    Label_Point = new QLabel(this);
    Label_Point->setObjectName("Label_Point");
    Restore_SpeedButton = ButtonBackupDbForm(this, "Restore_SpeedButton", QStringLiteral("復元を実行"));
    Restore_SpeedButton->setMinimumHeight(36);
    CopyProgressBar = Progress(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("バックアップファイル"), this));
    row->addWidget(BI_BACKUP_PATH_FILE_Edit, 1);
    row->addWidget(CM_plButton);
    Body->addLayout(row);
    Body->addWidget(Label_Point);
    auto* note = new QLabel(QStringLiteral("復元を実行するには子機のDovraを全て終了する必要があります。"), this);
    QPalette p = note->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(p);
    Body->addWidget(note);
    Body->addWidget(Restore_SpeedButton);
    Body->addWidget(CopyProgressBar);
    Body->addStretch(1);
    connect(CM_plButton, &QToolButton::clicked, this, [this] { CM_plButtonClick(); });
    connect(BI_BACKUP_PATH_FILE_Edit, &QLineEdit::textChanged, this, [this] { ShowRestorePoint(); });
    connect(Restore_SpeedButton, &QToolButton::clicked, this, [this] { Restore_SpeedButtonClick(); });
}

TRestore_DB_Form::~TRestore_DB_Form() {
    if (Restore_DB_Form == this) Restore_DB_Form = nullptr;
}

void TRestore_DB_Form::FirstActivate() {
    Title_Label->setText(QStringLiteral("復元"));
    Restore_SpeedButton->setEnabled(true);
    CopyProgressBar->setValue(0);
    BI_BACKUP_PATH_FILE_Edit->clear();
    Label_Point->clear();
    try {
        const BackupInfoRow r = BackupInfoRead();
        if (r.exists && !r.backupTime.isEmpty()) StartFolder = r.path;
    } catch (const std::exception&) {
    }
}

void TRestore_DB_Form::SetChosenFile(const QString& file) { BI_BACKUP_PATH_FILE_Edit->setText(file); }

// The restore point is that of the file named in the box, however it got
// there: a path typed over a chosen one no longer shows the chosen file's time.
void TRestore_DB_Form::ShowRestorePoint() {
    const QFileInfo fi(BI_BACKUP_PATH_FILE_Edit->text());
    if (!BI_BACKUP_PATH_FILE_Edit->text().isEmpty() && fi.isFile())
        Label_Point->setText(QStringLiteral("復元ポイント：") +
                             fi.lastModified().toLocalTime().toString(QStringLiteral("yyyy年MM月dd日 hh時mm分")));
    else
        Label_Point->clear();
}

void TRestore_DB_Form::CM_plButtonClick() {
    QFileDialog dlg(this, QString(), StartFolder, QStringLiteral("FDBファイル(*.FDB)"));
    dlg.setDefaultSuffix(QStringLiteral("FDB"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) SetChosenFile(dlg.selectedFiles().first());
}

void TRestore_DB_Form::Restore_SpeedButtonClick() {
    const QString file = BI_BACKUP_PATH_FILE_Edit->text();
    if (file.isEmpty()) {
        ShowMsgBox(QStringLiteral("バックアップファイルを選択してください。"));
        FocusField(BI_BACKUP_PATH_FILE_Edit);
        return;
    }
    if (SameFileName(file, LiveDatabaseFile())) {
        ShowMsgBox(QStringLiteral("指定されたファイルは復元できません。"));
        return;
    }
    // A name typed in may lead nowhere: said before the question that the
    // current data will be discarded, which would be asked for nothing.
    if (!QFileInfo(file).isFile()) {
        ShowMsgBox(QStringLiteral("指定されたバックアップファイルが見つかりません。"));
        FocusField(BI_BACKUP_PATH_FILE_Edit);
        return;
    }
    if (!AskYesNo(QStringLiteral("データの復元を実行します。\r\n復元を実行すると現在のデータは全て破棄され、\r\n"
                                 "古いデータが上書きされます。\r\n\r\nよろしいですか？")))
        return;
    CopyProgressBar->setValue(0);
    CopyProgressBar->setRange(0, 0);
    for (QWidget* w : {static_cast<QWidget*>(Restore_SpeedButton), static_cast<QWidget*>(Cancel_SpeedButton),
                       static_cast<QWidget*>(CM_plButton)})
        w->setEnabled(false);
    QString error;
    SetWorking(true);
    const RestoreResult r = RestoreDatabaseFrom(file, error);
    // The bar shows the end for a moment while the dialog still counts as
    // working: a close asked for then is not taken as one to cancel.
    CopyProgressBar->setRange(0, 100);
    CopyProgressBar->setValue(r == RestoreResult::Done ? 100 : 0);
    WaitMs(FinishWaitMs);
    SetWorking(false);
    for (QWidget* w : {static_cast<QWidget*>(Restore_SpeedButton), static_cast<QWidget*>(Cancel_SpeedButton),
                       static_cast<QWidget*>(CM_plButton)})
        w->setEnabled(true);
    switch (r) {
    case RestoreResult::Done:
        RestoreDone = true;
        ShellMarkRestartAfterRestore();
        ShowMsgBox(QStringLiteral("データの復元が完了しました。\r\n復元データの反映を行います。お待ちください。"));
        Cancel_SpeedButton->hide();
        close();
        return;
    case RestoreResult::LiveFile:
        ShowMsgBox(QStringLiteral("指定されたファイルは復元できません。"));
        return;
    case RestoreResult::NotABackup:
        ShowMsgBox(QStringLiteral("指定されたファイルはバックアップファイルとして読み込めないため、復元できません。"));
        return;
    case RestoreResult::OthersAttached:
        ShowMsgBox(QStringLiteral("他のコンピュータで「Dovra工事」が使用されているため、復元できません。\r\n"
                                  "子機のDovraを全て終了してから実行してください。"));
        return;
    case RestoreResult::Failed:
        ShowMsgBox(QStringLiteral("データの復元はできませんでした。"));
        return;
    }
}

bool TRestore_DB_Form::CloseQuery() {
    return Cancel_SpeedButton->isHidden() || AskYesNo(QStringLiteral("復元を中止しますか？"));
}

}  // namespace dovra
