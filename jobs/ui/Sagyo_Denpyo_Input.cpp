#include "jobs/ui/Sagyo_Denpyo_Input.h"

#include "core/ui/FramedMemo.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Y_CheckList_Master.h"

#include "core/MessageTexts.h"
#include "core/PickList.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/EntryFormParts.h"
#include "core/ui/PickListLoad.h"
#include "core/ui/TplButton.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_MemoEditor.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "jobs/SagyoJob.h"
#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"
#include "core/ui/TListFrame.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dovra {

TSagyo_Denpyo_InputForm* Sagyo_Denpyo_InputForm = nullptr;

namespace {

const QString kTaken = QStringLiteral("済");

// The buttons beside the fields ("･･･", the list editors, 提出日 and 編集)
// are tab stops right after their field, as on the other slip forms, so
// that the pickers and list editors are reached without the mouse; Ctrl+Enter
// in a field presses its "･･･".
QToolButton* SpeedButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    return b;
}

QToolButton* Dots(QWidget* parent) { return SpeedButton(QStringLiteral("･･･"), parent); }

QToolButton* GridButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setMinimumWidth(60);
    return b;
}

TStringGrid* MakeGrid(QWidget* parent, const char* name, const std::vector<std::pair<const char*, int>>& cols) {
    auto* g = new TStringGrid(parent);
    g->setObjectName(name);
    g->SetColCount(int(cols.size()));
    g->SetRowCount(2);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetDefaultRowHeight(20);
    // A list of whole rows: one stop of the tab order, Tab leaves it instead
    // of walking its cells, hidden ones included.
    g->SetRowSelect(true);
    for (int c = 0; c < int(cols.size()); ++c) {
        g->SetCells(c, 0, QString::fromUtf8(cols[size_t(c)].first));
        g->SetColWidths(c, cols[size_t(c)].second);
    }
    return g;
}

void GridClear(TStringGrid* g) {
    g->SetRowCount(2);
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
}

// The row to fill next: the empty first row, else a new last row.
int NextRow(TStringGrid* g, int nameCol) {
    if (g->RowCount() == 2 && g->Cells(nameCol, 1).isEmpty()) return 1;
    g->SetRowCount(g->RowCount() + 1);
    return g->RowCount() - 1;
}

void DeleteGridRow(TStringGrid* g, int row) {
    if (g->RowCount() <= 2) {
        for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
        return;
    }
    GridDeleteRows(g, row, row);
}

QString MoneyCell(Currency c) { return QString::fromStdString(c.toString()); }

}  // namespace

