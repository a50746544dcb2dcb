#include "ledgers/ui/Master_Goods_Input.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/dtSystem_Info.h"
#include "core/ui/TListFrame.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/GoodsKingaku.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/dtMaster_Group.h"
#include "ledgers/ui/LedgerPageParts.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "printing/ui/LedgerAmountPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace dovra {

TMaster_Goods_InputForm* Master_Goods_InputForm = nullptr;

namespace {

const QString& kNewEntryGoodsInput = kEntryNewRecord;
const QString kPageTextGoodsInput[2] = {QStringLiteral("　基本情報　　"), QStringLiteral("　売上情報")};
const QColor kAmountHeader(0x5B, 0x9D, 0x62);  // $629D5B
const QColor kAmountTotal(0xCE, 0xE3, 0xD0);   // $D0E3CE
const QColor kAmountSelected(0xFF, 0xCE, 0x9D);

QString& fixedToday() {
    static QString t;
    return t;
}

// Today as "yyyy/mm/dd".
QString TodayText() {
    if (!fixedToday().isEmpty()) return fixedToday();
    return QString::fromStdString(DateTime::today().toDateString());
}

QComboBox* MakeCombo(const char* name, QWidget* parent, int width) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setFixedWidth(width);
    return c;
}

}  // namespace

void TMaster_Goods_InputForm::SetToday(const QString& yyyymmdd) { fixedToday() = yyyymmdd; }

TMaster_Goods_InputForm::TMaster_Goods_InputForm(QWidget* owner)
    : TEntryFormBase(owner),
      Master_Goods_IBTransaction(UBRAData ? &UBRAData->UbraIBDatabase : nullptr),
      Master_Goods_IBQuery(UBRAData ? &UBRAData->UbraIBDatabase : nullptr, &Master_Goods_IBTransaction) {
    setObjectName("Master_Goods_InputForm");
    BuildPages();
    ShowPage(0);
    ZoomFormLayout(this, GM_CODE_Edit);
}

TMaster_Goods_InputForm::~TMaster_Goods_InputForm() {
    if (Master_Goods_InputForm == this) Master_Goods_InputForm = nullptr;
}

