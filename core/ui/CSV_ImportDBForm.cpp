#include "core/ui/CSV_ImportDBForm.h"

#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace dovra {

TCSV_ImportDBForm* CSV_ImportDBForm = nullptr;
TCSV_ImportDB_SubForm* CSV_ImportDB_SubForm = nullptr;

namespace {

// What may be typed into the file name; a path chosen with the file button is
// kept whole however deep its folder lies.
constexpr int kFileEditTyped = 100;

void SetColour(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

// ---- start dialog ------------------------------------------------------------------------

TCSV_ImportDBForm::TCSV_ImportDBForm(QWidget* owner) : TToolDialog("CSV_ImportDBForm", QStringLiteral("インポート"), owner) {
    CSV_ImportDBForm = this;
    resize(640, 420);
    Save_SpeedButton->setText(QStringLiteral("　次へ"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("インポートするデータ　："), this), 0, 0);
    auto* kinds = new QHBoxLayout;
    RadioButton1 = new QRadioButton(this);
    RadioButton1->setObjectName("RadioButton1");
    Label_CUST = new QLabel(QStringLiteral("顧　客"), this);
    Label_CUST->setObjectName("Label_CUST");
    RadioButton2 = new QRadioButton(this);
    RadioButton2->setObjectName("RadioButton2");
    Label_GOODS = new QLabel(QStringLiteral("品　名"), this);
    Label_GOODS->setObjectName("Label_GOODS");
    kinds->addWidget(RadioButton1);
    kinds->addWidget(Label_CUST);
    kinds->addSpacing(24);
    kinds->addWidget(RadioButton2);
    kinds->addWidget(Label_GOODS);
    kinds->addStretch(1);
    grid->addLayout(kinds, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("インポートするファイル名　："), this), 1, 0);
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName("FileEdit");
    FileEdit->setMaxLength(kFileEditTyped);
    FileEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    SpeedButton_File = new QToolButton(this);
    SpeedButton_File->setObjectName("SpeedButton_File");
    SpeedButton_File->setText(QStringLiteral("･･･"));
    grid->addWidget(FileEdit, 1, 1);
    grid->addWidget(SpeedButton_File, 1, 2);
    Body->addLayout(grid);
    Body->addWidget(new QLabel(QStringLiteral("カンマ区切りのCSVファイルを指定してください。"), this));
    Body->addWidget(new QLabel(QStringLiteral("データは以下の並び順で作成してください。"), this));
    Memo1 = new FramedMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Body->addWidget(Memo1, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("システムに適合しない値は空欄に置き換える"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->hide();
    Body->addWidget(CheckBox1);
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName("SpeedButton5");
    SpeedButton5->setText(QStringLiteral("？"));
    Body->addWidget(SpeedButton5, 0, Qt::AlignRight);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioClick(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioClick(); });
    connect(SpeedButton_File, &QToolButton::clicked, this, [this] { SpeedButton_FileClick(); });
    // Editing a longer chosen path never lets it grow: the limit follows the
    // text down to the typing limit.
    connect(FileEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        FileEdit->setMaxLength(std::max(kFileEditTyped, int(t.size())));
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [] {
        if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(QStringLiteral("Resource_3Environ_Import"), 2);
    });
}

TCSV_ImportDBForm::~TCSV_ImportDBForm() {
    if (CSV_ImportDBForm == this) CSV_ImportDBForm = nullptr;
}

void TCSV_ImportDBForm::FirstActivate() {
    ImportOKSW = false;
    CheckBox1->setChecked(false);
    RadioButton1->setChecked(true);
    RadioClick();
    FileEdit->clear();
    SetStatusText(QStringLiteral("インポートするファイルを選択し「次へ」をクリックしてください。"));
}

void TCSV_ImportDBForm::RadioClick() {
    const bool cust = RadioButton1->isChecked();
    Memo1->setPlainText((cust ? CustImportKind() : GoodsImportKind()).format.join('\n'));
    SetColour(Label_CUST, cust ? Qt::red : Qt::black);
    SetColour(Label_GOODS, cust ? Qt::black : Qt::red);
}

void TCSV_ImportDBForm::SpeedButton_FileClick() {
    const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("CSVファイル(*.CSV *.csv)"));
    if (f.isEmpty()) return;
    // The edit would cut a longer path at its limit and the import then
    // looks for a file that does not exist.
    FileEdit->setMaxLength(std::max(kFileEditTyped, int(f.size())));
    FileEdit->setText(f);
}

void TCSV_ImportDBForm::Save_SpeedButtonClick() {
    if (FileEdit->text().isEmpty()) {
        ShowMsgBox(QStringLiteral("インポートするファイル名を指定してください。"));
        FileEdit->setFocus();
        return;
    }
    auto* sub = new TCSV_ImportDB_SubForm(this);
    if (onPreview) onPreview(*sub);
    sub->Main(RadioButton1->isChecked() ? QStringLiteral("Master_Cust") : QStringLiteral("Master_Goods"),
              FileEdit->text(), CheckBox1->isChecked());
    if (ImportOKSW) close();
}

bool TCSV_ImportDBForm::CloseQuery() {
    if (!ImportOKSW && !Cancel_SpeedButton->isHidden() && !AskYesNo(QStringLiteral("インポートを中止しますか？")))
        return false;
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->OnePointHide();
    return true;
}

// ---- preview ---------------------------------------------------------------------------------

TCSV_ImportDB_SubForm::TCSV_ImportDB_SubForm(QWidget* owner)
    : TToolDialog("CSV_ImportDB_SubForm", QStringLiteral("インポート一覧"), owner) {
    CSV_ImportDB_SubForm = this;
    resize(1100, 560);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Body->addWidget(Label1);
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetRowSelect(true);
    StringGrid1->SetDefaultRowHeight(21);
    StringGrid1->SetWheelOneLine(true);
    Body->addWidget(StringGrid1, 1);
    Panel_bar = new QFrame(this);
    Panel_bar->setObjectName("Panel_bar");
    auto* bar = new QHBoxLayout(Panel_bar);
    ProgressBar1 = new QProgressBar(Panel_bar);
    ProgressBar1->setObjectName("ProgressBar1");
    bar->addWidget(ProgressBar1);
    Body->addWidget(Panel_bar);
    Panel_bar->hide();

    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& r, int col, int row, unsigned state) {
        const QColor bg = (state & gdSelected) ? QColor(255, 206, 157)
                          : (row % 2 == 0)     ? palette().color(QPalette::Button)
                                               : QColor(Qt::white);
        p->fillRect(r, bg);
        p->setPen(Qt::black);
        const QString text = StringGrid1->Cells(col, row);
        const bool right = kind_ && col == kind_->rightColumn;
        DrawCellText(p, r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                     right ? FormatNumStr(text, 9).trimmed() : text);
        return true;
    });
}