TSagyo_Denpyo_InputForm::TSagyo_Denpyo_InputForm(QWidget* owner) : TEntryFormBase(owner) {
    setObjectName("Sagyo_Denpyo_InputForm");
    resize(900, 720);
    QWidget* body = Body();
    auto* g = new QGridLayout;
    int r = 0;
    auto label = [body](const char* t) { return new QLabel(QString::fromUtf8(t), body); };
    auto edit = [body](const char* name, bool ro = false) {
        auto* e = new QLineEdit(body);
        e->setObjectName(name);
        e->setReadOnly(ro);
        return e;
    };
    auto combo = [body](const char* name) {
        auto* c = new QComboBox(body);
        c->setObjectName(name);
        c->setEditable(true);
        return c;
    };
    auto memo = [body](const char* name) {
        auto* m = new FramedMemo(body);
        m->setObjectName(name);
        m->setFixedHeight(58);
        return m;
    };

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(QStringLiteral("Ｗ"), body));
    SGY_DENPYO_CODE_Edit = edit("SGY_DENPYO_CODE_Edit", true);
    SGY_DENPYO_CODE_Edit->setFixedWidth(110);
    codeRow->addWidget(SGY_DENPYO_CODE_Edit);
    codeRow->addStretch(1);
    SpeedButton13 = OnePointButton("SpeedButton13", QStringLiteral("Resource_7SagyoIrai_Input"), 2);
    codeRow->addWidget(SpeedButton13);
    g->addWidget(label("作業伝票コード"), r, 0);
    g->addLayout(codeRow, r++, 1);

    auto* dayRow = new QHBoxLayout;
    SGY_SAGYO_YMD_MaskEdit = edit("SGY_SAGYO_YMD_MaskEdit");
    SGY_SAGYO_YMD_MaskEdit->setInputMask(QStringLiteral("9999/99/99; "));
    SGY_SAGYO_YMD_MaskEdit->setFixedWidth(110);
    YMDplButton = Dots(body);
    dayRow->addWidget(SGY_SAGYO_YMD_MaskEdit);
    dayRow->addWidget(YMDplButton);
    dayRow->addSpacing(16);
    dayRow->addWidget(label("作業時間"));
    SGY_JIKAN_FROM_MaskEdit = edit("SGY_JIKAN_FROM_MaskEdit");
    SGY_JIKAN_TO_MaskEdit = edit("SGY_JIKAN_TO_MaskEdit");
    for (QLineEdit* e : {SGY_JIKAN_FROM_MaskEdit, SGY_JIKAN_TO_MaskEdit}) {
        e->setInputMask(QStringLiteral("99:99; "));
        e->setFixedWidth(60);
    }
    dayRow->addWidget(SGY_JIKAN_FROM_MaskEdit);
    dayRow->addWidget(new QLabel(QStringLiteral("～"), body));
    dayRow->addWidget(SGY_JIKAN_TO_MaskEdit);
    dayRow->addStretch(1);
    g->addWidget(label("作業日"), r, 0);
    g->addLayout(dayRow, r++, 1);

    auto* jobRow = new QHBoxLayout;
    SGY_KMID_Edit = edit("SGY_KMID_Edit", true);
    // The job button takes the keys (Space or Enter opens the picker) and
    // shows them in the focus colour: a missing job sends the focus there.
    KM_plButton = EntryButton(QStringLiteral("･･･"), "KM_plButton", body);
    KoujiKbn_Label = new QLabel(body);
    KoujiKbn_Label->setObjectName("KoujiKbn_Label");
    jobRow->addWidget(SGY_KMID_Edit, 1);
    jobRow->addWidget(KM_plButton);
    jobRow->addWidget(KoujiKbn_Label);
    g->addWidget(label("工事名"), r, 0);
    g->addLayout(jobRow, r++, 1);
    Sekousya_Name_Edit = edit("Sekousya_Name_Edit", true);
    g->addWidget(label("（請求先/施工者）"), r, 0);
    g->addWidget(Sekousya_Name_Edit, r++, 1);

    auto comboRow = [&](const char* caption, QComboBox*& c, const char* name, QToolButton*& b) {
        auto* row = new QHBoxLayout;
        c = combo(name);
        b = Dots(body);
        row->addWidget(c, 1);
        row->addWidget(b);
        g->addWidget(label(caption), r, 0);
        g->addLayout(row, r++, 1);
    };
    comboRow("作業地域", SGY_AREA_ComboBox, "SGY_AREA_ComboBox", plButton6);
    SGY_DOCUMENT_Edit = edit("SGY_DOCUMENT_Edit");
    plButton2 = Dots(body);
    auto* docRow = new QHBoxLayout;
    docRow->addWidget(SGY_DOCUMENT_Edit, 1);
    docRow->addWidget(plButton2);
    plButton4 = SpeedButton(QStringLiteral("提出日"), body);
    plButton4->setObjectName("plButton4");
    docRow->addWidget(plButton4);
    SpeedButton1 = SpeedButton(QStringLiteral("編集"), body);
    SpeedButton1->setObjectName("SpeedButton1");
    docRow->addWidget(SpeedButton1);
    g->addWidget(label("提出書類"), r, 0);
    g->addLayout(docRow, r++, 1);
    SGY_NAIYO_Memo = memo("SGY_NAIYO_Memo");
    g->addWidget(label("作業内容"), r, 0);
    g->addWidget(SGY_NAIYO_Memo, r++, 1);
    comboRow("作業場所", SGY_KASYO_ComboBox, "SGY_KASYO_ComboBox", plButton3);
    comboRow("作業方法", SGY_SYURUI_ComboBox, "SGY_SYURUI_ComboBox", plButton7);
    SGY_ATTENTION_Memo = memo("SGY_ATTENTION_Memo");
    g->addWidget(label("現場注意事項"), r, 0);
    g->addWidget(SGY_ATTENTION_Memo, r++, 1);

    StringGrid1 = MakeGrid(body, "StringGrid1",
                           {{"ID", 0}, {"SmID", 0}, {"コメント", 0}, {"作業者 / 仕入先", 110}, {"区分", 80},
                            {"コメント", 150}, {"取込", 40}});
    StringGrid2 = MakeGrid(body, "StringGrid2",
                           {{"連番", 0}, {"GmID", 0}, {"GmCode", 0}, {"作業項目 / 納品物", 180}, {"摘要", 160},
                            {"数量", 0}, {"単位", 0}, {"単価", 0}, {"金額", 0}, {"Sort", 0}, {"取込", 40}});
    Worker_Add = GridButton(QStringLiteral("追加"), body);
    Worker_Del = GridButton(QStringLiteral("削除"), body);
    Worker_Comment = GridButton(QStringLiteral("コメント"), body);
    Item_Add = GridButton(QStringLiteral("追加"), body);
    Item_Del = GridButton(QStringLiteral("削除"), body);
    for (auto [b, name] : {std::pair<QToolButton*, const char*>{YMDplButton, "YMDplButton"}, {KM_plButton, "KM_plButton"},
                           {plButton6, "plButton6"}, {plButton2, "plButton2"}, {plButton3, "plButton3"},
                           {plButton7, "plButton7"}, {Worker_Add, "Worker_Add"}, {Worker_Del, "Worker_Del"},
                           {Worker_Comment, "Worker_Comment"}, {Item_Add, "Item_Add"}, {Item_Del, "Item_Del"}})
        b->setObjectName(name);
    auto gridBox = [&](const char* title, TStringGrid* grid, std::initializer_list<QToolButton*> buttons) {
        auto* v = new QVBoxLayout;
        auto* h = new QHBoxLayout;
        h->addWidget(label(title));
        h->addStretch(1);
        for (QToolButton* b : buttons) h->addWidget(b);
        v->addLayout(h);
        v->addWidget(grid, 1);
        return v;
    };
    auto* grids = new QHBoxLayout;
    grids->addLayout(gridBox("＜支払予定＞", StringGrid1, {Worker_Add, Worker_Del, Worker_Comment}), 1);
    grids->addLayout(gridBox("＜売上予定＞", StringGrid2, {Item_Add, Item_Del}), 1);

    auto* lay = new QVBoxLayout(body);
    lay->addLayout(g);
    lay->addLayout(grids, 1);

    Panel_MSG = new QLabel(body);
    Panel_MSG->setObjectName("Panel_MSG");
    Panel_MSG->setAlignment(Qt::AlignCenter);
    Panel_MSG->setStyleSheet(QStringLiteral("#Panel_MSG { background: white; border: 2px solid rgb(91,157,98);"
                                            " font-size: 14pt; font-weight: bold; }"));
    Panel_MSG->setFixedSize(320, 80);
    Panel_MSG->hide();

    // Both memos explain where the site precautions come from.
    auto withSource = [](FieldBinding f) {
        f.explain = QStringLiteral("工事台帳の「現場注意事項」が初期値としてセットされます。");
        return f;
    };
    BindFields({
        CustomField<TSagyo>(
            SGY_SAGYO_YMD_MaskEdit, [this] { SGY_SAGYO_YMD_MaskEdit->clear(); },
            [this](const TSagyo& s) { SGY_SAGYO_YMD_MaskEdit->setText(SafeDateToStr(s.SGY_SAGYO_YMD)); },
            [this](TSagyo& s) {
                s.SGY_SAGYO_YMD = SafeStrToDate(SGY_SAGYO_YMD_MaskEdit->text().trimmed(), DateTime());
            }),
        EditField(SGY_JIKAN_FROM_MaskEdit, &TSagyo::SGY_JIKAN_FROM, QStringLiteral("作業時間（開始）："), 5, "C"),
        EditField(SGY_JIKAN_TO_MaskEdit, &TSagyo::SGY_JIKAN_TO, QStringLiteral("作業時間（終了）："), 5, "C"),
        ComboTextField(SGY_AREA_ComboBox, &TSagyo::SGY_AREA, {}, QStringLiteral("作業地域："), 10, "H"),
        // Seventy characters typed; the job's documents taken from the
        // check list fill up to a hundred, and a stored text stays whole.
        EditField(SGY_DOCUMENT_Edit, &TSagyo::SGY_DOCUMENT, QStringLiteral("提出書類："), 70, "H", kTypedLimit),
        withSource(MemoField(SGY_NAIYO_Memo, &TSagyo::SGY_NAIYO, QStringLiteral("作業内容：70字　3行"), kHintAsIs)),
        // Seventy characters typed; an item of the place list holds up to a hundred.
        ComboTextField(SGY_KASYO_ComboBox, &TSagyo::SGY_KASYO, {}, QStringLiteral("作業場所："), 70, "H",
                       kTypedLimit),
        ComboTextField(SGY_SYURUI_ComboBox, &TSagyo::SGY_SYURUI, {}, QStringLiteral("作業方法："), 20, "H"),
        withSource(MemoField(SGY_ATTENTION_Memo, &TSagyo::SGY_ATTENTION, QStringLiteral("現場注意事項：70字　3行"), kHintAsIs)),
    });
    // Tab follows the screen top to bottom, each row left to right: a field,
    // then the buttons beside it. Tab in the site precautions goes back to
    // the work day, the round of a slip typed in; the workers' buttons and
    // grid, then the items' buttons and grid, lie between the two: Shift+Tab
    // from the work day reaches them, and Tab goes on from them.
    TabAfter(SGY_SAGYO_YMD_MaskEdit, {YMDplButton});
    TabAfter(SGY_JIKAN_TO_MaskEdit, {KM_plButton});
    TabAfter(SGY_AREA_ComboBox, {plButton6});
    TabAfter(SGY_DOCUMENT_Edit, {plButton2, plButton4, SpeedButton1});
    TabAfter(SGY_KASYO_ComboBox, {plButton3});
    TabAfter(SGY_SYURUI_ComboBox, {plButton7});
    TabAfter(SGY_ATTENTION_Memo, {Worker_Add, Worker_Del, Worker_Comment, StringGrid1, Item_Add, Item_Del, StringGrid2});
    InstallTabTo(SGY_ATTENTION_Memo, SGY_SAGYO_YMD_MaskEdit);
    // Ctrl+Enter in a field opens its picker or list editor (the job's
    // picker from the job's name, shown only and reached by a click).
    for (auto [field, dots] : {std::pair<QWidget*, QToolButton*>{SGY_SAGYO_YMD_MaskEdit, YMDplButton},
                               {SGY_KMID_Edit, KM_plButton},
                               {SGY_AREA_ComboBox, plButton6},
                               {SGY_DOCUMENT_Edit, plButton2},
                               {SGY_KASYO_ComboBox, plButton3},
                               {SGY_SYURUI_ComboBox, plButton7}})
        CtrlEnterPresses(field, dots);
    // A memo keeps three lines of seventy characters.
    for (QPlainTextEdit* m : {SGY_NAIYO_Memo, SGY_ATTENTION_Memo}) {
        connect(m, &QPlainTextEdit::textChanged, this, [m] {
            const QString cut = CutToMemoLimit(m->toPlainText(), kSagyoMemoLines, kSagyoMemoChars);
            if (cut.size() < m->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).size()) {
                // A line too many (Enter on the last line) sends the caret
                // to the start of the memo; a line too long keeps it at the end.
                const bool lineTooMany = m->blockCount() > kSagyoMemoLines;
                QSignalBlocker b(m);
                m->setPlainText(QString(cut).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                m->moveCursor(lineTooMany ? QTextCursor::Start : QTextCursor::End);
            }
        });
    }

    connect(YMDplButton, &QToolButton::clicked, this, [this] {
        const DateTime d = PickDate(SafeStrToDate(SGY_SAGYO_YMD_MaskEdit->text().trimmed(), DateTime()), this);
        if (!d.isEmpty()) SGY_SAGYO_YMD_MaskEdit->setText(SafeDateToStr(d));
    });
    connect(KM_plButton, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::JobPick);
    connect(plButton2, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::DocumentPick);
    connect(plButton4, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::DocumentDatesEdit);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::DocumentDatesEdit);
    connect(plButton6, &QToolButton::clicked, this, [this] { ListEdit(2); });
    connect(plButton3, &QToolButton::clicked, this, [this] { ListEdit(3); });
    connect(plButton7, &QToolButton::clicked, this, [this] { ListEdit(4); });
    connect(Worker_Add, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::WorkerPick);
    connect(Worker_Del, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::Worker_DelClick);
    connect(Worker_Comment, &QToolButton::clicked, this, [this] {
        const int row = StringGrid1->Row();
        if (row < 1 || StringGrid1->Cells(3, row).isEmpty()) return;
        const QString text = EditMemo(StringGrid1->Cells(3, row) + QStringLiteral(" / コメント編集"),
                                      StringGrid1->Cells(2, row), 70, 4, this);
        StringGrid1->SetCells(2, row, text);
        StringGrid1->SetCells(5, row, QString(text).remove(QStringLiteral("\r\n")).remove(u'\n'));
    });
    connect(Item_Add, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::GoodsPick);
    connect(Item_Del, &QToolButton::clicked, this, &TSagyo_Denpyo_InputForm::Item_DelClick);

    // Striped rows, the selected row light yellow, a taken row grey with white text.
    auto draw = [](TStringGrid* grid, int takenCol) {
        grid->SetDrawCellHook([grid, takenCol](QPainter* p, const QRect& rc, int col, int row, unsigned state) {
            const bool taken = grid->Cells(takenCol, row) == kTaken;
            QColor bg = row % 2 == 0 ? BgrColor(13826810) : QColor(Qt::white);
            QColor fg = Qt::black;
            if (state & gdSelected) bg = BgrColor(10342143);
            else if (taken) {
                bg = QColor(Qt::gray);
                fg = Qt::white;
            }
            p->fillRect(rc, bg);
            p->setPen(fg);
            p->drawText(rc.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, grid->Cells(col, row));
            return true;
        });
    };
    draw(StringGrid1, 6);
    draw(StringGrid2, 10);
    connect(StringGrid1, &TStringGrid::selectCell, this, [this](int, int row) {
        SetStatusText(1, StringGrid1->Cells(6, row) == kTaken ? QStringLiteral("支払伝票へ取込み済みのデータです。")
                                                               : QString());
    });
    connect(StringGrid2, &TStringGrid::selectCell, this, [this](int, int row) {
        SetStatusText(1, StringGrid2->Cells(10, row) == kTaken ? QStringLiteral("売上伝票へ取込み済みのデータです。")
                                                                : QString());
    });
    InstallHoverHint(KM_plButton, QStringLiteral("工事を検索して設定します。"));
    InstallHoverHint(plButton6, QStringLiteral("作業地域リストの編集を行います。"));
    InstallHoverHint(plButton2, QStringLiteral("工事台帳で設定した提出書類の選択を行います。"));
    for (QToolButton* b : {plButton4, SpeedButton1})
        InstallHoverHint(b, QStringLiteral("工事台帳で提出書類の「提出日」を編集します。"));
    InstallHoverHint(plButton3, QStringLiteral("作業場所リストの編集を行います。"));
    InstallHoverHint(plButton7, QStringLiteral("作業方法リストの編集を行います。"));
    InstallHoverHint(Worker_Add, QStringLiteral("支払先を検索して設定します。"));
    InstallHoverHint(Worker_Del, QStringLiteral("設定した支払先を削除します。"));
    InstallHoverHint(Worker_Comment, QStringLiteral("選択行に対して実行します。"));
    InstallHoverHint(Item_Add, QStringLiteral("品名を検索して設定します。"));
    InstallHoverHint(Item_Del, QStringLiteral("設定した品名を削除します。"));
}

