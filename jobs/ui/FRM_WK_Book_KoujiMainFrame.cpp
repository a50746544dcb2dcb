#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"

#include "core/ui/HeaderWorkBars.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Master_Kouji_Jitsuseki.h"
#include "jobs/ui/Master_Kouji_Keireki.h"
#include "jobs/ui/Master_Kouji_Mitumori_Kensaku.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/VTFunc.h"
#include "core/ui/ShellPort.h"
#include "jobs/Print_KoujiDaichou.h"
#include "printing/ui/TplPrevForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace dovra {

TMaster_Kouji_KensakuForm* Master_Kouji_KensakuForm = nullptr;

namespace {

TListFrame::Options koujiOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 工 事 一 覧 <<");
    o.searchItems = KoujiSearch1Items();
    o.kanaIndex = true;
    o.dataHintD = QStringLiteral("ダブルクリックで台帳を編集します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.dataHintK = QStringLiteral("ダブルクリックで取り込みます。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.columns = KoujiListColumns();
    o.csvFileName = QStringLiteral("工事一覧.csv");
    o.noDataCol = kKmColName;
    o.nameCol = kKmColName;
    o.mailCol = kKmColMail;
    o.tickCol = kKmColTick;
    return o;
}

LedgerDescriptor koujiLedger() {
    LedgerDescriptor d;
    d.lockProcess = kHAI_Kouji;
    d.exists = CheckExsist_KM;
    d.read = DataGet_KM;
    d.remove = TableDelete_KM;
    d.openForm = [](QWidget* owner, const QString& mode, int id) {
        OpenKoujiInputForm(owner, mode, id, 1, 0);
    };
    d.lastId = &LastID_KM;
    d.picked = &Kensaku_KM_OK;
    return d;
}

QToolButton* titleButton(QFrame* bar, const char* name, const QString& caption) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    if (auto* l = qobject_cast<QHBoxLayout*>(bar->layout())) l->insertWidget(l->count() - 1, b);
    return b;
}

}  // namespace