TCSV_ImportDB_SubForm::~TCSV_ImportDB_SubForm() {
    if (CSV_ImportDB_SubForm == this) CSV_ImportDB_SubForm = nullptr;
}

int TCSV_ImportDB_SubForm::Main(const QString& dbName, const QString& fileName, bool init) {
    pDBName = dbName;
    pFileName = fileName;
    pInit = init;
    kind_ = CsvImportKindOf(dbName);
    return exec();
}

void TCSV_ImportDB_SubForm::FirstActivate() {
    LoadAndCheck();
    // The rows are to be read first: the focus on the list, not on 保存,
    // so that a stray Enter imports nothing.
    StringGrid1->setFocus();
}

void TCSV_ImportDB_SubForm::LoadAndCheck() {
    if (!kind_) kind_ = CsvImportKindOf(pDBName);
    if (!kind_) return;
    Panel_bar->hide();
    SetStatusText(QStringLiteral("内容を確認し保存ボタンをクリックしてください。"));
    Title_Label->setText(QStringLiteral("インポート一覧"));
    Label1->setText(kind_->label);
    const int cols = static_cast<int>(kind_->columns.size());
    StringGrid1->SetColCount(cols);
    StringGrid1->SetRowCount(2);
    for (int c = 0; c < cols; ++c) {
        StringGrid1->SetCells(c, 0, kind_->columns[c].title);
        StringGrid1->SetColWidths(c, kind_->columns[c].width);
    }
    StringGrid1->ClearRow(1);

    QList<QStringList> rows;
    if (!CsvImportReadFile(pFileName, *kind_, rows)) {
        Save_SpeedButton->hide();
        ShowWhenDrawn(QFileInfo(pFileName).fileName() +
                      QStringLiteral("\r\nファイルが開かれている可能性があります。ファイルを閉じてから実行してください。"));
        return;
    }
    StringGrid1->BeginUpdate();
    StringGrid1->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < cols; ++c) StringGrid1->SetCells(c, r + 1, rows[r].value(c));
    StringGrid1->EndUpdate();

    QList<QStringList> checked = rows;
    QString message;
    const int bad = CsvImportCheckRows(*kind_, checked, pInit, message);
    if (pInit) {
        // Only the replace option changes cells.
        for (int r = 0; r < checked.size(); ++r)
            for (int c = 0; c < cols; ++c) StringGrid1->SetCells(c, r + 1, checked[r].value(c));
    }
    if (bad >= 0) {
        StringGrid1->SetRow(bad + 1 < StringGrid1->RowCount() ? bad + 1 : 1);
        Save_SpeedButton->hide();
        ShowWhenDrawn(message);
    }
}