TSagyo_Denpyo_InputForm::~TSagyo_Denpyo_InputForm() {
    if (Sagyo_Denpyo_InputForm == this) Sagyo_Denpyo_InputForm = nullptr;
}

void TSagyo_Denpyo_InputForm::Prepare(const QString& mode, int id, const QString& workDayText) {
    Mode = EntryModeFromLetter(mode);
    PSGY_ID = id;
    JobID = CustID = 0;
    copied_ = false;
    workDayText_ = workDayText;
}

void TSagyo_Denpyo_InputForm::Main(const QString& mode, int id, const QString& workDayText) {
    Prepare(mode, id, workDayText);
    exec();  // the form frees itself when closed
}

QString TSagyo_Denpyo_InputForm::FormTitle(EntryMode mode) const {
    if (mode == EntryMode::Update) return QStringLiteral("作業伝票の編集");
    if (mode == EntryMode::View) return QStringLiteral("作業伝票");
    return QStringLiteral("作業伝票の新規登録");
}

void TSagyo_Denpyo_InputForm::FormFieldClear() {
    ClearFields();
    SGY_DENPYO_CODE_Edit->clear();
    SGY_KMID_Edit->clear();
    Sekousya_Name_Edit->clear();
    KoujiKbn_Label->clear();
    uriageTaken_ = false;
    comment_.clear();
    ListLoad_Combo(kList_Area.id, SGY_AREA_ComboBox);
    ListLoad_Combo(kList_Method.id, SGY_SYURUI_ComboBox);
    ListLoad_Combo(kList_Place.id, SGY_KASYO_ComboBox);
    SGY_AREA_ComboBox->setEditText(QString());
    SGY_SYURUI_ComboBox->setEditText(QString());
    SGY_KASYO_ComboBox->setEditText(QString());
    GridsClear();
    if (Mode == EntryMode::Insert) {
        SGY_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
        SGY_SAGYO_YMD_MaskEdit->setText(workDayText_);
    }
}