void TMaster_Goods_InputForm::BuildPages() {
    PageControl1 = BuildPagedBody(Body(), {&SpeedButton1, &SpeedButton2});
    connect(SpeedButton1, &QPushButton::clicked, this, &TMaster_Goods_InputForm::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TMaster_Goods_InputForm::SpeedButton2Click);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet3);

    // ---- basic page ----
    QWidget* p = TabSheet1;
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_4MasterGoods_Kihon"), 2);
    auto* v = BuildHeadedPage(p, NameLabel1, "NameLabel1", SpeedButton13);
    EntryGrid grid(p, v);
    GM_CODE_Edit = EntryEdit("GM_CODE_Edit", p, 100);
    GM_HAIBAN_IKBN_ComboBox = MakeCombo("GM_HAIBAN_IKBN_ComboBox", p, 90);
    GM_HAIBAN_IKBN_ComboBox->addItems(GoodsHaibanItems());
    grid.Row(QStringLiteral("品名コード："),
        {GM_CODE_Edit, new QWidget(p), new QLabel(QStringLiteral("取扱状況："), p), GM_HAIBAN_IKBN_ComboBox});
    GM_NAME_Edit = EntryEdit("GM_NAME_Edit", p, 380);
    grid.Row(QStringLiteral("品名："), {GM_NAME_Edit});
    GM_BUNRUI_IKBN_ComboBox = MakeCombo("GM_BUNRUI_IKBN_ComboBox", p, 120);
    GM_BUNRUI_IKBN_ComboBox->addItems(GoodsBunruiItems());
    grid.Row(QStringLiteral("分類："), {GM_BUNRUI_IKBN_ComboBox});
    GM_GMGID_Edit = EntryEdit("GM_GMGID_Edit", p, 260);
    SetShownOnlyField(GM_GMGID_Edit);
    plButton5 = EntryButton(QStringLiteral("･･･"), "plButton5", p);
    plButton5->setToolTip(QStringLiteral("品名グループを検索して設定します。"));
    plButton3 = EntryButton(QStringLiteral("取消"), "plButton3", p);
    grid.Row(QStringLiteral("グループ："), {GM_GMGID_Edit, plButton5, plButton3});
    GM_TEKIYOU_Edit = EntryEdit("GM_TEKIYOU_Edit", p, 480);
    grid.Row(QStringLiteral("摘要："), {GM_TEKIYOU_Edit});
    GM_TANI_Edit = EntryEdit("GM_TANI_Edit", p, 80);
    grid.Row(QStringLiteral("単位："), {GM_TANI_Edit});
    GM_TANKA_Edit = EntryEdit("GM_TANKA_Edit", p, 140);
    GM_TANKA_Edit->setAlignment(Qt::AlignRight);
    grid.Row(QStringLiteral("標準単価："), {GM_TANKA_Edit});
    GM_MEMO_Memo = EntryMemo("GM_MEMO_Memo", p, 480, 110);
    grid.MemoRow(QStringLiteral("品名メモ："), GM_MEMO_Memo);
    grid.Finish();

    // ---- amounts page ----
    QWidget* a = TabSheet3;
    auto* av = new QVBoxLayout(a);
    av->setContentsMargins(16, 10, 16, 10);
    NameLabel2 = new QLabel(a);
    NameLabel2->setObjectName("NameLabel2");
    NameLabel2->setFont(NameLabel1->font());
    av->addWidget(NameLabel2);
    auto* period = new QHBoxLayout;
    From_YM_ComboBox1 = MakeCombo("From_YM_ComboBox1", a, 80);
    From_YM_ComboBox2 = MakeCombo("From_YM_ComboBox2", a, 56);
    To_YM_ComboBox1 = MakeCombo("To_YM_ComboBox1", a, 80);
    To_YM_ComboBox2 = MakeCombo("To_YM_ComboBox2", a, 56);
    for (QComboBox* c : {From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    for (int m = 1; m <= 12; ++m) {
        From_YM_ComboBox2->addItem(QString::number(m));
        To_YM_ComboBox2->addItem(QString::number(m));
    }
    SpeedButton7 = new QToolButton(a);
    SpeedButton7->setObjectName("SpeedButton7");
    SpeedButton7->setText(QStringLiteral("抽出"));
    SpeedButton6 = new QToolButton(a);
    SpeedButton6->setObjectName("SpeedButton6");
    SpeedButton6->setText(QStringLiteral("印刷"));
    period->addWidget(new QLabel(QStringLiteral("請求年月"), a));
    period->addWidget(From_YM_ComboBox1);
    period->addWidget(new QLabel(QStringLiteral("年"), a));
    period->addWidget(From_YM_ComboBox2);
    period->addWidget(new QLabel(QStringLiteral("月　～"), a));
    period->addWidget(To_YM_ComboBox1);
    period->addWidget(new QLabel(QStringLiteral("年"), a));
    period->addWidget(To_YM_ComboBox2);
    period->addWidget(new QLabel(QStringLiteral("月"), a));
    period->addStretch(1);
    period->addWidget(SpeedButton7);
    period->addWidget(SpeedButton6);
    av->addLayout(period);
    StringGrid2 = pageparts::AmountGrid("StringGrid2", a);
    StringGrid2->SetEditable(false);
    StringGrid2->SetWheelOneLine(true);
    StringGrid2->SetDrawCellHook([this](QPainter* pa, const QRect& rc, int col, int rw, unsigned state) {
        const bool total = rw == StringGrid2->RowCount() - 1 && StringGrid2->Cells(0, rw) == QStringLiteral(" 合 計");
        QColor bg = total ? kAmountTotal : QColor(Qt::white);
        if (state & gdSelected) bg = kAmountSelected;
        pa->fillRect(rc, bg);
        pa->setPen(Qt::black);
        const QRect tr = rc.adjusted(4, 0, -4, 0);
        if (col == 1) DrawCellText(pa, tr, Qt::AlignRight | Qt::AlignVCenter, FormatNumStr(StringGrid2->Cells(col, rw), 9));
        else pa->drawText(tr, Qt::AlignHCenter | Qt::AlignVCenter, StringGrid2->Cells(col, rw));
        return true;
    });
    av->addWidget(StringGrid2, 1);
    InstallHoverHint(SpeedButton7, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHoverHint(SpeedButton6, QStringLiteral("表示中の一覧を印刷します。"));
    for (QComboBox* c : {From_YM_ComboBox1, From_YM_ComboBox2, To_YM_ComboBox1, To_YM_ComboBox2})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!amountsBuilding_) GoodsKingaku_Read();
        });
    connect(SpeedButton7, &QToolButton::clicked, this, &TMaster_Goods_InputForm::GoodsKingaku_CSV);
    connect(SpeedButton6, &QToolButton::clicked, this, &TMaster_Goods_InputForm::SpeedButton6Click);

    // ---- the fields, once, in tab order ----
    using R = TMaster_Goods;
    BindFields({
        EditField(GM_CODE_Edit, &R::GM_CODE, QStringLiteral("品名コード："), 10, "D",
                  kNoTabStop | kNoCollect | kShownOnly),
        IndexComboField(GM_HAIBAN_IKBN_ComboBox, &R::GM_HAIBAN_IKBN, kFieldPlain),  // beside the code
        EditField(GM_NAME_Edit, &R::GM_NAME, QStringLiteral("品名："), 30, "H", kRequiredField),
        IndexComboField(GM_BUNRUI_IKBN_ComboBox, &R::GM_BUNRUI_IKBN, kFieldPlain, 1),
        CustomField<R>(
            GM_GMGID_Edit, [this] { GM_GMGID_Edit->clear(); }, {}, [this](R& rec) { rec.GM_GMGID = GroupID; }, {},
            kNoTabStop | kNoHintFilter),
        EditField(GM_TEKIYOU_Edit, &R::GM_TEKIYOU, QStringLiteral("摘要："), 50, "H"),
        EditField(GM_TANI_Edit, &R::GM_TANI, QStringLiteral("単位："), 5, "H"),
        AmountField<R>(
            GM_TANKA_Edit,
            [this](const R& rec) {
                GM_TANKA_Edit->setText(FormatNumStr(QString::fromStdString(rec.GM_TANKA.toString()), 9));
            },
            {}, QStringLiteral("単価："), 9, QStringLiteral("C")),
        MemoField(GM_MEMO_Memo, &R::GM_MEMO, QStringLiteral("品名メモ：")),
    });
    DescribeRecord({QStringLiteral("品名台帳の新規登録"), QStringLiteral("品名台帳の編集"), QStringLiteral("品名台帳"),
                    kHAI_Goods, CheckExsist_GM},
                   PGM_ID);
    // 9 characters typed; the shown value also carries its separators.
    GM_TANKA_Edit->setToolTip(QStringLiteral("単価：9桁（数値）"));
    GM_TANKA_Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    GM_TANKA_Edit->installEventFilter(this);
    InstallTabTo(GM_MEMO_Memo, GM_NAME_Edit);
    // The group's buttons where they stand, after the category.
    TabAfter(GM_BUNRUI_IKBN_ComboBox, {plButton5, plButton3});
    InstallHoverHint(plButton5, QStringLiteral("品名グループを検索して設定します。"));
    InstallHoverHint(plButton3, QStringLiteral("品名グループを検索して設定します。"));
    connect(plButton5, &QToolButton::clicked, this, &TMaster_Goods_InputForm::plButton5Click);
    connect(plButton3, &QToolButton::clicked, this, &TMaster_Goods_InputForm::plButton3Click);
    resize(820, 600);
}

