#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"

#include "core/MailLink.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/GridMouseTrack.h"
#include "core/ui/ShellPort.h"
#include "core/ui/Y_OnePointHelp.h"
#include "core/ui/TListFrame.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "jobs/SagyoCheck.h"
#include "jobs/ui/Sagyo_Denpyo_Input.h"
#include "payments/SagyoIrai.h"
#include "payments/ui/Sagyo_IraiMain_History.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Shell.h"
#include "platform/ui/StringGrid.h"
#include "printing/ui/ListPrints.h"
#include "printing/ui/TplPrevForm1.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TFRM_WK_SS_SagyoIraiMainFrame* FRM_WK_SS_SagyoIraiMainFrame = nullptr;

namespace {

const QString kNoDataSagyoIraiMainFrame = QStringLiteral("データはありません");
const QString kDoneMark = QStringLiteral("　　　 済");
const QString kMsgWorkDayUnreadable = QStringLiteral("作業日を正しく入力してください。");
const QString kWidthHint = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");
const QString kSlipGridHint = QStringLiteral("ダブルクリックで作業伝票を編集します。") + kWidthHint;

// The work slip form in `mode` for `id`; it frees itself once closed.
void OpenSlipForm(QWidget* owner, const QString& mode, int id, const QString& day) {
    auto* f = new TSagyo_Denpyo_InputForm(owner);
    Sagyo_Denpyo_InputForm = f;
    f->Main(mode, id, day);
}

TFRM_WK_SS_SagyoIraiMainFrame::SheetPrinter& sheetPrinter() {
    static TFRM_WK_SS_SagyoIraiMainFrame::SheetPrinter p = [](QWidget* owner, const TPrintRows& rows,
                                                              const QString& day) {
        return PrintSagyoSheets(owner, rows, day);
    };
    return p;
}

// A command of the title bar; `hint` goes to the status bar while the mouse is over it.
QToolButton* TitleButton(QWidget* bar, const char* name, const QString& caption, const QString& hint) {
    QToolButton* b = MakeTitleBarButton(bar, name, caption);
    if (!hint.isEmpty()) ShellInstallStatusHint(b, hint);
    return b;
}

// A button of the heading (reload, the day before and after, the date picker).
QToolButton* HeadingButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setMinimumWidth(caption.size() > 1 ? 64 : 40);
    if (!hint.isEmpty()) ShellInstallStatusHint(b, hint);
    return b;
}

TStringGrid* MakeGridSagyoIraiMainFrame(QWidget* parent, const char* name, int fixedCols,
                      const std::vector<std::pair<const char*, int>>& cols) {
    auto* g = new TStringGrid(parent);
    g->setObjectName(name);
    g->SetColCount(int(cols.size()));
    g->SetRowCount(2);
    g->SetFixedRows(1);
    g->SetFixedCols(fixedCols);
    g->SetDefaultRowHeight(20);
    g->SetRowSelect(true);
    g->SetWheelOneLine(true);
    for (int c = 0; c < int(cols.size()); ++c) {
        g->SetCells(c, 0, QString::fromUtf8(cols[size_t(c)].first));
        g->SetColWidths(c, cols[size_t(c)].second);
    }
    return g;
}

void GridEmpty(TStringGrid* g) {
    g->SetRowCount(2);
    g->ClearRow(1);
}

DateTime DayOf(const QLineEdit* e) { return SafeStrToDate(e->text().trimmed(), DateTime()); }

}  // namespace

TFRM_WK_SS_SagyoIraiMainFrame::SheetPrinter TFRM_WK_SS_SagyoIraiMainFrame::SetSheetPrinter(SheetPrinter p) {
    SheetPrinter prev = sheetPrinter();
    sheetPrinter() = std::move(p);
    return prev;
}