TFRM_WK_Book_KoujiMainFrame::TFRM_WK_Book_KoujiMainFrame(QWidget* owner)
    : TLedgerListFrame(koujiOptions(), koujiLedger(), owner) {
    setObjectName("FRM_WK_Book_KoujiMainFrame");

    // The second keyword box beside the first.
    KensakuItem2_ComboBox = new QComboBox(KensakuWord_Edit->parentWidget());
    KensakuItem2_ComboBox->setObjectName("KensakuItem2_ComboBox");
    KensakuItem2_ComboBox->addItems(KoujiSearch2Items());
    KensakuItem2_ComboBox->setFixedWidth(100);
    KensakuWord2_Edit = new QLineEdit(KensakuWord_Edit->parentWidget());
    KensakuWord2_Edit->setObjectName("KensakuWord2_Edit");
    KensakuWord2_Edit->setFixedWidth(220);
    const int at = searchLayout_->indexOf(KensakuWord_Edit) + 1;
    searchLayout_->insertWidget(at, KensakuItem2_ComboBox);
    searchLayout_->insertWidget(at + 1, KensakuWord2_Edit);
    connect(KensakuWord2_Edit, &QLineEdit::textChanged, this, &TFRM_WK_Book_KoujiMainFrame::KensakuWord2_EditChange);
    InstallSearchKeys(KensakuWord2_Edit);
    connect(KensakuItem2_ComboBox, &QComboBox::currentIndexChanged, this,
            &TFRM_WK_Book_KoujiMainFrame::KensakuItem2_ComboBoxChange);
    connect(KensakuWord_Edit, &QLineEdit::textChanged, this, [this] { word2Changed_ = false; });

    SpeedButtonKoujiDaichou = titleButton(Panel_Title, "SpeedButtonKoujiDaichou", QStringLiteral("工事台帳"));
    JITSU_SpeedButton = titleButton(Panel_Title, "JITSU_SpeedButton", QStringLiteral("工事実績"));
    List_SpeedButton = titleButton(Panel_Title, "List_SpeedButton", QStringLiteral("工事経歴書"));
    Mit_SpeedButton = titleButton(Panel_Title, "Mit_SpeedButton", QStringLiteral("見積情報"));
    connect(SpeedButtonKoujiDaichou, &QToolButton::clicked, this,
            &TFRM_WK_Book_KoujiMainFrame::SpeedButtonKoujiDaichouClick);

    // The print panel below the search line, closed (height 0).
    Wksyori_Panel = new QFrame(this);
    Wksyori_Panel->setObjectName("Wksyori_Panel");
    Wksyori_Panel->setStyleSheet(QStringLiteral("#Wksyori_Panel { background: #fdf3e2; }"));
    Wksyori_Panel->setFixedHeight(0);
    auto* wl = new QHBoxLayout(Wksyori_Panel);
    wl->setContentsMargins(8, 4, 8, 4);
    WK_BitBtn = new QToolButton(Wksyori_Panel);
    WK_BitBtn->setObjectName("WK_BitBtn");
    WK_BitBtn->setText(QStringLiteral("工事台帳の印刷"));
    WK_Label = new QLabel(Wksyori_Panel);
    WK_Label->setObjectName("WK_Label");
    Wkcancel_BitBtn = new QToolButton(Wksyori_Panel);
    Wkcancel_BitBtn->setObjectName("Wkcancel_BitBtn");
    Wkcancel_BitBtn->setText(QStringLiteral("×"));
    wl->addWidget(WK_BitBtn);
    wl->addSpacing(10);
    wl->addWidget(WK_Label);
    wl->addStretch(1);
    wl->addWidget(Wkcancel_BitBtn);
    // The closed panel (no height) shows nothing: its buttons are no stops of
    // the tab order until it opens.
    for (QToolButton* b : {WK_BitBtn, Wkcancel_BitBtn}) b->setFocusPolicy(Qt::NoFocus);
    // Escape in the open panel closes it as its "×" does.
    InstallWorkPanelEscape(Wksyori_Panel, Wkcancel_BitBtn);
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(3, Wksyori_Panel);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFRM_WK_Book_KoujiMainFrame::Timer1Timer);
    connect(WK_BitBtn, &QToolButton::clicked, this, &TFRM_WK_Book_KoujiMainFrame::WK_BitBtnClick);
    connect(Wkcancel_BitBtn, &QToolButton::clicked, this, &TFRM_WK_Book_KoujiMainFrame::Wkcancel_BitBtnClick);

    // The tick column: shown and clickable while the print panel is open.
    auto baseDraw = SStringGrid->DrawCellHookFn();
    SStringGrid->SetDrawCellHook([this, baseDraw](QPainter* p, const QRect& rect, int col, int row, unsigned state) {
        const bool handled = baseDraw ? baseDraw(p, rect, col, row, state) : false;
        if (col == kKmColTick && row >= 1 && HasData && PrintPanelOpen) {
            QStyleOptionButton o;
            o.rect = QRect(rect.left() + 5, rect.top() + 2, rect.height() - 4, rect.height() - 4);
            o.state = QStyle::State_Enabled |
                      (SStringGrid->Objects(kKmColTick, row) == 1 ? QStyle::State_On : QStyle::State_Off);
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, SStringGrid);
        }
        return handled;
    }, /*fillsCells: the list's own drawing fills the cell first*/ true);
    connect(SStringGrid, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (col == kKmColTick) TickRow(row);
    });
    disconnect(SStringGrid, &TStringGrid::titleClicked, this, &TListFrame::GridTitleClick);
    connect(SStringGrid, &TStringGrid::titleClicked, this, [this](int col) {
        if (col != kKmColTick) {
            GridTitleClick(col);
            return;
        }
        if (!HasData) return;
        for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kKmColTick, r, TickAllValue ? 1 : 0);
        TickAllValue = !TickAllValue;
        SStringGrid->viewport()->update();
    });
    connect(JITSU_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_Book_KoujiMainFrame::JITSU_SpeedButtonClick);
    connect(List_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_Book_KoujiMainFrame::List_SpeedButtonClick);
    connect(Mit_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_Book_KoujiMainFrame::Mit_SpeedButtonClick);

    const QString searchHint = QStringLiteral("入力した文字列で検索を行います。");
    InstallHint(KensakuWord_Edit, searchHint);
    InstallHint(KensakuWord2_Edit, searchHint);
    InstallHint(Insert_SpeedButton, QStringLiteral("工事台帳の登録を行います。"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した台帳の閲覧・編集を行います。"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した台帳の削除を行います。"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した台帳のデータをもとに登録を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHint(Mit_SpeedButton, QStringLiteral("見積一覧検索画面を開きます。"));
    InstallHint(Mail_SpeedButton, QStringLiteral("選択されたデータのメールアドレスでメーラーを起動します。"));
    InstallHint(List_SpeedButton, QStringLiteral("工事経緯歴一覧画面を開きます。工事経歴書印刷を行います。"));
    InstallHint(JITSU_SpeedButton, QStringLiteral("工事実績一覧画面を開きます。工事実績印刷を行います。"));
    InstallHint(SpeedButtonKoujiDaichou, QStringLiteral("一覧表示された工事の工事台帳印刷を行います。"));
}

TFRM_WK_Book_KoujiMainFrame::~TFRM_WK_Book_KoujiMainFrame() = default;

void TFRM_WK_Book_KoujiMainFrame::FormFieldClear(const QString& pKbn) {
    const bool was = Initialising;
    Initialising = true;
    KensakuItem2_ComboBox->setCurrentIndex(0);
    KensakuWord2_Edit->clear();
    ImeHiragana(KensakuWord2_Edit, true);
    Initialising = was;
    TLedgerListFrame::FormFieldClear(pKbn);
    TickAllValue = false;
    if (PrintPanelOpen) SetPrintPanel(false);
    Timer1->stop();
    Wksyori_Panel->setFixedHeight(0);
    const bool picker = pKbn == QLatin1String("K");
    Mail_SpeedButton->setVisible(true);
    Mit_SpeedButton->setVisible(!picker);
}

KoujiListQuery TFRM_WK_Book_KoujiMainFrame::CurrentQuery(int pMode, const QString& pWord) const {
    KoujiListQuery k;
    k.mode = pMode == 1 ? 1 : 2;
    k.word = pWord;
    k.item1 = KoujiSearch1(std::max(0, KensakuItem_ComboBox->currentIndex()));
    k.word1 = KensakuWord_Edit->text();
    k.item2 = KoujiSearch2(std::max(0, KensakuItem2_ComboBox->currentIndex()));
    k.word2 = KensakuWord2_Edit->text();
    k.active = Keizoku_RadioButton->isChecked();
    return k;
}

bool TFRM_WK_Book_KoujiMainFrame::DataReadSet_KM(int pMode, const QString& pWord) {
    ClearGrid();
    FillGrid(KoujiListRows(CurrentQuery(pMode, pWord)));
    // A loaded row starts ticked.
    if (HasData)
        for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kKmColTick, r, 1);
    return true;
}