void TMaster_Goods_InputForm::Prepare(const QString& mode, int id) {
    PrepareMode(mode, id);
    GroupID = 0;
    amountsLoaded_ = false;
}

void TMaster_Goods_InputForm::Main(const QString& mode, int id) {
    Prepare(mode, id);
    exec();
}

void TMaster_Goods_InputForm::FormFieldClear() {
    ClearFields();
    SpeedButton2->setEnabled(Mode == EntryMode::Update || Mode == EntryMode::View);
    if (Mode == EntryMode::Insert) {
        GroupID = 0;
        GM_CODE_Edit->setText(kNewEntryGoodsInput);
        GM_BUNRUI_IKBN_ComboBox->setCurrentIndex(4);
        GM_HAIBAN_IKBN_ComboBox->setCurrentIndex(1);
        SetNameLabels(QStringLiteral("◆ ") + kNewEntryGoodsInput);
    }
}

bool TMaster_Goods_InputForm::FormDataLoad() {
    try {
        if (!DataGet_GM(PGM_ID)) return false;
        const TMaster_Goods d = dtMaster_Goods;
        LoadFields(d);
        // The group by its ID; a group deleted meanwhile leaves none chosen.
        GroupID = 0;
        GM_GMGID_Edit->clear();
        if (DataGet_GMG(d.GM_GMGID)) {
            GroupID = dtMaster_Goods_Group.GMG_ID;
            if (d.GM_GMGID != 0) GM_GMGID_Edit->setText(dtMaster_Goods_Group.GMG_NAME);
        }
        SetNameLabels(QStringLiteral("◆ ") + d.GM_NAME);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TMaster_Goods_InputForm::FormCopyPrepare() {
    GM_CODE_Edit->setText(kNewEntryGoodsInput);
    PGM_ID = 0;
    ForgetStored();
    SpeedButton2->setEnabled(false);
    SetNameLabels(QStringLiteral("◆ ") + kNewEntryGoodsInput);
}

void TMaster_Goods_InputForm::SetNameLabels(const QString& text) {
    NameLabel1->setText(text);
    NameLabel2->setText(text);
}

TMaster_Goods TMaster_Goods_InputForm::FieldsGet() const {
    TMaster_Goods in = CollectedRecord<TMaster_Goods>();
    in.GM_ID = PGM_ID;
    return in;
}

QWidget* TMaster_Goods_InputForm::FieldOf(GoodsField f) const {
    switch (f) {
    case GoodsField::Name: return GM_NAME_Edit;
    case GoodsField::Price: return GM_TANKA_Edit;
    case GoodsField::Group: return plButton5;
    case GoodsField::None: break;
    }
    return nullptr;
}

bool TMaster_Goods_InputForm::FormSave() {
    TMaster_Goods in = FieldsGet();
    if (!in.GM_NAME.isEmpty() && GM_TANKA_Edit->text().isEmpty()) GM_TANKA_Edit->setText(QStringLiteral("0"));
    GoodsCheckResult check;
    try {
        check = GoodsInputCheck(in, GM_TANKA_Edit->text());
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (!check.ok()) {
        ShowCheckFailure(check.message, FieldOf(check.field));
        return false;
    }
    GoodsSaveOptions opt;
    // A new item already inserted by an earlier attempt is updated.
    opt.insert = SaveInserts();
    if (!opt.insert) in.GM_CODE = GM_CODE_Edit->text();
    int id = PGM_ID;
    const SaveStatus st = GoodsSave(in, id, opt, Master_Goods_IBTransaction, Master_Goods_IBQuery);
    NoteStored(opt.insert, id, PGM_ID, GM_CODE_Edit);
    return st == SaveStatus::Saved;
}

void TMaster_Goods_InputForm::FormBeforeEdit() {
    amountsLoaded_ = false;
    From_YM_ComboBox1->clear();
    To_YM_ComboBox1->clear();
}

void TMaster_Goods_InputForm::FormReadOnlyExtra(bool readOnly) {
    GM_BUNRUI_IKBN_ComboBox->setEnabled(!readOnly);
    GM_HAIBAN_IKBN_ComboBox->setEnabled(!readOnly);
    plButton5->setEnabled(!readOnly);
    plButton3->setEnabled(!readOnly);
    SetShownOnly(GM_GMGID_Edit);
}

void TMaster_Goods_InputForm::FormFocusFirst() { FocusFirstField(GM_NAME_Edit, GM_TEKIYOU_Edit); }

void TMaster_Goods_InputForm::FormShowFirstPage() { ShowPage(0); }

void TMaster_Goods_InputForm::ShowPage(int index) {
    PageControl1->setCurrentIndex(index);
    MarkPageButtons({SpeedButton1, SpeedButton2}, kPageTextGoodsInput, index);
}

void TMaster_Goods_InputForm::SpeedButton1Click() { ShowPage(0); }

void TMaster_Goods_InputForm::SpeedButton2Click() {
    ShowPage(1);
    if (!amountsLoaded_) {
        amountsLoaded_ = true;
        GoodsKingaku_Start();
    }
}

void TMaster_Goods_InputForm::plButton5Click() {
    SelectedGMG_ID = 0;
    SelectedGMG_NAME.clear();
    (new TMaster_Goods_GroupMainForm(this))->GMG_INFO_GET(GroupID);
    if (SelectedGMG_ID > 0) {
        GroupID = SelectedGMG_ID;
        GM_GMGID_Edit->setText(SelectedGMG_NAME);
    } else if (GroupID > 0) {
        // A rename meanwhile shows the new name.
        QString name;
        NameGet(QStringLiteral("Master_Goods_Group"), GroupID, name);
        GM_GMGID_Edit->setText(name);
    }
}

void TMaster_Goods_InputForm::plButton3Click() {
    GroupID = 0;
    GM_GMGID_Edit->clear();
}

// ---- amounts page ------------------------------------------------------------------

void TMaster_Goods_InputForm::GoodsKingaku_Start() {
    amountsBuilding_ = true;
    NameLabel2->setText(QStringLiteral("◆ ") + GM_NAME_Edit->text());
    pageparts::SetupGrid(StringGrid2, {QStringLiteral("年月"), QStringLiteral("売上金額")}, {130, 130}, 0);
    const QString today = TodayText();
    From_YM_ComboBox1->clear();
    To_YM_ComboBox1->clear();
    const QStringList years = YearListGet(dtSystem_Info.SI_INSERT_YMD, SafeStrToDate(today, DateTime::today()));
    From_YM_ComboBox1->addItems(years);
    To_YM_ComboBox1->addItems(years);
    QString from = today.left(4) + today.mid(5, 2), to = from;
    try {
        const GoodsMonthRange range = GoodsKingakuRange(GM_CODE_Edit->text(), from);
        from = range.from;
        to = range.to;
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    pageparts::SetYM(From_YM_ComboBox1, From_YM_ComboBox2, from);
    pageparts::SetYM(To_YM_ComboBox1, To_YM_ComboBox2, to);
    amountsBuilding_ = false;
    GoodsKingaku_Read();
}

bool TMaster_Goods_InputForm::GoodsKingaku_Read() {
    if (!amountsLoaded_) return true;  // the page is built when first shown
    QList<QStringList> rows;
    try {
        rows = GoodsKingakuRows(GM_CODE_Edit->text(),
                                {From_YM_ComboBox1->currentText(), From_YM_ComboBox2->currentText(),
                                 To_YM_ComboBox1->currentText(), To_YM_ComboBox2->currentText()});
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
    StringGrid2->BeginUpdate();
    StringGrid2->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    StringGrid2->ClearRow(1);
    for (int i = 0; i < rows.size(); ++i) {
        StringGrid2->SetCells(0, i + 1, rows[i].value(0));
        StringGrid2->SetCells(1, i + 1, rows[i].value(1));
    }
    StringGrid2->EndUpdate();
    return true;
}

void TMaster_Goods_InputForm::GoodsKingaku_CSV() {
    const QString path = TListFrame::AskCsvPath(this, GoodsKingakuCsvName(GM_NAME_Edit->text()));
    if (path.isEmpty()) return;
    const TStringGrid* g = StringGrid2;
    CsvResult res;
    try {
        res = CSV_Write([g](int col, int row) { return g->Cells(col, row); }, g->RowCount(), {0, 1}, QLatin1Char(','),
                        path);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

void TMaster_Goods_InputForm::SpeedButton6Click() {
    try {
        PrintGoodsSales(this, GM_NAME_Edit->text(),
                        {From_YM_ComboBox1->currentText(), From_YM_ComboBox2->currentText(),
                         To_YM_ComboBox1->currentText(), To_YM_ComboBox2->currentText()},
                        CaptureGridRows(StringGrid2));
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
    }
}

bool TMaster_Goods_InputForm::eventFilter(QObject* o, QEvent* e) {
    // The shared entry behaviour first: the price's own hint replaces the
    // set-up one in panel 0.
    const bool handled = TEntryFormBase::eventFilter(o, e);
    if (o == GM_TANKA_Edit && !IsFormReadOnly()) {
        if (e->type() == QEvent::FocusIn) {
            GM_TANKA_Edit->setText(RemoveAll(GM_TANKA_Edit->text(), QStringLiteral(",")));
            SetStatusText(0, QStringLiteral("単価：9桁（数値）"));
        } else if (e->type() == QEvent::FocusOut) {
            GM_TANKA_Edit->setText(FormatNumStr(GM_TANKA_Edit->text(), 9));
        }
    }
    return handled;
}

}  // namespace dovra