TFRM_WK_SS_SagyoIraiMainFrame::TFRM_WK_SS_SagyoIraiMainFrame(QWidget* owner) : TWorkFrame(owner) {
    setObjectName("FRM_WK_SS_SagyoIraiMainFrame");
    FRM_WK_SS_SagyoIraiMainFrame = this;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Title bar: the commands of both tabs (each enabled on its own tab).
    Panel_Title = MakeListTitleBar(this);
    auto* bar = static_cast<QHBoxLayout*>(Panel_Title->layout());
    Insert_SpeedButton = TitleButton(Panel_Title, "Insert_SpeedButton", QStringLiteral("追加"),
                                     QStringLiteral("作業伝票の登録を行います。　作成した作業伝票をもとに売上伝票や支払伝票を作成することができます。"));
    Copy_SpeedButton = TitleButton(Panel_Title, "Copy_SpeedButton", QStringLiteral("複製"),
                                   QStringLiteral("選択した作業伝票のデータをもとに登録を行います。"));
    Update_SpeedButton = TitleButton(Panel_Title, "Update_SpeedButton", QStringLiteral("開 く"),
                                     QStringLiteral("選択した作業伝票の閲覧・編集を行います。"));
    Delete_SpeedButton = TitleButton(Panel_Title, "Delete_SpeedButton", QStringLiteral("削除"),
                                     QStringLiteral("選択した作業伝票の削除を行います。"));
    RIREKI_SpeedButton = TitleButton(Panel_Title, "RIREKI_SpeedButton", QStringLiteral("過去履歴"),
                                     QStringLiteral("作業の履歴を工事や作業者などで検索します。"));
    SpeedButton_DEN = TitleButton(Panel_Title, "SpeedButton_DEN", kDenpyoLookupCaption,
                                  QStringLiteral("作業伝票コードから作業伝票を検索します。"));
    List_SpeedButton = TitleButton(Panel_Title, "List_SpeedButton", QStringLiteral("一覧印刷"),
                                   QStringLiteral("表示中の一覧を印刷します。"));
    CSV_SpeedButton = TitleButton(Panel_Title, "CSV_SpeedButton", QStringLiteral("抽出"),
                                  QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    Kensaku_Button = TitleButton(Panel_Title, "Kensaku_Button", QStringLiteral("＋条件"), QString());
    Mail_SpeedButton = TitleButton(Panel_Title, "Mail_SpeedButton", QStringLiteral("メール"),
                                   QStringLiteral("選択されたデータのメールアドレスでメーラーを起動します。  メール本文へ作業シート・応援依頼書の内容が自動的に記載されます。"));
    Print_SpeedButton = TitleButton(Panel_Title, "Print_SpeedButton", QStringLiteral("印 刷"),
                                    QStringLiteral("協力会社は応援依頼書、社員・専属作業員は作業シートを出力します。"));
    for (QToolButton* b : {Insert_SpeedButton, Copy_SpeedButton, Update_SpeedButton, Delete_SpeedButton,
                           RIREKI_SpeedButton, SpeedButton_DEN, List_SpeedButton, CSV_SpeedButton, Kensaku_Button,
                           Mail_SpeedButton, Print_SpeedButton})
        bar->addWidget(b);
    bar->addStretch(1);
    Help_SpeedButton = TitleButton(Panel_Title, "Help_SpeedButton", QStringLiteral("？ ワンポイント"), QString());
    bar->addWidget(Help_SpeedButton);
    // Mails are not sent from here: the button's panel is never shown and its click does nothing.
    Panel_SendMail = new QFrame(Panel_Title);
    Panel_SendMail->setObjectName("Panel_SendMail");
    auto* sendLay = new QHBoxLayout(Panel_SendMail);
    sendLay->setContentsMargins(0, 0, 0, 0);
    SendMail_SpeedButton = TitleButton(Panel_SendMail, "SendMail_SpeedButton", QStringLiteral("メール送信"), QString());
    sendLay->addWidget(SendMail_SpeedButton);
    Panel_SendMail->hide();
    bar->addWidget(Panel_SendMail);
    root->addWidget(Panel_Title);

    // Heading: the list's caption with the reload button, the work date.
    auto* heading = new QFrame(this);
    heading->setObjectName("Panel_Heading");
    auto* hl = new QHBoxLayout(heading);
    hl->setContentsMargins(8, 4, 8, 2);
    hl->setSpacing(2);
    auto* title = new QLabel(QStringLiteral(">> 作 業 一 覧 <<"), heading);
    title->setObjectName("Label_Title");
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);
    hl->addWidget(title);
    hl->addSpacing(7);
    Reload_Button = HeadingButton(heading, "Reload_Button", QStringLiteral("再表示"),
                                  QStringLiteral("リストを最新の状態にします。"));
    hl->addWidget(Reload_Button);
    hl->addSpacing(24);
    SpeedButton_Prev = HeadingButton(heading, "SpeedButton_Prev", QStringLiteral("◀"),
                                     QStringLiteral("検索する作業日を1日前へ変更します。"));
    Date_MaskEdit1 = new QLineEdit(heading);
    Date_MaskEdit1->setObjectName("Date_MaskEdit1");
    Date_MaskEdit1->setInputMask(QStringLiteral("9999/99/99; "));
    Date_MaskEdit1->setFixedWidth(100);
    plButton1 = HeadingButton(heading, "plButton1", QStringLiteral("･･･"), QString());
    plButton1->setMinimumWidth(24);
    WeekEdit = new QLineEdit(heading);
    WeekEdit->setObjectName("WeekEdit");
    WeekEdit->setReadOnly(true);
    WeekEdit->setFixedWidth(36);
    SpeedButton_Fow = HeadingButton(heading, "SpeedButton_Fow", QStringLiteral("▶"),
                                    QStringLiteral("検索する作業日を1日後へ変更します。"));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton_Prev), static_cast<QWidget*>(Date_MaskEdit1),
                       static_cast<QWidget*>(plButton1), static_cast<QWidget*>(WeekEdit),
                       static_cast<QWidget*>(SpeedButton_Fow)}) {
        hl->addWidget(w);
        hl->addSpacing(4);
    }
    hl->addStretch(1);
    root->addWidget(heading);

    auto* lay = new QVBoxLayout;
    lay->setContentsMargins(9, 4, 9, 9);
    root->addLayout(lay, 1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lay->addWidget(PageControl1, 1);

    // 作業情報
    auto* tab1 = new QWidget;
    auto* l1 = new QVBoxLayout(tab1);
    StringGrid1 = MakeGridSagyoIraiMainFrame(tab1, "StringGrid1", 4,
                           {{"ID", 0}, {"KMID", 0}, {"取込売上", 0}, {"取込支払", 0}, {"伝票コード", 80},
                            {"工事名", 200}, {"請求先", 150}, {"施工者", 150}, {"地域", 60}, {"開始", 60},
                            {"終了", 60}, {"作業場所", 120}, {"作業内容", 120}, {"現場注意事項", 120},
                            {"提出書類", 120}});
    auto* legendRow = new QHBoxLayout;
    legendRow->addStretch(1);
    SpeedButton_Status = new QToolButton(tab1);
    SpeedButton_Status->setText(QStringLiteral("行の色"));
    legendRow->addWidget(SpeedButton_Status);
    Panel_Status = new QFrame(tab1);
    Panel_Status->setObjectName("Panel_Status");
    static_cast<QFrame*>(Panel_Status)->setFrameShape(QFrame::Box);
    auto* pl = new QHBoxLayout(Panel_Status);
    pl->setContentsMargins(6, 2, 6, 2);
    pl->addWidget(new QLabel(QStringLiteral("－ワンポイント－　【リストの行の色】"), Panel_Status));
    for (auto [colour, text] : {std::pair{15380578, "売上伝票 取込済み"}, std::pair{7382200, "支払伝票 取込済み"},
                                std::pair{10789024, "売上・支払伝票 取込済み"}}) {
        auto* l = new QLabel(QString::fromUtf8(text), Panel_Status);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, BgrColor(colour));
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->setContentsMargins(6, 1, 6, 1);
        pl->addWidget(l);
    }
    auto* closeLegend = new QToolButton(Panel_Status);
    closeLegend->setText(QStringLiteral("×"));
    pl->addWidget(closeLegend);
    Panel_Status->hide();
    legendRow->addWidget(Panel_Status);
    l1->addLayout(legendRow);
    connect(SpeedButton_Status, &QToolButton::clicked, this, [this] {
        Panel_Status->show();
        SpeedButton_Status->hide();
    });
    connect(closeLegend, &QToolButton::clicked, this, [this] {
        Panel_Status->hide();
        SpeedButton_Status->show();
    });
    l1->addWidget(StringGrid1, 1);
    l1->addWidget(new QLabel(QStringLiteral("◆ 支払先一覧 ◆"), tab1));
    Names_Memo = new FramedMemo(tab1);
    Names_Memo->setObjectName("Names_Memo");
    Names_Memo->setReadOnly(true);
    Names_Memo->setFixedHeight(44);
    l1->addWidget(Names_Memo);
    PageControl1->addTab(tab1, QStringLiteral("　作業情報　"));

    // メール・印刷
    auto* tab2 = new QWidget;
    auto* l2 = new QVBoxLayout(tab2);
    Kensaku_Panel = new QWidget(tab2);
    auto* kl = new QHBoxLayout(Kensaku_Panel);
    kl->setContentsMargins(0, 0, 0, 0);
    KensakuItem_ComboBox = new QComboBox(Kensaku_Panel);
    KensakuItem_ComboBox->addItems({QStringLiteral("グループ"), QStringLiteral("区分")});
    SMG_ComboBox = new QComboBox(Kensaku_Panel);
    SMG_ComboBox->setMinimumWidth(160);
    auto* clear = new QToolButton(Kensaku_Panel);
    clear->setText(QStringLiteral("クリア"));
    kl->addWidget(KensakuItem_ComboBox);
    kl->addWidget(SMG_ComboBox);
    kl->addWidget(clear);
    kl->addStretch(1);
    RadioButton_Group = new QRadioButton(Kensaku_Panel);
    RadioButton_Keitai_IKbn = new QRadioButton(Kensaku_Panel);
    RadioButton_Kouji = new QRadioButton(Kensaku_Panel);
    for (QRadioButton* r : {RadioButton_Group, RadioButton_Keitai_IKbn, RadioButton_Kouji}) r->hide();
    l2->addWidget(Kensaku_Panel);
    StringGrid2 = MakeGridSagyoIraiMainFrame(tab2, "StringGrid2", 9,
                           {{"SGYID", 0}, {"SMID", 0}, {"表示用", 0}, {"表示用", 0}, {"TEL", 0}, {"FAX", 0},
                            {"伝票コード", 0}, {"コメント", 0}, {"ﾒｰﾙ", 0}, {"作業者", 170}, {"グループ", 100},
                            {"区分", 80}, {"工事名", 240}, {"施工者", 230}, {"地域", 150}, {"開始", 70},
                            {"終了", 70}, {"メールアドレス", 100}, {"印刷", 60}});
    l2->addWidget(StringGrid2, 1);
    auto* details = new QHBoxLayout;
    Label_name = new QLabel(tab2);
    Label_mail = new QLabel(tab2);
    Label_mail->setStyleSheet(QStringLiteral("color: red"));
    Label_Tel = new QLabel(tab2);
    Label_fax = new QLabel(tab2);
    for (QLabel* l : {Label_name, Label_Tel, Label_fax, Label_mail}) details->addWidget(l);
    details->addStretch(1);
    l2->addLayout(details);
    PageControl1->addTab(tab2, QStringLiteral("　メール・印刷　"));

    InstallGridColumnZoom(StringGrid1);
    InstallGridColumnZoom(StringGrid2);
    // The mouse over the grids: the cell under it, the hand over the captions that act on a click.
    SlipMouse = new TGridMouseTrack(
        StringGrid1,
        [](int, int row) {
            return TGridMouseTrack::Look{row == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor, kSlipGridHint};
        },
        ShellHint);
    WorkerMouse = new TGridMouseTrack(
        StringGrid2,
        [](int col, int row) {
            if (row == 0 && (col == 8 || col == 18))
                return TGridMouseTrack::Look{Qt::PointingHandCursor, QStringLiteral("クリックで全ての行を対象にチェックを行います。")};
            if (row == 0 && col >= 10 && col <= 12)
                return TGridMouseTrack::Look{Qt::PointingHandCursor, QStringLiteral("クリックすると並び替えを行います。")};
            return TGridMouseTrack::Look{Qt::ArrowCursor, kWidthHint};
        },
        ShellHint);

    // Slip grid: taken slips in their colours.
    StringGrid1->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        const bool uri = StringGrid1->Cells(2, row) == "1", mei = StringGrid1->Cells(3, row) == "1";
        QColor bg = Qt::white, fg = Qt::black;
        if (row == 0) {
            bg = palette().color(QPalette::Button).darker(140);
            fg = Qt::white;
        } else if (uri || mei) {
            bg = BgrColor(uri && mei ? 10789024 : uri ? 15380578 : 7382200);
            fg = Qt::white;
        }
        // The selection shows while the grid has the focus, with black text;
        // the "no data" row is never a selected slip.
        if (row > 0 && (state & gdSelected) && StringGrid1->hasFocus() && SlipsShown) {
            bg = BgrColor(10342143);
            fg = Qt::black;
        }
        p->fillRect(rc, bg);
        p->setPen(fg);
        const bool centre = row == 0 || col == 9 || col == 10;
        p->drawText(rc.adjusted(4, 0, -2, 0), Qt::AlignVCenter | (centre ? Qt::AlignHCenter : Qt::AlignLeft),
                    StringGrid1->Cells(col, row));
        return true;
    }, /*fillsCells*/ true);
    // Worker grid: the two ticks as check boxes, a line above each worker's block.
    StringGrid2->SetDrawCellHook([this](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
        // The "no data" row is never a selected worker.
        const bool workers = !StringGrid2->Cells(9, 1).startsWith(kNoDataSagyoIraiMainFrame);
        QColor bg = Qt::white;
        if (row == 0) bg = palette().color(QPalette::Button).darker(140);
        else if ((state & gdSelected) && workerGridFocused_ && workers) bg = BgrColor(10342143);
        p->fillRect(rc, bg);
        p->setPen(row == 0 ? Qt::white : Qt::black);
        if (row > 0 && (col == 8 || col == 18) && workers) {
            const int side = rc.height() - 9;
            DrawTickBox(p, QRect(rc.left() + 5, rc.top() + 4, side, side), StringGrid2->Objects(col, row) == 1);
        }
        const bool centre = row == 0 || col == 15 || col == 16;
        p->drawText(rc.adjusted(4, 0, -2, 0), Qt::AlignVCenter | (centre ? Qt::AlignHCenter : Qt::AlignLeft),
                    StringGrid2->Cells(col, row));
        if (row >= 2 && !StringGrid2->Cells(9, row).isEmpty()) p->drawLine(rc.topLeft(), rc.topRight());
        if (row > 0 && row == StringGrid2->RowCount() - 1) p->drawLine(rc.bottomLeft(), rc.bottomRight());
        return true;
    }, /*fillsCells*/ true);

    connect(Date_MaskEdit1, &QLineEdit::textChanged, this, [this] {
        if (loading_) return;
        const DateTime d = DayOf(Date_MaskEdit1);
        WeekEdit->setText(d.isEmpty() ? QString() : DayOfWeekName(2, d));
        Reload();
    });
    connect(WeekEdit, &QLineEdit::textChanged, this, [this](const QString& w) {
        const QString style = w.contains(QStringLiteral("日")) ? QStringLiteral("color: red") : QString();
        WeekEdit->setStyleSheet(style);
        Date_MaskEdit1->setStyleSheet(style);
    });
    connect(SpeedButton_Prev, &QToolButton::clicked, this, [this] { StepDay(-1); });
    connect(SpeedButton_Fow, &QToolButton::clicked, this, [this] { StepDay(1); });
    connect(plButton1, &QToolButton::clicked, this, [this] {
        const DateTime d = PickDate(DayOf(Date_MaskEdit1), this);
        if (!d.isEmpty()) SetDayText(SafeDateToStr(d));
    });
    CtrlEnterPresses(Date_MaskEdit1, plButton1);
    connect(Reload_Button, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Reload);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (loading_) return;
        if (index == 0) {
            // The mail tab (and the panel on it) is already hidden here.
            if (!Kensaku_Panel->isHidden()) {
                Kensaku_Button->setText(QStringLiteral("＋条件"));
                SMG_ComboBox->setCurrentIndex(-1);
                Kensaku_Panel->hide();
            }
            StringGrid1->SetRow(qBound(1, savedRow_, StringGrid1->RowCount() - 1));
        } else {
            savedRow_ = StringGrid1->Row();
            savedSlipId_ = SlipsShown ? SafeStrToInt(StringGrid1->Cells(0, savedRow_), 0) : 0;
        }
        EnableTabButtons();
        Reload();
        // The list was read afresh: the slip that was current is current
        // again, shown selected (by its ID, as the reload may have moved it;
        // one deleted meanwhile leaves its row number current).
        if (index == 0 && SlipsShown && savedSlipId_ > 0) SelectSlip(savedSlipId_, savedRow_, false);
    });
    connect(Insert_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Insert_SpeedButtonClick);
    connect(Copy_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Copy_SpeedButtonClick);
    connect(Update_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Update_SpeedButtonClick);
    connect(Delete_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Delete_SpeedButtonClick);
    connect(CSV_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::CSV_SpeedButtonClick);
    connect(List_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::List_SpeedButtonClick);
    connect(RIREKI_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::RIREKI_SpeedButtonClick);
    connect(SpeedButton_DEN, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::SpeedButton_DENClick);
    connect(Print_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Print_SpeedButtonClick);
    connect(Mail_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Mail_SpeedButtonClick);
    connect(Help_SpeedButton, &QToolButton::clicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::Help_SpeedButtonClick);
    connect(StringGrid1, &TStringGrid::titleClicked, this, &TFRM_WK_SS_SagyoIraiMainFrame::SortByCaption);
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row > 0) Update_SpeedButtonClick();
    });
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int row) { ShowWorkerNames(row); });
    StringGrid1->installEventFilter(this);
    StringGrid2->installEventFilter(this);
    // Space on a worker ticks the mail column when it is the current cell,
    // else the print column, as a click on the tick does.
    StringGrid2->SetSpaceTick([this](int col, int row) {
        if (col == 8) MailTickClick(row);
        else PrintTickClick(row);
        return true;
    });
    connect(StringGrid2, &TStringGrid::selectCell, this, [this](int, int row) { ShowWorkerDetails(row); });
    connect(StringGrid2, &TStringGrid::cellClicked, this, [this](int col, int row) {
        if (row < 1) return;
        if (col == 18) PrintTickClick(row);
        if (col == 8) MailTickClick(row);
    });
    connect(StringGrid2, &TStringGrid::titleClicked, this, [this](int col) {
        if (col == 18) PrintTickAll();
        if (col == 8) {
            for (int r = 1; r < StringGrid2->RowCount(); ++r)
                StringGrid2->SetObjects(8, r, mailAllSwitch_ == 1 && !StringGrid2->Cells(17, r).isEmpty() ? 1 : 0);
            mailAllSwitch_ = mailAllSwitch_ ? 0 : 1;
            StringGrid2->viewport()->update();
        }
        QRadioButton* order = col == 10 ? RadioButton_Group : col == 11 ? RadioButton_Keitai_IKbn
                              : col == 12 ? RadioButton_Kouji : nullptr;
        if (order && !order->isChecked()) {
            order->setChecked(true);
            DataReadSet_SGYS();
        }
    });
    connect(Kensaku_Button, &QToolButton::clicked, this, [this] {
        if (!Kensaku_Panel->isVisible()) {
            Kensaku_Button->setText(QStringLiteral("－条件"));
            Kensaku_Panel->show();
            KensakuItem_ComboBox->setFocus();
        } else {
            Kensaku_Button->setText(QStringLiteral("＋条件"));
            SMG_ComboBox->setCurrentIndex(-1);
            Kensaku_Panel->hide();
        }
    });
    connect(KensakuItem_ComboBox, &QComboBox::currentIndexChanged, this,
            &TFRM_WK_SS_SagyoIraiMainFrame::KensakuItemChanged);
    connect(SMG_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_ && !filling_) DataReadSet_SGYS();
    });
    connect(clear, &QToolButton::clicked, this, [this] { SMG_ComboBox->setCurrentIndex(-1); });
}