void TCSV_ImportDB_SubForm::ShowWhenDrawn(const QString& message) {
    pendingMessage_ = message;
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->viewport()->update();
}

bool TCSV_ImportDB_SubForm::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid1->viewport() && e->type() == QEvent::Paint && !pendingMessage_.isEmpty()) {
        StringGrid1->viewport()->removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, [this, message = pendingMessage_] { ShowMsgBox(message); });
        pendingMessage_.clear();
    }
    return TToolDialog::eventFilter(o, e);
}

QList<QStringList> TCSV_ImportDB_SubForm::GridRows() const {
    QList<QStringList> rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < StringGrid1->ColCount(); ++c) row << StringGrid1->Cells(c, r);
        rows << row;
    }
    return rows;
}

void TCSV_ImportDB_SubForm::Save_SpeedButtonClick() {
    if (UpdSW || !kind_ || Save_SpeedButton->isHidden()) return;
    SysInfoSL = {DataRootPath, DBConnectString};
    ProgressBar1->setValue(0);
    UpdSW = true;
    Panel_bar->show();
    const int firstId = NewIDGet(pDBName);
    if (firstId <= 0) {
        UpdSW = false;
        ShowMsgBox(QStringLiteral("インポートは失敗しました。"));
        close();
        return;
    }
    const QList<QStringList> rows = GridRows();
    TCSVImportThread* t = kind_ == &CustImportKind()
                              ? static_cast<TCSVImportThread*>(new TCSVImportCustThread(SysInfoSL, rows, firstId, this))
                              : new TCSVImportGoodsThread(SysInfoSL, rows, firstId, this);
    ImportThread = t;
    connect(t, &TCSVImportThread::progressMax, ProgressBar1, [this](int max) {
        ProgressBar1->setRange(0, qMax(1, max));
        ProgressBar1->setValue(0);
    });
    connect(t, &TCSVImportThread::progressPos, ProgressBar1, &QProgressBar::setValue);
    connect(t, &QThread::finished, this, [this] { stopQuestion_.Finish([this] { ThreadFinished(); }); });
    t->start();
}

void TCSV_ImportDB_SubForm::Cancel_SpeedButtonClick() {
    if (UpdSW) {
        if (stopQuestion_.Ask([] { return AskYesNo(QStringLiteral("インポートを中止しますか？")); }) && ImportThread)
            ImportThread->RequestCancel();
        return;
    }
    close();
}

void TCSV_ImportDB_SubForm::ThreadFinished() {
    TCSVImportThread* t = ImportThread;
    if (!t) return;
    t->wait();
    if (t->FinishOK()) {
        WaitMs(FinishWaitMs);
        ShowMsgBox(QStringLiteral("インポートは正常に終了しました。"));
        ImportOKSW = true;
    } else if (t->Result() == CsvImportResult::Cancelled) {
        ShowMsgBox(QStringLiteral("インポートを中止しました。"));
    } else {
        ShowMsgBox(QStringLiteral("インポートは失敗しました。"));
    }
    t->deleteLater();
    ImportThread = nullptr;
    SysInfoSL.clear();
    UpdSW = false;
    close();
}

bool TCSV_ImportDB_SubForm::CloseQuery() { return !UpdSW; }

}  // namespace dovra
