#include "billing/ui/SeikyuDialogs.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

namespace {

QToolButton* ButtonSeikyuDialogs(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

}  // namespace

// ---- addressee pattern ------------------------------------------------------------------

TSEIKYU_Yoshiki_SelectForm::TSEIKYU_Yoshiki_SelectForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_Yoshiki_SelectForm");
    setWindowTitle(AppTitle);
    auto* l = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("請求書の宛先"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_5Seikyu_Select"), 1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    titleRow->addWidget(SpeedButton13);
    l->addLayout(titleRow);
    SpeedButton1 = ButtonSeikyuDialogs(this, "SpeedButton1", QStringLiteral("　顧 客 宛　　"));
    SpeedButton2 = ButtonSeikyuDialogs(this, "SpeedButton2", QStringLiteral("工 事 現 場 宛"));
    SpeedButton3 = ButtonSeikyuDialogs(this, "SpeedButton3", QStringLiteral("　顧客宛（工事集計）　　"));
    plButton4 = ButtonSeikyuDialogs(this, "plButton4", QStringLiteral("都度"));
    plButton4->hide();
    Cancel_SpeedButton = ButtonSeikyuDialogs(this, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    const std::pair<QToolButton*, std::pair<int, const char*>> choices[] = {
        {SpeedButton1, {1, "顧客宛に請求書を作成します。"}},
        {SpeedButton2, {2, "工事現場宛に請求書を作成します。"}},
        {SpeedButton3, {4, "顧客宛（工事集計）に請求書を作成します。"}},
        {plButton4, {3, "都度請求書を作成します。"}},
    };
    StatusLabel = new QLabel(this);
    for (const auto& [b, c] : choices) {
        b->setMinimumSize(260, 44);
        l->addWidget(b);
        const int ptn = c.first;
        const QString hint = QString::fromUtf8(c.second);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, ptn] {
            Answer = ptn;
            accept();
        });
        b->setToolTip(hint);
        b->setProperty("statusText", hint);
    }
    l->addWidget(Cancel_SpeedButton, 0, Qt::AlignRight);
    l->addWidget(StatusLabel);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, [this] {
        Answer = 9;
        reject();
    });
    setFixedSize(sizeHint());
    PlaceAtMainWindowCorner(this);
}

void TSEIKYU_Yoshiki_SelectForm::Main(int& pPTN) {
    Answer = 9;
    exec();
    pPTN = Answer;
}

// A choice under the mouse explains itself in the status line.
bool TSEIKYU_Yoshiki_SelectForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Enter) StatusLabel->setText(o->property("statusText").toString());
    else if (e->type() == QEvent::Leave) StatusLabel->clear();
    return QDialog::eventFilter(o, e);
}

void TSEIKYU_Yoshiki_SelectForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F3) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- print pattern ------------------------------------------------------------------------

TWrite_PTNForm::TWrite_PTNForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Write_PTNForm");
    setWindowTitle(QStringLiteral("印字の調節"));
    setFixedSize(486, 371);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 214, 248));
    setPalette(pal);
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pp);
    // A font with full-width digits and letters as wide as a kanji, so that
    // "ＯＫ" and the full-width pattern digits look as they are (the
    // proportional font draws them like half-width ones).
    panel->setFont(MappedFont(QStringLiteral("ＭＳ ゴシック"), font().pointSize()));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(panel);
    auto* l = new QVBoxLayout(panel);
    Label1 = new QLabel(panel);
    Label2 = new QLabel(QStringLiteral("通常は全てを選択します。"), panel);
    RadioButton1 = new QRadioButton(QStringLiteral(" １　：　全て"), panel);
    RadioButton2 = new QRadioButton(QStringLiteral(" 2　：　品名　・　摘要　・　金額"), panel);
    Label3 = new QLabel(panel);
    RadioButton3 = new QRadioButton(QStringLiteral(" ３　：　品名　・　摘要"), panel);
    Label4 = new QLabel(QStringLiteral("※コメント行などに適用します。その際「数量」「単価」「金額」は"), panel);
    Label5 = new QLabel(QStringLiteral("0 で入力してください。"), panel);
    RadioButton4 = new QRadioButton(panel);
    // ＯＫ is the dialog's default: Enter answers it, Esc closes as before.
    SpeedButton2 = new QPushButton(QStringLiteral("ＯＫ"), panel);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setMinimumWidth(80);
    SpeedButton2->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, RadioButton1, RadioButton2, Label3, RadioButton3,
                                                      Label4, Label5, RadioButton4})
        l->addWidget(w);
    for (QLabel* n : {Label3, Label4, Label5}) n->setIndent(28);
    l->addStretch(1);
    l->addWidget(SpeedButton2, 0, Qt::AlignRight);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::accept);
}