namespace {
TFRM_WK_Book_KoujiMainFrame::LedgerPrinter& ledgerPrinter() {
    static TFRM_WK_Book_KoujiMainFrame::LedgerPrinter p = [](QWidget* owner, const QList<int>& ids) {
        return ShowPrintPreviewGuarded(owner, KoujiDaichouListRequest(ids));
    };
    return p;
}
}  // namespace

TFRM_WK_Book_KoujiMainFrame::LedgerPrinter TFRM_WK_Book_KoujiMainFrame::SetLedgerPrinter(LedgerPrinter printer) {
    LedgerPrinter prev = ledgerPrinter();
    ledgerPrinter() = std::move(printer);
    return prev;
}

bool TFRM_WK_Book_KoujiMainFrame::TickRow(int row) {
    if (!PrintPanelOpen || !HasData || row < 1 || row >= SStringGrid->RowCount()) return false;
    SStringGrid->SetObjects(kKmColTick, row, SStringGrid->Objects(kKmColTick, row) == 1 ? 0 : 1);
    SStringGrid->viewport()->update();
    return true;
}

QList<int> TFRM_WK_Book_KoujiMainFrame::TickedJobIds() const {
    QList<int> ids;
    if (!HasData) return ids;
    for (int r = 1; r < SStringGrid->RowCount(); ++r)
        if (SStringGrid->Objects(kKmColTick, r) == 1) ids << SafeStrToInt(SStringGrid->Cells(kKmColID, r), 0);
    return ids;
}

void TFRM_WK_Book_KoujiMainFrame::SpeedButtonKoujiDaichouClick() {
    if (!HasData) return;
    for (int r = 1; r < SStringGrid->RowCount(); ++r) SStringGrid->SetObjects(kKmColTick, r, 1);
    TickAllValue = false;
    WK_BitBtn->setText(QStringLiteral("工事台帳の印刷"));
    WK_Label->setText(QStringLiteral("✔した行に対して実行します。"));
    SetPrintPanel(!PrintPanelOpen);
}

void TFRM_WK_Book_KoujiMainFrame::Wkcancel_BitBtnClick() { SetPrintPanel(false); }

void TFRM_WK_Book_KoujiMainFrame::SetPrintPanel(bool open) {
    PrintPanelOpen = open;
    Timer1->start();
    SStringGrid->SetColWidths(kKmColTick, open ? 40 : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Panel_Title, KensakuItem_ComboBox, KensakuWord_Edit,
                                                       KensakuItem2_ComboBox, KensakuWord2_Edit, Kensaku_Panel,
                                                       Panel_Index})
        if (w) w->setEnabled(!open);
    ShellSetLedgerMenuEnabled(!open);
    for (QToolButton* b : {WK_BitBtn, Wkcancel_BitBtn}) b->setFocusPolicy(open ? Qt::TabFocus : Qt::NoFocus);
    if (open) WK_BitBtn->setFocus();
    else if (Wksyori_Panel->isAncestorOf(QApplication::focusWidget())) SStringGrid->setFocus();
    SStringGrid->viewport()->update();
}