TFRM_WK_SS_SagyoIraiMainFrame::~TFRM_WK_SS_SagyoIraiMainFrame() {
    if (FRM_WK_SS_SagyoIraiMainFrame == this) FRM_WK_SS_SagyoIraiMainFrame = nullptr;
}

void TFRM_WK_SS_SagyoIraiMainFrame::FormFieldClear() {
    loading_ = true;
    filling_ = false;
    SlipsShown = false;
    sortAscending_ = true;
    PageControl1->setCurrentIndex(0);
    Date_MaskEdit1->setText(SafeDateToStr(DateTime::today()));
    WeekEdit->setText(DayOfWeekName(2, DateTime::today()));
    Names_Memo->clear();
    RadioButton_Group->setChecked(true);
    KensakuItem_ComboBox->setCurrentIndex(-1);
    SMG_ComboBox->clear();
    Kensaku_Panel->hide();
    EnableTabButtons();
    GridEmpty(StringGrid1);
    GridEmpty(StringGrid2);
    DataReadSet_SGY();
    loading_ = false;
    Date_MaskEdit1->setFocus();
    Date_MaskEdit1->setSelection(0, 1);
}

void TFRM_WK_SS_SagyoIraiMainFrame::SetDayText(const QString& text) { Date_MaskEdit1->setText(text); }