void TWrite_PTNForm::Prepare(int pWiteKbn, int pPeperKbn) {
    const bool invoice = pPeperKbn == 1;
    Label1->setText(invoice ? QStringLiteral("請求書に印字する項目を選択します。")
                            : QStringLiteral("支払書に印字する項目を選択します。"));
    Label3->setText(invoice ? QStringLiteral("※おもに「値引き」などに適用します。")
                            : QStringLiteral("※おもに「調整金」などに適用します。"));
    RadioButton4->setText(invoice ? QStringLiteral(" ４　：　売上日のみ印字しない")
                                  : QStringLiteral(" ４　：　作業日のみ印字しない"));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    if (pWiteKbn == 0 || pWiteKbn == 1) RadioButton1->setChecked(true);
    else if (pWiteKbn == 2) RadioButton2->setChecked(true);
    else if (pWiteKbn == 3) RadioButton3->setChecked(true);
    else if (pWiteKbn == 4) RadioButton4->setChecked(true);
    // The keys start from the row's pattern: Down goes to the next one.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        if (r->isChecked()) r->setFocus();
}

QString TWrite_PTNForm::AnswerOk() const {
    if (RadioButton2->isChecked()) return QStringLiteral("2");
    if (RadioButton3->isChecked()) return QStringLiteral("3");
    if (RadioButton4->isChecked()) return QStringLiteral("4");
    return QStringLiteral("1");
}

void TWrite_PTNForm::Get(int pWiteKbn, int pPeperKbn, QString& pRet) {
    Prepare(pWiteKbn, pPeperKbn);
    const bool ok = exec() == QDialog::Accepted;  // freed once back in the event loop
    pRet = ok ? AnswerOk() : QString::number(pWiteKbn);
}

// ---- job order ------------------------------------------------------------------------------

TSEIKYU_SORT_PTN4Form::TSEIKYU_SORT_PTN4Form(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_SORT_PTN4Form");
    setWindowTitle(AppTitle);
    resize(720, 700);
    PlaceAtMainWindowCorner(this);
    auto* l = new QVBoxLayout(this);
    auto* bar = new QFrame(this);
    bar->setObjectName("plButton1");
    // Flat captions on the blue bar (a raised button would put the white
    // captions on light grey).
    bar->setStyleSheet(QStringLiteral("#plButton1 { background: rgb(0,128,192); } #plButton1 QLabel, "
                                      "#plButton1 QToolButton { color: white; font-weight: bold; }"
                                      "#plButton1 QToolButton { border: none; padding: 2px 12px; }"
                                      "#plButton1 QToolButton:hover { color: rgb(255,128,64); }"));
    auto* bl = new QHBoxLayout(bar);
    bl->addWidget(new QLabel(QStringLiteral("請求書 工事の並び替え"), bar));
    bl->addStretch(1);
    Save_SpeedButton = ButtonSeikyuDialogs(bar, "Save_SpeedButton", QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton = ButtonSeikyuDialogs(bar, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    bl->addWidget(Save_SpeedButton);
    bl->addWidget(Cancel_SpeedButton);
    l->addWidget(bar);
    auto* cm = new QHBoxLayout;
    cm->addWidget(new QLabel(QStringLiteral("　請求先"), this));
    CmName_Label = new QLabel(this);
    CmName_Label->setObjectName("CmName_Label");
    cm->addWidget(CmName_Label, 1);
    l->addLayout(cm);
    auto* mv = new QHBoxLayout;
    mv->addWidget(new QLabel(QStringLiteral("＜工事の並び替え＞"), this));
    FullUpBitBtn = ButtonSeikyuDialogs(this, "FullUpBitBtn", QStringLiteral("⤒"));
    UpBitBtn = ButtonSeikyuDialogs(this, "UpBitBtn", QStringLiteral("↑"));
    DownBitBtn = ButtonSeikyuDialogs(this, "DownBitBtn", QStringLiteral("↓"));
    FullDownBitBtn = ButtonSeikyuDialogs(this, "FullDownBitBtn", QStringLiteral("⤓"));
    SortBitBtn = ButtonSeikyuDialogs(this, "SortBitBtn", QStringLiteral("最初の売上日順に並び替える"));
    for (QToolButton* b : {FullUpBitBtn, UpBitBtn, DownBitBtn, FullDownBitBtn}) {
        b->setMinimumWidth(40);
        b->setToolTip(QStringLiteral("請求書に印字する工事の順番を変更することができます。"));
        mv->addWidget(b);
    }
    SortBitBtn->setToolTip(QStringLiteral("最初の売上日順に工事を並び替えます。"));
    mv->addWidget(SortBitBtn);
    mv->addStretch(1);
    l->addLayout(mv);
    Gr1 = new TStringGrid(this);
    Gr1->setObjectName("Gr1");
    Gr1->SetColCount(3);
    Gr1->SetFixedRows(1);
    Gr1->SetRowCount(2);
    Gr1->SetDefaultRowHeight(20);
    Gr1->SetRowSelect(true);
    Gr1->SetWheelOneLine(true);
    const std::pair<const char*, int> cols[] = {{"", 0}, {"工事名", 500}, {"最初の売上日", 120}};
    for (int c = 0; c < 3; ++c) {
        Gr1->SetCells(c, 0, QString::fromUtf8(cols[c].first));
        Gr1->SetColWidths(c, cols[c].second);
    }
    Gr1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        p->fillRect(rc, (state & gdSelected) ? BgrColor(10342143) : QColor(Qt::white));
        p->setPen(Qt::black);
        p->drawText(rc.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (col == 2 ? Qt::AlignHCenter : Qt::AlignLeft),
                    Gr1->Cells(col, row));
        return true;
    });
    l->addWidget(Gr1, 1);
    const std::pair<QToolButton*, const char*> moves[] = {
        {FullUpBitBtn, "fullup"}, {UpBitBtn, "up"}, {DownBitBtn, "down"}, {FullDownBitBtn, "fulldown"}};
    for (const auto& [b, mode] : moves) {
        const QString m = QString::fromLatin1(mode);
        connect(b, &QToolButton::clicked, this, [this, m] { GridRowMove(m, Gr1); });
    }
    connect(SortBitBtn, &QToolButton::clicked, this, &TSEIKYU_SORT_PTN4Form::SortByFirstDate);
    connect(Save_SpeedButton, &QToolButton::clicked, this, [this] {
        if (Save()) {
            closing_ = true;
            Cancel_SpeedButton->hide();
            close();
        }
    });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::close);
}