void TFRM_WK_Book_KoujiMainFrame::Timer1Timer() {
    const int h = Wksyori_Panel->height();
    if (PrintPanelOpen) {
        if (h + 5 > 45) {
            Wksyori_Panel->setFixedHeight(int(std::lround(45.0 * ZoomRate / 100.0)));
            Timer1->stop();
        } else {
            Wksyori_Panel->setFixedHeight(h + 5);
        }
    } else {
        const int next = std::max(0, h - 5);
        Wksyori_Panel->setFixedHeight(next);
        if (next == 0) Timer1->stop();
    }
}

void TFRM_WK_Book_KoujiMainFrame::WK_BitBtnClick() {
    const QList<int> ids = TickedJobIds();
    if (ids.isEmpty()) {
        ShowMsgBox(QStringLiteral("対象にチェックを付けてください。"));
        return;
    }
    if (ledgerPrinter()(this, ids)) SetPrintPanel(false);
}

QWidget* TFRM_WK_Book_KoujiMainFrame::IndexFocusBox() const { return KensakuWord2_Edit; }

bool TFRM_WK_Book_KoujiMainFrame::SearchWordsEmpty() const {
    return KensakuWord_Edit->text().isEmpty() && KensakuWord2_Edit->text().isEmpty();
}

void TFRM_WK_Book_KoujiMainFrame::ClearSearchWords() {
    KensakuWord_Edit->clear();
    KensakuWord2_Edit->clear();
}

int TFRM_WK_Book_KoujiMainFrame::ReloadDelayMs() const {
    if (word2Changed_) return KensakuItem2_ComboBox->currentIndex() == 0 ? kListWordReloadMs : kListReloadMs;
    return KensakuItem_ComboBox->currentIndex() <= 1 ? kListWordReloadMs : kListReloadMs;
}

void TFRM_WK_Book_KoujiMainFrame::KensakuWord2_EditChange() {
    if (Initialising) return;
    KensakuWord_EditChange();  // the shared reload (both boxes are read)
    word2Changed_ = true;
    if (ReloadTimer->isActive()) ReloadTimer->start(ReloadDelayMs());
}

void TFRM_WK_Book_KoujiMainFrame::KensakuItem2_ComboBoxChange() {
    if (Initialising) return;
    KensakuWord2_Edit->clear();
    KensakuWord2_Edit->setFocus();
    ImeHiragana(KensakuWord2_Edit, KensakuItem2_ComboBox->currentIndex() == 0);
}

void TFRM_WK_Book_KoujiMainFrame::JITSU_SpeedButtonClick() {
    Master_Kouji_JitsusekiForm = new TMaster_Kouji_JitsusekiForm(this);
    Master_Kouji_JitsusekiForm->Main();
}

void TFRM_WK_Book_KoujiMainFrame::List_SpeedButtonClick() {
    Master_Kouji_KeirekiForm = new TMaster_Kouji_KeirekiForm(this);
    Master_Kouji_KeirekiForm->Main();
}

void TFRM_WK_Book_KoujiMainFrame::Mit_SpeedButtonClick() {
    Master_Kouji_Mitumori_KensakuForm = new TMaster_Kouji_Mitumori_KensakuForm(this);
    Master_Kouji_Mitumori_KensakuForm->Main();
}

// ---- picker -------------------------------------------------------------------------------

TMaster_Kouji_KensakuForm::TMaster_Kouji_KensakuForm(QWidget* parent)
    : TLedgerPickerDialog(
          [this](QWidget* owner) {
              FRM_WK_Book_KoujiMainFrame_K = new TFRM_WK_Book_KoujiMainFrame(owner);
              FRM_WK_Book_KoujiMainFrame_K->setObjectName("FRM_WK_Book_KoujiMainFrame_K");
              return FRM_WK_Book_KoujiMainFrame_K;
          },
          parent) {
    setObjectName("Master_Kouji_KensakuForm");
    setWindowTitle(QStringLiteral("工事台帳の検索"));
    resize(1010, 640);
}

TMaster_Kouji_KensakuForm::~TMaster_Kouji_KensakuForm() {
    if (Master_Kouji_KensakuForm == this) Master_Kouji_KensakuForm = nullptr;
}

void TMaster_Kouji_KensakuForm::StartFrame(TListFrame* frame) {
    auto* f = static_cast<TFRM_WK_Book_KoujiMainFrame*>(frame);
    f->FormFieldClear(QStringLiteral("K"));
    f->SpeedButton_ALL->click();
}

bool PickKouji(QWidget* owner) {
    Kensaku_KM_OK = false;
    QDialog* d = Picker(QStringLiteral("Kouji"), owner ? MainWindowOf(owner) : nullptr);
    if (!d) return false;
    d->exec();
    return Kensaku_KM_OK;
}

}  // namespace dovra