void TFRM_WK_SS_SagyoIraiMainFrame::StepDay(int days) {
    const DateTime d = DayOf(Date_MaskEdit1);
    if (d.isEmpty()) return;
    SetDayText(SafeDateToStr(d.addDays(days)));
}

void TFRM_WK_SS_SagyoIraiMainFrame::EnableTabButtons() {
    const bool slips = PageControl1->currentIndex() == 0;
    for (QToolButton* b : {Insert_SpeedButton, Copy_SpeedButton, Update_SpeedButton, Delete_SpeedButton,
                           RIREKI_SpeedButton, SpeedButton_DEN, List_SpeedButton, CSV_SpeedButton})
        b->setEnabled(slips);
    Mail_SpeedButton->setEnabled(!slips);
    Print_SpeedButton->setEnabled(!slips);
    Kensaku_Button->setVisible(!slips);
    Help_SpeedButton->setVisible(!slips);
}

void TFRM_WK_SS_SagyoIraiMainFrame::Help_SpeedButtonClick() {
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(QStringLiteral("Resource_7SagyoIrai_Mail"), 2);
}

bool TFRM_WK_SS_SagyoIraiMainFrame::DataReadSet_SGY() {
    filling_ = true;
    SlipsShown = true;
    ShownDay = SafeDateToStr(DayOf(Date_MaskEdit1));
    // The names belong to a slip the user selects in the list read now.
    Names_Memo->clear();
    GridEmpty(StringGrid1);
    std::vector<TSagyoDayRow> rows;
    try {
        rows = SagyoDayList(DayOf(Date_MaskEdit1));
    } catch (const std::exception&) {
        filling_ = false;
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (rows.empty()) {
        StringGrid1->SetCells(5, 1, kNoDataSagyoIraiMainFrame);
        filling_ = SlipsShown = false;
        return true;
    }
    StringGrid1->BeginUpdate();
    StringGrid1->SetRowCount(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const TSagyoDayRow& r = rows[size_t(i)];
        const QString cells[15] = {QString::number(r.SGY_ID), QString::number(r.KM_ID),
                                   r.uriageTaken ? "1" : "0", r.meisaiTaken ? "1" : "0", r.code, r.KM_NAME,
                                   r.CM_NAME, r.KM_SEKOUSYA_NAME, r.SGY_AREA, r.SGY_JIKAN_FROM, r.SGY_JIKAN_TO,
                                   r.SGY_KASYO, r.SGY_NAIYO, r.SGY_ATTENTION, r.SGY_DOCUMENT};
        for (int c = 0; c < 15; ++c) StringGrid1->SetCells(c, i + 1, cells[c]);
    }
    StringGrid1->EndUpdate();
    filling_ = false;
    return true;
}

bool TFRM_WK_SS_SagyoIraiMainFrame::DataReadSet_SGYS() {
    GridEmpty(StringGrid2);
    WorkersShownDay = SafeDateToStr(DayOf(Date_MaskEdit1));
    SagyoWorkerFilter filter = SagyoWorkerFilter::None;
    int value = 0;
    if (SMG_ComboBox->currentIndex() >= 0) {
        if (KensakuItem_ComboBox->currentIndex() == 0) {
            filter = SagyoWorkerFilter::Group;
            value = groupIds_.value(SMG_ComboBox->currentIndex());
        } else if (KensakuItem_ComboBox->currentIndex() == 1) {
            filter = SagyoWorkerFilter::Keitai;
            value = SMG_ComboBox->currentIndex() + 1;
        }
    }
    const SagyoWorkerOrder order = RadioButton_Keitai_IKbn->isChecked() ? SagyoWorkerOrder::Keitai
                                   : RadioButton_Kouji->isChecked()      ? SagyoWorkerOrder::Kouji
                                                                         : SagyoWorkerOrder::Group;
    std::vector<TSagyoDayWorkerRow> rows;
    try {
        rows = SagyoWorkersOfDay(DayOf(Date_MaskEdit1), filter, value, order);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (rows.empty()) {
        StringGrid2->SetCells(9, 1, kNoDataSagyoIraiMainFrame);
        StringGrid2->SetObjects(8, 1, 0);
        StringGrid2->SetObjects(18, 1, 0);
        for (QLabel* l : {Label_name, Label_mail, Label_Tel, Label_fax}) l->clear();
        workerGridFocused_ = false;
        StringGrid2->viewport()->update();
        return true;
    }
    StringGrid2->BeginUpdate();
    StringGrid2->SetRowCount(int(rows.size()) + 1);
    for (int i = 0; i < int(rows.size()); ++i) {
        const TSagyoDayWorkerRow& r = rows[size_t(i)];
        const int row = i + 1;
        const bool same = i > 0 && rows[size_t(i - 1)].SGYS_SMID == r.SGYS_SMID;
        const QString cells[19] = {QString::number(r.SGYS_SGYID), QString::number(r.SGYS_SMID), r.SM_NAME,
                                   r.className, r.SM_TEL, r.SM_FAX, r.code, r.SGYS_COMMENT,
                                   r.mailSent ? kDoneMark : QString(), same ? QString() : r.SM_NAME,
                                   same ? QString() : r.SMG_NAME, same ? QString() : r.className, r.KM_NAME,
                                   r.KM_SEKOUSYA_NAME, r.SGY_AREA, r.SGY_JIKAN_FROM, r.SGY_JIKAN_TO, r.SM_MAIL,
                                   r.printed ? kDoneMark : QString()};
        for (int c = 0; c < 19; ++c) StringGrid2->SetCells(c, row, cells[c]);
        StringGrid2->SetObjects(8, row, r.SM_MAIL.isEmpty() ? 0 : 1);
        StringGrid2->SetObjects(18, row, 1);
    }
    StringGrid2->EndUpdate();
    workerGridFocused_ = true;
    StringGrid2->SetRow(1);
    ShowWorkerDetails(1);
    return true;
}

void TFRM_WK_SS_SagyoIraiMainFrame::Reload() {
    if (DayOf(Date_MaskEdit1).isEmpty()) return;
    if (PageControl1->currentIndex() == 0) {
        DataReadSet_SGY();
        Date_MaskEdit1->setFocus();
    } else {
        DataReadSet_SGYS();
    }
}

void TFRM_WK_SS_SagyoIraiMainFrame::ShowWorkerNames(int row) {
    if (loading_ || filling_) return;
    Names_Memo->clear();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id <= 0) return;
    QString names;
    try {
        SagyoSupplierNamesGet(id, names);
    } catch (const std::exception&) {
        return;
    }
    Names_Memo->setPlainText(names);
}

bool TFRM_WK_SS_SagyoIraiMainFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == StringGrid2 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        workerGridFocused_ = e->type() == QEvent::FocusIn;
        StringGrid2->viewport()->update();
    }
    // Leaving the slip list for another field of the screen empties the
    // workers' names (not a dialog or the column menu opening over it).
    if (o == StringGrid1 && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) Names_Memo->clear();
    }
    // Enter on a slip opens it, as a double click does (and as in the lists).
    if (o == StringGrid1 && e->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
            if (StringGrid1->Row() > 0) Update_SpeedButtonClick();
            return true;
        }
    }
    return TWorkFrame::eventFilter(o, e);
}