void TSEIKYU_SORT_PTN4Form::fill(const std::vector<JobOrderRow>& rows) {
    Gr1->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (int c = 0; c < 3; ++c) Gr1->SetCells(c, 1, QString());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        Gr1->SetCells(0, r, QString::number(rows[i].kmId));
        Gr1->SetCells(1, r, rows[i].text);
        Gr1->SetCells(2, r, SafeDateToStr(rows[i].firstYmd));
    }
}

std::vector<JobOrderRow> TSEIKYU_SORT_PTN4Form::rowsFromGrid() const {
    std::vector<JobOrderRow> rows;
    for (int r = 1; r < Gr1->RowCount(); ++r) {
        if (Gr1->Cells(0, r).isEmpty()) continue;
        JobOrderRow j;
        j.kmId = SafeStrToInt(Gr1->Cells(0, r), 0);
        j.text = Gr1->Cells(1, r);
        j.firstYmd = SafeStrToDate(Gr1->Cells(2, r), DateTime());
        rows.push_back(j);
    }
    return rows;
}

void TSEIKYU_SORT_PTN4Form::Prepare(int pSeiID, const QString& pCmName, const QStringList& pSL1,
                                    const QStringList& pSL2) {
    seiId_ = pSeiID;
    CmName_Label->setText(pCmName);
    fill(LoadJobOrder(pSeiID, pSL1, pSL2));
}

void TSEIKYU_SORT_PTN4Form::Main(int pSeiID, const QString& pCmName, const QStringList& pSL1,
                                 const QStringList& pSL2) {
    Prepare(pSeiID, pCmName, pSL1, pSL2);
    exec();
}

void TSEIKYU_SORT_PTN4Form::SortByFirstDate() {
    std::vector<JobOrderRow> rows = rowsFromGrid();
    SortJobOrderByFirstDate(rows);
    fill(rows);
}