void TSagyo_Denpyo_InputForm::GridsClear() {
    GridClear(StringGrid1);
    GridClear(StringGrid2);
}

bool TSagyo_Denpyo_InputForm::FormDataLoad() {
    TSagyoLoaded l;
    try {
        if (!SagyoLoad(PSGY_ID, l)) return false;
    } catch (const std::exception&) {
        // A mark that could not be read is not shown as "not taken".
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    LoadFields(l.slip);
    comment_ = l.slip.SGY_COMMENT;
    JobID = l.slip.SGY_KMID;
    CustID = l.slip.SGY_CMID;
    uriageTaken_ = l.uriageTaken;
    SGY_DENPYO_CODE_Edit->setText(SagyoCodeShown(l.slip.SGY_DENPYO_CODE));
    SGY_KMID_Edit->setText(l.slip.KM_NAME);
    Sekousya_Name_Edit->setText(l.slip.CM_NAME + u'/' + l.slip.KM_SEKOUSYA_NAME);
    KoujiKbn_Label->setText(QStringLiteral("＜") + l.slip.KM_KANMIN_SKBN + u'/' + l.slip.KM_JUCHU_SKBN +
                            QStringLiteral("＞"));
    for (size_t i = 0; i < l.workers.size(); ++i) {
        const TSagyoWorkerRow& w = l.workers[i];
        WorkerAdd(w.SMID, w.name, l.workerClasses[i]);
        const int row = StringGrid1->RowCount() - 1;
        StringGrid1->SetCells(2, row, w.comment);
        StringGrid1->SetCells(5, row, QString(w.comment).remove(QStringLiteral("\r\n")).remove(u'\n'));
        StringGrid1->SetCells(6, row, w.taken ? kTaken : QString());
    }
    for (const TSagyoItemRow& it : l.items) {
        ItemAdd(it.GMID, it.GMCODE, it.HINMEI, it.TEKIYOU, it.TANI);
        const int row = StringGrid2->RowCount() - 1;
        StringGrid2->SetCells(5, row, MoneyCell(it.SURYO));
        StringGrid2->SetCells(7, row, MoneyCell(it.TANKA));
        StringGrid2->SetCells(8, row, MoneyCell(it.KINGAKU));
        StringGrid2->SetCells(10, row, uriageTaken_ ? kTaken : QString());
    }
    return true;
}

void TSagyo_Denpyo_InputForm::FormCopyPrepare() {
    copied_ = true;
    PSGY_ID = 0;
    uriageTaken_ = false;
    SGY_DENPYO_CODE_Edit->setText(QStringLiteral("新規登録中"));
    for (int row = 1; row < StringGrid1->RowCount(); ++row) StringGrid1->SetCells(6, row, QString());
    for (int row = 1; row < StringGrid2->RowCount(); ++row) StringGrid2->SetCells(10, row, QString());
}

bool TSagyo_Denpyo_InputForm::FormRecordExists() { return CheckExsist_SGY(PSGY_ID); }

void TSagyo_Denpyo_InputForm::FormReadOnlyExtra(bool readOnly) {
    for (QComboBox* c : {SGY_AREA_ComboBox, SGY_KASYO_ComboBox, SGY_SYURUI_ComboBox}) c->setEnabled(!readOnly);
    for (QToolButton* b : {Worker_Add, Worker_Del, Worker_Comment, Item_Add, Item_Del, YMDplButton, KM_plButton, plButton2,
                           plButton4, SpeedButton1})
        b->setEnabled(!readOnly);
    // Never typed (the code, and what the job picker sets): grey in every mode.
    for (QLineEdit* e : {SGY_DENPYO_CODE_Edit, SGY_KMID_Edit, Sekousya_Name_Edit}) SetShownOnly(e);
}

void TSagyo_Denpyo_InputForm::FormFocusFirst() {
    SGY_SAGYO_YMD_MaskEdit->setFocus();
    // A new slip starts with its job.
    if (Mode == EntryMode::Insert && !copied_)
        QTimer::singleShot(0, this, [this] {
            ShowMsgBox(QStringLiteral("工事を登録してください。"));
            JobPick();
        });
}

EditLockGuard::Options TSagyo_Denpyo_InputForm::FormLockOptions() const {
    EditLockGuard::Options o;
    o.process = kHAI_Sagyou;
    o.target = PSGY_ID > 0 ? QString::number(PSGY_ID) : QString();
    return o;
}

void TSagyo_Denpyo_InputForm::WorkerAdd(int smId, const QString& name, const QString& className) {
    for (int row = 1; row < StringGrid1->RowCount(); ++row)
        if (StringGrid1->Cells(1, row) == QString::number(smId)) return;  // already on the slip
    const int row = NextRow(StringGrid1, 3);
    StringGrid1->SetCells(0, row, QString());
    StringGrid1->SetCells(1, row, QString::number(smId));
    StringGrid1->SetCells(2, row, QString());
    StringGrid1->SetCells(3, row, name);
    StringGrid1->SetCells(4, row, className);
    StringGrid1->SetCells(5, row, QString());
    StringGrid1->SetCells(6, row, QString());
}

void TSagyo_Denpyo_InputForm::ItemAdd(int gmId, const QString& code, const QString& name, const QString& tekiyou,
                                      const QString& unit) {
    const int row = NextRow(StringGrid2, 3);
    const QString cells[11] = {QString(), QString::number(gmId), code, name, tekiyou, "0", unit, "0", "0",
                               QString(), QString()};
    for (int c = 0; c < 11; ++c) StringGrid2->SetCells(c, row, cells[c]);
}

void TSagyo_Denpyo_InputForm::JobSet(int kmId, int cmId, const QString& kmName, const QString& label,
                                     const QString& sekousya, const QString& attention) {
    JobID = kmId;
    CustID = cmId;
    SGY_KMID_Edit->setText(kmName);
    KoujiKbn_Label->setText(label);
    Sekousya_Name_Edit->setText(sekousya);
    SGY_ATTENTION_Memo->setPlainText(
        SagyoAttentionFromJob(attention).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    SGY_AREA_ComboBox->setFocus();
}

void TSagyo_Denpyo_InputForm::Worker_DelClick() {
    const int row = StringGrid1->Row();
    if (row < 1 || StringGrid1->Cells(3, row).isEmpty()) return;
    if (StringGrid1->Cells(6, row) == kTaken) {
        ShowMsgBox(QStringLiteral("支払伝票へ取込み済みのため削除できません。\r\n"
                                  "削除するには取り込んだ支払伝票を削除する必要があります。"));
        return;
    }
    if (!AskYesNo(QStringLiteral("「") + StringGrid1->Cells(3, row) + QStringLiteral("」を削除しますか？\r\n"
                                                                                         "（保存ボタンで削除は反映されます。）")))
        return;
    DeleteGridRow(StringGrid1, row);
}

void TSagyo_Denpyo_InputForm::Item_DelClick() {
    const int row = StringGrid2->Row();
    if (row < 1 || StringGrid2->Cells(3, row).isEmpty()) return;
    if (StringGrid2->Cells(10, row) == kTaken) {
        ShowMsgBox(QStringLiteral("売上伝票へ取込み済みのため削除できません。\r\n"
                                  "削除するには取り込んだ売上伝票を削除する必要があります。"));
        return;
    }
    if (!AskYesNo(QStringLiteral("「") + StringGrid2->Cells(3, row) + QStringLiteral("」を削除しますか？\r\n"
                                                                                         "（保存ボタンで削除は反映されます。）")))
        return;
    DeleteGridRow(StringGrid2, row);
}

void TSagyo_Denpyo_InputForm::JobPick() {
    // The job picker ("Kouji") hands over the row taken; nothing while it is
    // not registered.
    auto* p = qobject_cast<TListPickerDialog*>(Picker(QStringLiteral("Kouji"), this));
    if (p) {
        Kensaku_KM_OK = false;
        p->exec();
        int id = 0;
        QString name;
        if (Kensaku_KM_OK && p->PickedRow(id, name) && id > 0) JobTake(id);
    }
    SGY_AREA_ComboBox->setFocus();
}

bool TSagyo_Denpyo_InputForm::JobTake(int kmId) {
    std::optional<TSagyoJob> j;
    try {
        j = SagyoJobRead(kmId);
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (!j) {
        ShowMsgBox(kMsgDeletedByOther);
        return false;
    }
    JobSet(j->KM_ID, j->KM_CMID, j->KM_NAME, j->label, j->sekousya, j->attention);
    return true;
}

void TSagyo_Denpyo_InputForm::DocumentPick() {
    if (JobID <= 0) {
        ShowMsgBox(QStringLiteral("工事を登録してから実行してください。"));
        KM_plButton->setFocus();
        return;
    }
    const QString chosen = DocumentChecklist(JobID, SGY_KMID_Edit->text(), this);
    if (!chosen.isEmpty()) SGY_DOCUMENT_Edit->setText(chosen.left(100));
}

void TSagyo_Denpyo_InputForm::DocumentDatesEdit() {
    if (JobID <= 0) {
        ShowMsgBox(QStringLiteral("工事を登録してから実行してください。"));
        KM_plButton->setFocus();
        return;
    }
    OpenKoujiInputForm(this, QStringLiteral("U"), JobID, 3, 0);
}

QString TSagyo_Denpyo_InputForm::DocumentChecklist(int kmId, const QString& jobName, QWidget* owner) {
    return (new TY_CheckList_MasterForm(owner))->ListGet(1, kmId, jobName);
}

void TSagyo_Denpyo_InputForm::WorkerPick() {
    auto* p = qobject_cast<TMaster_Supplier_KensakuForm*>(Picker(QString::fromLatin1(kPickerSupplier), this));
    if (!p) return;
    QStringList ids, codes, names, classes;
    KensakuIDList = &ids;
    KensakuCodeList = &codes;
    KensakuNameList = &names;
    KensakuBunruiList = &classes;
    p->Main(QStringLiteral("dup"));
    KensakuIDList = KensakuCodeList = KensakuNameList = KensakuBunruiList = nullptr;
    if (!Kensaku_SM_OK) return;
    for (int i = 0; i < ids.size(); ++i) WorkerAdd(SafeStrToInt(ids[i], 0), names.value(i), classes.value(i));
}

void TSagyo_Denpyo_InputForm::GoodsPick() {
    auto* p = qobject_cast<TMaster_Goods_KensakuForm*>(Picker(QStringLiteral("Goods"), this));
    if (!p) return;
    TGoodsPickLists l;
    p->Main(QStringLiteral("dup"), 0, 0);
    if (!Kensaku_GM_OK) return;
    for (int i = 0; i < l.ids.size(); ++i)
        ItemAdd(SafeStrToInt(l.ids[i], 0), l.codes.value(i), l.names.value(i), l.tekiyou.value(i), l.tani.value(i));
}

void TSagyo_Denpyo_InputForm::ListEdit(int which) {
    EditPickList(which == 2 ? kList_Area : which == 3 ? kList_Place : kList_Method, this);
    for (auto [id, combo] : {std::pair{kList_Area.id, SGY_AREA_ComboBox}, std::pair{kList_Method.id, SGY_SYURUI_ComboBox},
                             std::pair{kList_Place.id, SGY_KASYO_ComboBox}}) {
        const QString text = combo->currentText();
        ListLoad_Combo(id, combo);
        combo->setEditText(text);
    }
}

std::vector<TSagyoWorkerRow> TSagyo_Denpyo_InputForm::WorkerRows() const {
    std::vector<TSagyoWorkerRow> rows;
    for (int row = 1; row < StringGrid1->RowCount(); ++row) {
        if (StringGrid1->Cells(3, row).isEmpty()) continue;
        rows.push_back({SafeStrToInt(StringGrid1->Cells(1, row), 0), StringGrid1->Cells(3, row),
                        StringGrid1->Cells(2, row), StringGrid1->Cells(6, row) == kTaken});
    }
    return rows;
}

std::vector<TSagyoItemRow> TSagyo_Denpyo_InputForm::ItemRows() const {
    std::vector<TSagyoItemRow> rows;
    for (int row = 1; row < StringGrid2->RowCount(); ++row) {
        if (StringGrid2->Cells(3, row).isEmpty()) continue;
        rows.push_back({SafeStrToInt(StringGrid2->Cells(1, row), 0), StringGrid2->Cells(2, row),
                        StringGrid2->Cells(3, row), StringGrid2->Cells(4, row), StringGrid2->Cells(6, row),
                        SafeStrToCurr(StringGrid2->Cells(5, row), Currency()),
                        SafeStrToCurr(StringGrid2->Cells(7, row), Currency()),
                        SafeStrToCurr(StringGrid2->Cells(8, row), Currency())});
    }
    return rows;
}

bool TSagyo_Denpyo_InputForm::FormSave() {
    TSagyoSaveData d;
    d.insert = Mode != EntryMode::Update;
    CollectFields(d.slip);
    d.slip.SGY_ID = PSGY_ID;
    d.slip.SGY_KMID = JobID;
    d.slip.SGY_CMID = CustID;
    d.slip.SGY_COMMENT = comment_;
    d.slip.SGY_JIKAN_FROM = SagyoJikanNormalize(SGY_JIKAN_FROM_MaskEdit->text());
    d.slip.SGY_JIKAN_TO = SagyoJikanNormalize(SGY_JIKAN_TO_MaskEdit->text());
    d.workers = WorkerRows();
    d.items = ItemRows();

    // A work day typed but no date (the empty mask is "作業日の入力が必要です。").
    const bool dayTyped = !QString(SGY_SAGYO_YMD_MaskEdit->text()).remove(u'/').trimmed().isEmpty();
    if (JobID > 0 && dayTyped && d.slip.SGY_SAGYO_YMD.isEmpty()) {
        ShowMsgBox(QStringLiteral("作業日が不正な値です。"));
        FocusField(SGY_SAGYO_YMD_MaskEdit);
        return false;
    }
    TSagyoSaveResult check;
    try {
        check = SagyoSaveCheck(TSagyoSaveData{false, d.slip, d.workers, d.items, {}});
    } catch (const std::exception&) {
        ShowMsgBox(kMsgGeneralError);
        return false;
    }
    if (!check.ok()) {
        ShowMsgBox(check.message);
        FocusField(check.focus == SagyoField::WorkDay ? static_cast<QWidget*>(SGY_SAGYO_YMD_MaskEdit) : KM_plButton);
        return false;
    }
    SGY_JIKAN_FROM_MaskEdit->setText(d.slip.SGY_JIKAN_FROM);
    SGY_JIKAN_TO_MaskEdit->setText(d.slip.SGY_JIKAN_TO);
    if (d.insert) {
        auto* dlg = new TSagyo_Denpyo_Input_TorokuForm(this);
        Sagyo_Denpyo_Input_TorokuForm = dlg;
        dlg->TermGet(SafeDateToStr(d.slip.SGY_SAGYO_YMD), d.term);
    }
    // While another machine saves, the form keeps painting and asks now and
    // then whether to go on waiting; "いいえ" stops the save, nothing stored.
    ShowSaveMessage(QStringLiteral("保存中です..."));
    TSagyoPostWait wait = PostWait;
    wait.keepWaiting = [this](int attempt) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (PostAskEvery > 0 && attempt % PostAskEvery == 0) return AskYesNo(kSagyoPostWaitAsk);
        return true;
    };
    const TSagyoSaveResult r = SagyoSave(d, wait);
    if (r.status == SagyoSaveStatus::Cancelled || !r.ok()) {
        Panel_MSG->hide();
        if (r.status != SagyoSaveStatus::Cancelled) ShowMsgBox(r.message);
        return false;
    }
    ShowSaveMessage(kMsgSaved);
    QEventLoop pause;
    QTimer::singleShot(std::max(0, SavedShowMs), &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void TSagyo_Denpyo_InputForm::ShowSaveMessage(const QString& text) {
    Panel_MSG->setText(text);
    QWidget* area = Panel_MSG->parentWidget();
    Panel_MSG->move((area->width() - Panel_MSG->width()) / 2, (area->height() - Panel_MSG->height()) / 2);
    Panel_MSG->raise();
    Panel_MSG->show();
    Panel_MSG->repaint();
}

}  // namespace dovra