void TFRM_WK_SS_SagyoIraiMainFrame::ShowWorkerDetails(int row) {
    if (row < 1 || StringGrid2->Cells(6, row).isEmpty()) {
        for (QLabel* l : {Label_name, Label_mail, Label_Tel, Label_fax}) l->clear();
        return;
    }
    auto orNone = [](const QString& v) { return v.isEmpty() ? QStringLiteral("未登録") : v; };
    Label_name->setText(QStringLiteral("◆ ") + StringGrid2->Cells(2, row) + QStringLiteral(" ◆") +
                        QStringLiteral("    ( W") + StringGrid2->Cells(6, row) + QStringLiteral(" )"));
    Label_Tel->setText(QStringLiteral("ＴＥＬ ： ") + orNone(StringGrid2->Cells(4, row)));
    Label_fax->setText(QStringLiteral("ＦＡＸ ： ") + orNone(StringGrid2->Cells(5, row)));
    Label_mail->setText(QStringLiteral("メールアドレス ： ") + orNone(StringGrid2->Cells(17, row)));
}

bool TFRM_WK_SS_SagyoIraiMainFrame::SelectSlip(int sgyId, int fallbackRow, bool fallbackToDate) {
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (sgyId > 0 && StringGrid1->Cells(0, r) == QString::number(sgyId)) {
            StringGrid1->SetRow(r);
            StringGrid1->setFocus();
            // The row may be the one that was current before the reload.
            ShowWorkerNames(r);
            return true;
        }
    if (fallbackToDate) {
        Date_MaskEdit1->setFocus();
    } else if (fallbackRow > 0) {
        const int r = qBound(1, fallbackRow, StringGrid1->RowCount() - 1);
        StringGrid1->SetRow(r);
        StringGrid1->setFocus();
        ShowWorkerNames(r);
    }
    return false;
}