bool TSEIKYU_SORT_PTN4Form::Save() {
    if (!SaveJobOrder(seiId_, rowsFromGrid())) {
        // Nothing was written; the dialog stays open.
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    Saved = true;
    ShowAutoCloseMsg(kMsgSaved);
    return true;
}

void TSEIKYU_SORT_PTN4Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5 && Save_SpeedButton->isVisible() && Save_SpeedButton->isEnabled()) {
        Save_SpeedButton->click();
        return;
    }
    if (e->key() == Qt::Key_F3 && Cancel_SpeedButton->isVisible() && Cancel_SpeedButton->isEnabled()) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TSEIKYU_SORT_PTN4Form::closeEvent(QCloseEvent* e) {
    if (!closing_ && !Cancel_SpeedButton->isHidden() && !AskYesNo(kMsgCancelEdit)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---- invoice titles --------------------------------------------------------------------------

TSEIKYU_Format_SetupForm::TSEIKYU_Format_SetupForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SEIKYU_Format_SetupForm");
    setWindowTitle(QStringLiteral("請求書の表題設定"));
    resize(684, 682);
    auto* l = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("請求書 表題編集"), this));
    bar->addStretch(1);
    Save_SpeedButton = ButtonSeikyuDialogs(this, "Save_SpeedButton", QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton = ButtonSeikyuDialogs(this, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    bar->addWidget(Save_SpeedButton);
    bar->addWidget(Cancel_SpeedButton);
    l->addLayout(bar);
    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::Box);
    page->setAutoFillBackground(true);
    QPalette pp = page->palette();
    pp.setColor(QPalette::Window, Qt::white);
    page->setPalette(pp);
    auto* g = new QGridLayout(page);
    SEI_TITLE01_Edit = new QLineEdit(QStringLiteral("請　求　書"), page);
    QFont big = SEI_TITLE01_Edit->font();
    big.setPointSize(big.pointSize() + 10);
    SEI_TITLE01_Edit->setFont(big);
    SEI_TITLE01_Edit->setAlignment(Qt::AlignCenter);
    SEI_TITLE02_Edit = new QLineEdit(QStringLiteral("下記の通りご請求申し上げます。"), page);
    SEI_TITLE03_Edit = new QLineEdit(QStringLiteral("ご請求金額"), page);
    auto radios = [page](QRadioButton*& on, QRadioButton*& off) {
        auto* box = new QFrame(page);
        auto* h = new QHBoxLayout(box);
        on = new QRadioButton(QStringLiteral("印刷する"), box);
        off = new QRadioButton(QStringLiteral("印刷しない"), box);
        h->addWidget(on);
        h->addWidget(off);
        return box;
    };
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("2024/05/31"), page), r++, 2, Qt::AlignRight);
    g->addWidget(SEI_TITLE01_Edit, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("株式会社サンプル 御中"), page), r, 0);
    g->addWidget(new QLabel(QStringLiteral("サンプル建設株式会社\n〒000-0000 サンプル市1-2-3"), page), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("工事名：サンプル工事"), page), r++, 0);
    g->addWidget(SEI_TITLE02_Edit, r++, 0, 1, 2);
    g->addWidget(SEI_TITLE03_Edit, r, 0);
    g->addWidget(new QLabel(QStringLiteral("¥110,000 (税込)　内消費税額 ¥10,000"), page), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("請求番号 / 指定コード"), page), r, 0);
    g->addWidget(radios(SEI_PRINT01_IKBN_RadioButton1, SEI_PRINT01_IKBN_RadioButton0), r++, 1);
    g->addWidget(new QLabel(QStringLiteral("品名・摘要　　数 量　単 位　単 価　金 額　日 付\n"
                                           "サンプル作業　　1　式　100,000　100,000　05/20"),
                            page),
                 r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("　＜下記銀行口座へお振込み下さいますようお願い申し上げます。＞"), page), r,
                 0, 1, 2);
    g->addWidget(radios(SEI_PRINT02_IKBN_RadioButton1, SEI_PRINT02_IKBN_RadioButton0), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("P. 1"), page), r++, 2, Qt::AlignRight);
    g->setRowStretch(r, 1);
    l->addWidget(page, 1);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &QDialog::close);
}

void TSEIKYU_Format_SetupForm::Main(int PCM_ID) {
    CmID = PCM_ID;
    exec();
}

void TSEIKYU_Format_SetupForm::FormInit() {
    for (QLineEdit* e : {SEI_TITLE01_Edit, SEI_TITLE02_Edit, SEI_TITLE03_Edit}) e->clear();
    for (QRadioButton* r : {SEI_PRINT01_IKBN_RadioButton1, SEI_PRINT01_IKBN_RadioButton0,
                            SEI_PRINT02_IKBN_RadioButton1, SEI_PRINT02_IKBN_RadioButton0}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TSEIKYU_Format_SetupForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) return;  // the save button has no action
    if (e->key() == Qt::Key_F3 && Cancel_SpeedButton->isVisible()) {
        Cancel_SpeedButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace dovra
