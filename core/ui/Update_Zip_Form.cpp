#include "core/ui/Update_Zip_Form.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/UpdZipThread.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_OnePointHelp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TUpdate_Zip_Form* Update_Zip_Form = nullptr;

namespace {

const QString kZipTarget = QStringLiteral("1");

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMinimumSize(90, 48);
    return b;
}

QLineEdit* hiddenEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->hide();
    return e;
}

}  // namespace

TUpdate_Zip_Form::TUpdate_Zip_Form(QWidget* parent) : TDialogBase(parent) {
    setObjectName("Update_Zip_Form");
    setWindowTitle(AppTitle);

    auto* title = new QLabel(QStringLiteral("郵便番号データ更新"), this);
    title->setObjectName("Label_Title");
    auto* dateCaption = new QLabel(QStringLiteral("郵便番号データ更新日　：　"), this);
    Label_UPDdate = new QLabel(this);
    Label_UPDdate->setObjectName("Label_UPDdate");
    auto* note = new QLabel(QStringLiteral("※設定済みの都道府県には✔がつきます。"), this);

    KenNameCheckListBox = new QListWidget(this);
    KenNameCheckListBox->setObjectName("KenNameCheckListBox");
    KenNameCheckListBox->setFlow(QListView::TopToBottom);
    KenNameCheckListBox->setWrapping(true);
    KenNameCheckListBox->setResizeMode(QListView::Adjust);
    KenNameCheckListBox->setUniformItemSizes(true);
    for (const QString& n : ZipKenNames()) {
        auto* it = new QListWidgetItem(n, KenNameCheckListBox);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setSizeHint(QSize(170, 20));
    }

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Status_Label = new QLabel(Panel2);
    Status_Label->setObjectName("Status_Label");
    RegistEdit = new QLineEdit(Panel2);
    RegistEdit->setObjectName("RegistEdit");
    RegistEdit->setReadOnly(true);
    RegistEdit->setAlignment(Qt::AlignRight);
    ZipProgressBar = new QProgressBar(Panel2);
    ZipProgressBar->setObjectName("ZipProgressBar");
    auto* pl = new QGridLayout(Panel2);
    pl->addWidget(Status_Label, 0, 0, 1, 4);
    pl->addWidget(new QLabel(QStringLiteral("登録データ"), Panel2), 1, 0);
    pl->addWidget(RegistEdit, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("件"), Panel2), 1, 2);
    pl->addWidget(ZipProgressBar, 2, 0, 1, 4);
    Panel2->hide();

    CancelEdit = hiddenEdit(this, "CancelEdit");
    FinishEdit = hiddenEdit(this, "FinishEdit");
    DeleteEdit = hiddenEdit(this, "DeleteEdit");

    Save_SpeedButton = makeButton(this, "Save_SpeedButton", QStringLiteral("更新\r\n（F5）"));
    Cancel_SpeedButton = makeButton(this, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    SpeedButton5 = makeButton(this, "SpeedButton5", QStringLiteral("？"));
    BitBtn1 = new QPushButton(QStringLiteral("取込済み都道府県"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateCaption);
    dateRow->addWidget(Label_UPDdate);
    dateRow->addStretch();
    dateRow->addWidget(SpeedButton5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(Save_SpeedButton);
    buttons->addWidget(Cancel_SpeedButton);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(dateRow);
    lay->addWidget(note);
    lay->addWidget(KenNameCheckListBox, 1);
    lay->addLayout(buttons);
    lay->addWidget(Panel2);

    OrgHeight = 720;
    resize(600, 600);
    // At the main window's left and top.
    PlaceAtMainWindowCorner(this);

    Label_UPDdate->setText(SafeDateToStr(dtSystem_Info.SI_ZIP_UPDATE));

    connect(Save_SpeedButton, &QToolButton::clicked, this, [this] { Save_SpeedButtonClick(); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, [this] { Cancel_SpeedButtonClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [] {
        if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(QStringLiteral("Resource_3Environ_Zip"), 1);
    });
    connect(KenNameCheckListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { ItemChanged(it); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (height() + 10 < OrgHeight) {
            resize(width(), height() + 10);
        } else {
            resize(width(), OrgHeight);
            Timer1->stop();
            Panel2->show();
        }
    });
}

TUpdate_Zip_Form::~TUpdate_Zip_Form() {
    if (UpdZipThread) {
        UpdZipThread->RequestCancel();
        UpdZipThread->wait();
        delete UpdZipThread;
    }
    if (Update_Zip_Form == this) Update_Zip_Form = nullptr;
}

void TUpdate_Zip_Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (FirstShow_) {
        FirstShow_ = false;
        FirstActivate();
    }
}

void TUpdate_Zip_Form::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (LockPending_) {
        LockPending_ = false;
        QTimer::singleShot(0, this, [this] { TakeLock(); });
    }
}

void TUpdate_Zip_Form::ClearProgress() {
    Status_Label->clear();
    ZipProgressBar->setValue(0);
    RegistEdit->clear();
    DeleteEdit->clear();
    CancelEdit->clear();
    FinishEdit->clear();
}

void TUpdate_Zip_Form::FirstActivate() {
    ClearProgress();
    Checking_ = true;
    for (int i = 0; i < KenNameCheckListBox->count(); ++i)
        KenNameCheckListBox->item(i)->setCheckState(Qt::Unchecked);
    const QStringList loaded = ZipAreaPrefectures();
    for (int i = 1; i <= 47; ++i)
        if (loaded.contains(ZipKenNames().at(i))) KenNameCheckListBox->item(i)->setCheckState(Qt::Checked);
    if (ZipHasOfficeRows()) KenNameCheckListBox->item(48)->setCheckState(Qt::Checked);
    Checking_ = false;
    // Updating waits for the lock.
    Save_SpeedButton->setEnabled(false);
    LockPending_ = true;
    update();
}

void TUpdate_Zip_Form::TakeLock() {
    if (!isVisible() || LockTaken_) return;
    QString holder;
    bool held = false;
    try {
        held = HAITA_GetHolder(kHAI_Zip, kZipTarget, holder) && holder != MyLockOwner();
    } catch (...) {
        held = false;
    }
    if (held) {
        ShowMsgBox(HAITA_MsgHeld(holder, HaitaWording::Save));
        Save_SpeedButton->setEnabled(false);
    } else if (HAITA_Lock(kHAI_Zip, kZipTarget, MyLockOwner())) {
        LockTaken_ = true;
        Save_SpeedButton->setEnabled(true);
    } else {
        ShowMsgBox(HAITA_MsgRefused(HaitaWording::Save));
        Save_SpeedButton->setEnabled(false);
    }
}

void TUpdate_Zip_Form::ItemChanged(QListWidgetItem* item) {
    if (Checking_) return;
    Checking_ = true;
    const int row = KenNameCheckListBox->row(item);
    if (row == 0 && item->checkState() == Qt::Checked) {
        for (int i = 1; i <= 47; ++i) KenNameCheckListBox->item(i)->setCheckState(Qt::Unchecked);
    } else if (row >= 1 && row <= 47 && KenNameCheckListBox->item(0)->checkState() == Qt::Checked) {
        KenNameCheckListBox->item(0)->setCheckState(Qt::Unchecked);
    }
    Checking_ = false;
}

QStringList TUpdate_Zip_Form::CheckedNames() const {
    QStringList names;
    for (int i = 0; i < KenNameCheckListBox->count(); ++i)
        if (KenNameCheckListBox->item(i)->checkState() == Qt::Checked) names << KenNameCheckListBox->item(i)->text();
    return names;
}

void TUpdate_Zip_Form::ConnectThread(TUpdZipThread* t) {
    const auto q = Qt::QueuedConnection;
    connect(t, &TUpdZipThread::statusText, this, [this](const QString& s) { Status_Label->setText(s); }, q);
    connect(t, &TUpdZipThread::progressMax, this, [this](int m) {
        ZipProgressBar->setMaximum(qMax(m, 1));
        ZipProgressBar->setValue(0);
    }, q);
    connect(t, &TUpdZipThread::progressPos, this, [this](int p) { ZipProgressBar->setValue(p); }, q);
    connect(t, &TUpdZipThread::deletedCount, this, [this](int n) { DeleteEdit->setText(QString::number(n)); }, q);
    connect(t, &TUpdZipThread::insertedCount, this, [this](int n) { RegistEdit->setText(QString::number(n)); }, q);
    connect(t, &TUpdZipThread::finishMark, this, [this] { FinishEdit->setText(QStringLiteral("OK")); }, q);
    connect(t, &QThread::finished, this, [this] { stopQuestion_.Finish([this] { UpdZipThreadTerminate(); }); }, q);
}

void TUpdate_Zip_Form::Save_SpeedButtonClick() {
    if (UpdSW || !Save_SpeedButton->isEnabled()) return;
    const QStringList chosen = CheckedNames();
    if (chosen.isEmpty()) {
        ShowMsgBox(QStringLiteral("更新する都道府県を選択してください。"));
        return;
    }
    Timer1->start();
    SysInfoSL = {DataRootPath, DBConnectString, NetFTPHost, NetFTPUser, NetFTPPass, NetFTPZipDir};
    ClearProgress();
    UpdSW = true;
    Save_SpeedButton->setEnabled(false);
    UpdZipThread = new TUpdZipThread(SysInfoSL, chosen);
    ConnectThread(UpdZipThread);
    UpdZipThread->start();
}

void TUpdate_Zip_Form::UpdZipThreadTerminate() {
    if (UpdZipThread) {
        UpdZipThread->wait();
        UpdZipThread->deleteLater();
        UpdZipThread = nullptr;
    }
    WaitMs(FinishWaitMs);
    const bool ok = FinishEdit->text() == QStringLiteral("OK");
    if (ok)
        ShowMsgBox(QStringLiteral("更新処理が終了しました。"));
    else if (CancelEdit->text() == QStringLiteral("CANCEL"))
        ShowMsgBox(QStringLiteral("更新処理を中止しました。"));
    else
        ShowMsgBox(QStringLiteral("更新処理は失敗しました。"));
    SysInfoSL.clear();
    UpdSW = false;
    if (ok && !ZipUpdateDateSave()) ShowMsgBox(QStringLiteral("更新日の取得に失敗しました。"));
    close();
}

void TUpdate_Zip_Form::Cancel_SpeedButtonClick() {
    if (!UpdSW) {
        close();
        return;
    }
    if (stopQuestion_.Ask([] { return AskYesNo(QStringLiteral("更新処理を中止しますか？"), true); })) {
        CancelEdit->setText(QStringLiteral("CANCEL"));
        if (UpdZipThread) UpdZipThread->RequestCancel();
    }
}

void TUpdate_Zip_Form::BitBtn1Click() { ShowMsgBox(ZipLoadedPrefecturesText()); }

void TUpdate_Zip_Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        if (Save_SpeedButton->isEnabled()) Save_SpeedButton->click();
        return;
    }
    if (e->key() == Qt::Key_F3) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TUpdate_Zip_Form::reject() {
    if (UpdSW) return;
    QDialog::reject();
}

void TUpdate_Zip_Form::closeEvent(QCloseEvent* e) {
    if (UpdSW) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TUpdate_Zip_Form::done(int r) {
    if (UpdSW) return;
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->OnePointHide();
    HAITA_Unlock(kHAI_Zip, kZipTarget, MyLockOwner());
    LockTaken_ = false;
    QDialog::done(r);
}

}  // namespace dovra