void TFRM_WK_SS_SagyoIraiMainFrame::SpeedButton_DENClick() {
    if (PageControl1->currentIndex() != 0) return;
    const std::optional<TDenpyoGetResult> found = DenpyoLookup(this, QStringLiteral("sagyo"));
    if (!found) return;
    // The slip's day (a change of the date field reloads the list).
    const QString day = SafeDateToStr(found->date);
    if (Date_MaskEdit1->text() != day) SetDayText(day);
    else Reload();
    // Opened as 開 く opens the selected slip (deleted meanwhile: told).
    if (SelectSlip(found->id, 0, false)) Update_SpeedButtonClick();
}

void TFRM_WK_SS_SagyoIraiMainFrame::Insert_SpeedButtonClick() {
    LastID_SGY = 0;
    OpenSlipForm(this, QStringLiteral("I"), 0, Date_MaskEdit1->text());
    Reload();
    SelectSlip(LastID_SGY, 0, true);
}

void TFRM_WK_SS_SagyoIraiMainFrame::Copy_SpeedButtonClick() {
    if (!SlipsShown) return;
    LastID_SGY = 0;
    const int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (!CheckExsist_SGY(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        Reload();
        return;
    }
    OpenSlipForm(this, QStringLiteral("C"), id, Date_MaskEdit1->text());
    Reload();
    SelectSlip(LastID_SGY, row, false);
}

void TFRM_WK_SS_SagyoIraiMainFrame::Update_SpeedButtonClick() {
    const int id = SafeStrToInt(StringGrid1->Cells(0, StringGrid1->Row()), 0);
    if (id == 0) return;
    if (!CheckExsist_SGY(id)) {
        ShowMsgBox(kMsgDeletedByOther);
        Reload();
        return;
    }
    OpenSlipForm(this, QStringLiteral("R"), id, Date_MaskEdit1->text());
    Reload();
    SelectSlip(id, 0, false);
}

void TFRM_WK_SS_SagyoIraiMainFrame::Delete_SpeedButtonClick() {
    const int row = StringGrid1->Row();
    const int id = SafeStrToInt(StringGrid1->Cells(0, row), 0);
    if (id == 0) return;
    const QString refusal =
        SagyoDeleteRefusal(StringGrid1->Cells(2, row) == "1", StringGrid1->Cells(3, row) == "1", StringGrid1->Cells(4, row));
    if (!refusal.isEmpty()) {
        ShowMsgBox(refusal);
        return;
    }
    if (!AskYesNo(QStringLiteral("「") + StringGrid1->Cells(5, row) + QStringLiteral("」を削除しますか？"))) return;
    QString msg;
    try {
        msg = SagyoDeleteLockRefusal(id);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    if (!msg.isEmpty()) {
        ShowMsgBox(msg);
        return;
    }
    if (TableDelete_SGY(id, msg)) Reload();
    else ShowMsgBox(msg);
}

void TFRM_WK_SS_SagyoIraiMainFrame::SortByCaption(int col) {
    if (!SlipsShown) return;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(4, r, ZeroPad(StringGrid1->Cells(4, r).mid(1), 9));
    GridSortRows(StringGrid1, col, 4, sortAscending_);
    sortAscending_ = !sortAscending_;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(4, r, QStringLiteral("W") + NormalizeIntStr(StringGrid1->Cells(4, r)));
    // The selected row now holds another slip: its workers replace the names shown.
    if (StringGrid1->hasFocus() || !Names_Memo->toPlainText().isEmpty()) ShowWorkerNames(StringGrid1->Row());
}

void TFRM_WK_SS_SagyoIraiMainFrame::CSV_SpeedButtonClick() {
    if (!SlipsShown) return;
    const QString d = ShownDay;
    const QString path = TListFrame::AskCsvPath(
        this, QStringLiteral("作業一覧_") + d.mid(0, 4) + d.mid(5, 2) + d.mid(8, 2) + QStringLiteral(".csv"));
    if (path.isEmpty()) return;
    const TStringGrid* g = StringGrid1;
    CsvResult res;
    try {
        res = CSV_Write([g](int col, int row) { return g->Cells(col, row); }, g->RowCount(),
                        {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, QLatin1Char(','), path);
    } catch (const CsvWriteError& e) {
        ShowMsgBox(e.message);
        return;
    }
    ShowCsvWritten(res);
}

void TFRM_WK_SS_SagyoIraiMainFrame::List_SpeedButtonClick() {
    if (!SlipsShown) return;
    // The day of the rows shown: the date field may hold a day that does
    // not exist (typed over, not read).
    ListPrintSagyo(this, CaptureGridRows(StringGrid1), ShownDay, DayOfWeekName(2, SafeStrToDate(ShownDay, DateTime())));
}

void TFRM_WK_SS_SagyoIraiMainFrame::RIREKI_SpeedButtonClick() {
    const int row = StringGrid1->Row();
    auto* h = new TSagyo_IraiMain_HistoryForm(this);
    Sagyo_IraiMain_HistoryForm = h;
    // A day without slips has no job: its "no data" row names none.
    const int km = SafeStrToInt(StringGrid1->Cells(1, row), 0);
    h->Main(km, km == 0 ? QString() : StringGrid1->Cells(5, row));
}

void TFRM_WK_SS_SagyoIraiMainFrame::PrintTickClick(int row) {
    if (StringGrid2->Cells(9, 1) == kNoDataSagyoIraiMainFrame) return;
    StringGrid2->SetObjects(18, row, StringGrid2->Objects(18, row) == 1 ? 0 : 1);
    StringGrid2->viewport()->update();
}

void TFRM_WK_SS_SagyoIraiMainFrame::MailTickClick(int row) {
    if (StringGrid2->Cells(17, row).isEmpty()) return;
    StringGrid2->SetObjects(8, row, StringGrid2->Objects(8, row) == 1 ? 0 : 1);
    StringGrid2->viewport()->update();
}

void TFRM_WK_SS_SagyoIraiMainFrame::PrintTickAll() {
    for (int r = 1; r < StringGrid2->RowCount(); ++r) StringGrid2->SetObjects(18, r, printAllSwitch_);
    printAllSwitch_ = printAllSwitch_ ? 0 : 1;
    StringGrid2->viewport()->update();
}

void TFRM_WK_SS_SagyoIraiMainFrame::Print_SpeedButtonClick() {
    if (StringGrid2->Cells(9, 1) == kNoDataSagyoIraiMainFrame) return;
    // As for a mail: a day that does not exist is not taken for the day of
    // the rows still shown from before.
    if (DayOf(Date_MaskEdit1).isEmpty()) {
        ShowMsgBox(kMsgWorkDayUnreadable);
        return;
    }
    const TPrintRows ticked = CaptureGridRows(StringGrid2, 18);
    if (ticked.isEmpty()) {
        ShowMsgBox(QStringLiteral("印刷にチェックがありません。"));
        return;
    }
    // The sheets and their marks belong to the day the rows were read for.
    const QString day = WorkersShownDay;
    const DateTime workDay = SafeStrToDate(day, DateTime());
    if (workDay.isEmpty()) return;
    // The mark goes only on the sheets that were drawn and shown.
    const QList<TSagyoSheetKey> shown = sheetPrinter()(this, ticked, day);
    if (shown.isEmpty()) return;
    QList<TSagyoPrintKey> keys;
    for (const TSagyoSheetKey& k : shown) keys.push_back({k.sgyId, k.smId});
    const std::optional<QList<TSagyoPrintKey>> marked = SagyoPrintMarkSet(workDay, keys);
    if (!marked) return;  // rolled back: no mark at all
    // 済 only where the mark was stored (a row deleted meanwhile has none).
    for (int r = 1; r < StringGrid2->RowCount(); ++r) {
        const TSagyoPrintKey key{SafeStrToInt(StringGrid2->Cells(0, r), 0), SafeStrToInt(StringGrid2->Cells(1, r), 0)};
        if (marked->contains(key)) StringGrid2->SetCells(18, r, kDoneMark);
    }
    StringGrid2->viewport()->update();
}

void TFRM_WK_SS_SagyoIraiMainFrame::Mail_SpeedButtonClick() {
    if (StringGrid2->Cells(9, 1) == kNoDataSagyoIraiMainFrame) return;
    const DateTime day = DayOf(Date_MaskEdit1);
    if (day.isEmpty()) {
        ShowMsgBox(kMsgWorkDayUnreadable);
        return;
    }
    const int row = StringGrid2->Row();
    if (row < 1) return;
    if (StringGrid2->Objects(8, row) != 1) {
        ShowMsgBox(QStringLiteral("「") + StringGrid2->Cells(2, row) + QStringLiteral("」にはメールアドレスの登録がありません。"));
        return;
    }
    std::optional<TSagyoMailDraft> m;
    try {
        m = SagyoMailDraft(SafeStrToInt(StringGrid2->Cells(0, row), 0), SafeStrToInt(StringGrid2->Cells(1, row), 0), day);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return;
    }
    if (!m) return;
    ShellOpen(MailtoUrl(m->to, m->subject, m->body), [] { ShowMsgBox(kMsgNoMailer); });
}

void TFRM_WK_SS_SagyoIraiMainFrame::KensakuItemChanged(int index) {
    filling_ = true;
    SMG_ComboBox->clear();
    groupIds_.clear();
    if (index == 0) {
        try {
            ReadInOwnTransaction([this](db::Query& q) {
                q.setSQL("Select SMG_ID, SMG_NAME From Master_Supplier_Group order by SMG_SORT");
                q.open();
                for (; !q.eof(); q.next()) {
                    groupIds_ << q.field("SMG_ID").asInt();
                    SMG_ComboBox->addItem(q.field("SMG_NAME").asQString());
                }
                return 0;
            });
        } catch (const std::exception&) {
            ShowMsgBox(kMsgGeneralError);
        }
    } else if (index == 1) {
        SMG_ComboBox->addItems({QStringLiteral("社員"), QStringLiteral("専属作業員"), QStringLiteral("協力会社")});
    }
    SMG_ComboBox->setCurrentIndex(-1);
    filling_ = false;
}

}  // namespace dovra
