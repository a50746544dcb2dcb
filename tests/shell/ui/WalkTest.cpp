// The walk: the real main window on a small generated office, every screen
// opened from its tab and menu button and driven as a user drives it, each
// window's own exec() answered from inside (tests/shell/ui/Walk.h). Each
// case walks its tab twice in one process, the second time in a new main
// window that finds what the first left behind.
#include "bench/support/DataGen.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/TWorkFrame.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "platform/ui/StringGrid.h"
#include "core/ui/Y_OnePointHelp.h"
#include "core/ui/Y_ZipSubForm.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtJapanese.h"
#include "platform/ui/Shell.h"
#include "ledgers/ui/Master_Group_Input.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "summaries/ui/SumChartView.h"
#include "summaries/ui/TSumFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "shell/A_QXR_MAIN.h"
#include "tests/shell/ui/Walk.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QBarSeries>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra {
namespace {

using namespace walk;


// The controls of a screen on the output (development aid).
void DumpControls(QWidget* root) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible()) printf("  button %s 「%s」\n", qPrintable(b->objectName()), qPrintable(b->text()));
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        if (e->isVisible()) printf("  edit %s 「%s」\n", qPrintable(e->objectName()), qPrintable(e->text()));
    for (QComboBox* e : root->findChildren<QComboBox*>())
        if (e->isVisible()) printf("  combo %s 「%s」\n", qPrintable(e->objectName()), qPrintable(e->currentText()));
}

// ---- shared routines over the screens ----------------------------------------------------

// The invoice list offers no 作業伝票からの検索.
void ExpectNoSlipLookup(QWidget* list) {
    for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->isVisible() && b->text().contains(QStringLiteral("作業伝票からの検索")))
            << list->objectName().toStdString() << " shows " << b->objectName().toStdString();
}

// The payment list and the work-request screen offer it, as SpeedButton_DEN.
void ExpectSlipLookup(QWidget* list) {
    auto* b = list->findChild<QAbstractButton*>(QStringLiteral("SpeedButton_DEN"));
    ASSERT_NE(b, nullptr) << list->objectName().toStdString();
    EXPECT_TRUE(b->isVisible() && b->isEnabled()) << list->objectName().toStdString();
    EXPECT_EQ(b->text(), QStringLiteral("作業伝票からの検索"));
}

// A combo box as the user sets it: typed into when it takes text, else the
// item chosen from its list.
void Choose(QComboBox* c, const QString& text) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
    if (c->isEditable()) {
        Type(c->lineEdit(), text);
        return;
    }
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " has no item " << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
    emit c->textActivated(text);
}

QString Stored(const char* sql, int id) { return Scalar(QString::fromUtf8(sql).arg(id)); }

// ---- the ledger tab (台 帳) ----------------------------------------------------------------

struct LedgerScreen {
    const char* menuButton;
    const char* frame;
    ListSteps steps;
};

constexpr Way T = Way::Take, C = Way::Cancel;

// ---- known faults ----------------------------------------------------------------------
// A step that meets a fault being mended on another branch names it in its
// `fault` (or calls Skipped): it is left out until the fix lands and named at
// the end of the test; DOVRA_WALK_FAULTS=1 walks it and shows the failure.
// None at present.

// A button that opens a picker or choice: left once, then taken.
std::vector<PokeStep> Both(const char* page, const char* button) {
    return {{page, button, C}, {nullptr, button, T}};
}
std::vector<PokeStep> Steps(std::initializer_list<std::vector<PokeStep>> parts) {
    std::vector<PokeStep> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// A button without a window of its own (a page switch, a toggle).
PokeStep Press(const char* page, const char* button) { return {page, button, T, false}; }
// A print: the preview paged and closed.
PokeStep Print(const char* page, const char* button) { return {page, button, T, true, "TplPrevForm1"}; }
// A CSV export: the file written.
PokeStep Csv(const char* page, const char* button) { return {page, button, T, true, "QFileDialog"}; }

// The group list of goods or workers (its own window): 追加 with a name
// typed and saved, 編集 of it, the order buttons, 削除 (No, then Yes).
void WalkGroups(QWidget* w, const char* table, const char* idCol, const char* nameCol) {
    auto* main = qobject_cast<TMaster_Group_MainForm*>(w);
    ASSERT_NE(main, nullptr) << Describe(w).toStdString();
    const QString count = QStringLiteral("select count(*) from %1").arg(table);
    const int before = Count(count);
    auto typeAndSave = [](const QString& text) {
        return [text](QWidget* f) {
            auto* form = qobject_cast<TMaster_Group_InputForm*>(f);
            ASSERT_NE(form, nullptr) << Describe(f).toStdString();
            Type(form->NameEdit, text);
            Key(form, Qt::Key_F5);
        };
    };
    Modal("グループ 追加", [&] { Click(main->Save_SpeedButton, "追加"); }, typeAndSave(QStringLiteral("歩グループ")));
    EXPECT_EQ(Count(count), before + 1);
    const int id = main->CurrentID();
    EXPECT_TRUE(GridHas(main->SStringGrid, QStringLiteral("歩グループ")));
    Modal("グループ 編集", [&] { Click(main->SpeedButton1, "編集"); }, typeAndSave(QStringLiteral("歩グループ改")));
    EXPECT_EQ(Scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(nameCol, table, idCol).arg(id)),
              QStringLiteral("歩グループ改"));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(main->UpBitBtn), static_cast<QAbstractButton*>(main->DownBitBtn),
                               static_cast<QAbstractButton*>(main->FullUpBitBtn),
                               static_cast<QAbstractButton*>(main->FullDownBitBtn)})
        Click(b);
    ASSERT_TRUE(main->SelectRowByID(id));
    // The changed order is saved first.
    Modals("グループ 削除 (いいえ)", [&] { Click(main->SpeedButton2, "削除"); },
           {Answer(QStringLiteral("並び順の変更を保存しますか"), QMessageBox::Yes),
            Answer(QStringLiteral("削除しますか"), QMessageBox::No)});
    EXPECT_EQ(Count(count), before + 1);
    Box("グループ 削除 (はい)", [&] { Click(main->SpeedButton2, "削除"); }, QStringLiteral("削除しますか"),
        QMessageBox::Yes);
    EXPECT_EQ(Count(count), before);
}

// The job lists of the job ledger (工事実績, 工事経歴書, 見積情報): a row
// opened in the job form, the prints and the CSV.
std::vector<PokeStep> KoujiDialogSteps(std::initializer_list<const char*> prints, const char* csv) {
    std::vector<PokeStep> in;
    in.push_back(Do(ClickGridRow("StringGrid1")));
    in.push_back({nullptr, "SpeedButton1", C, true, "TMaster_Kouji_InputForm"});
    for (const char* p : prints) in.push_back(Print(nullptr, p));
    if (csv) in.push_back(Csv(nullptr, csv));
    return in;
}

// The correction panel of those lists left with Escape: the panel closes,
// the list stays open.
PokeStep CorrectionLeftWithEscape() {
    return Do([](QWidget* w) {
        QWidget* panel = w->findChild<QWidget*>("Panel_ED");
        ASSERT_NE(panel, nullptr) << Describe(w).toStdString();
        EXPECT_TRUE(panel->isVisible()) << Describe(w).toStdString();
        Key(w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(panel->isVisible()) << Describe(w).toStdString();
        EXPECT_TRUE(w->isVisible()) << Describe(w).toStdString();
    });
}

std::vector<LedgerScreen> LedgerScreens() {
    std::vector<LedgerScreen> out;
    {
        ListSteps s;
        s.name = QStringLiteral("顧客");
        s.form.field = "CM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select CM_NAME from MASTER_CUST where CM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) {
            Type(Find<QLineEdit>(f, "CM_KANA_Edit"), QStringLiteral("ｱﾙｸｹﾝｾﾂ"));
            Choose(Find<QComboBox>(f, "CM_SHIMEBI_ComboBox"), QStringLiteral("20"));
        };
        s.form.pokes = Steps({{Press("SpeedButton2", "KensakuAdd_Btn"), Press(nullptr, "KensakuAdd_Btn"),
                              Csv("SpeedButton3", "SpeedButton7"), Print(nullptr, "SpeedButton8"),
                              Csv(nullptr, "SpeedButton10"), Print(nullptr, "SpeedButton9"),
                              Press("SpeedButton1", "SpeedButton11"), {nullptr, "Environ_plButton", C}},
                             Both(nullptr, "plButton_ZIP"),
                             std::vector<PokeStep>{{nullptr, "ZipCodeToAddressplButton", T, false},
                                                   {nullptr, "AddressToZipCodeplButton", T, false}}});
        s.existing = [] { return Count("select first 1 SEI_CMID from SEIKYU group by SEI_CMID order by count(*) desc, 1"); };
        s.table = "MASTER_CUST";
        s.lastId = [] { return LastID_CM; };
        out.push_back({"SpeedButton_Book_Cust", "FRM_WK_Book_CustMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("工事");
        s.form.field = "KM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select KM_NAME from MASTER_KOUJI where KM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) {
            Type(Find<QLineEdit>(f, "KM_KANA_Edit"), QStringLiteral("ｱﾙｸｺｳｼﾞ"));
            auto* pick = Find<QAbstractButton>(f, "CM_plButton");
            Modal("請求先 ･･･ (閉じる)", [&] { Click(pick, "請求先 ･･･"); }, [](QWidget* p) { Operate(p, Way::Cancel); });
            EXPECT_EQ(Find<QLineEdit>(f, "Wk_CM_NAME_Edit")->text(), "");
            Modal("請求先 ･･･", [&] { Click(pick, "請求先 ･･･"); }, [](QWidget* p) { Operate(p, Way::Take); });
            EXPECT_NE(Find<QLineEdit>(f, "Wk_CM_NAME_Edit")->text(), "");
        };
        s.form.pokes = Steps({
            Both(nullptr, "CM_plButton"), Both(nullptr, "plButton4"), Both(nullptr, "Kenchiku_plButton"),
            Both(nullptr, "plButton_ZIP"), Both(nullptr, "plButton10"),
            std::vector<PokeStep>{{nullptr, "ZipCodeToAddressplButton", T, false},
                                  {nullptr, "AddressToZipCodeplButton", T, false},
                                  {nullptr, "ZipCodeToGENBAAddressplButton", T, false},
                                  {nullptr, "AddressToGENBAZipCodeplButton", T, false},
                                  Press(nullptr, "plButton22"), {nullptr, "Environ_plButton", C},
                                  Press(nullptr, "SpeedButton13"), Press("plButton24", nullptr)},
            std::vector<PokeStep>{Press("plButton20", nullptr)},
            Both(nullptr, "plButton3"), Both(nullptr, "plButton15"),
            Both(nullptr, "plButton16"), Both(nullptr, "plButton18"),
            Both("plButton25", "plButton27"), Both(nullptr, "plButton_01"),
            Both(nullptr, "plButton_15"), std::vector<PokeStep>{Press(nullptr, "SpeedButton17")},
            Both("plButton26", "plButton12"), std::vector<PokeStep>{Press(nullptr, "plButton2")},
            std::vector<PokeStep>{Press("SpeedButton2", "KensakuAdd_Btn"), Press(nullptr, "KensakuAdd_Btn"),
                                  Csv("SpeedButton3", "SpeedButton4"), Print(nullptr, "SpeedButton6")},
            std::vector<PokeStep>{Press("SpeedButton9", nullptr)},
            Both(nullptr, "plButton8"), Both(nullptr, "plButton9"), Both(nullptr, "plButton6"),
            std::vector<PokeStep>{Press(nullptr, "plButton5"), {nullptr, "plButton7", C}, Press(nullptr, "SpeedButton15"),
                                  Csv("SpeedButton16", "SpeedButton54"), Print(nullptr, "SpeedButton55"),
                                  Press("SpeedButton1", "plButton23")}});
        PokeStep jitsu{nullptr, "JITSU_SpeedButton", C};
        jitsu.inside = KoujiDialogSteps({"SpeedButton3", "SpeedButton2"}, "CSV_SpeedButton");
        jitsu.inside.push_back(Press(nullptr, "SpeedButton4"));
        jitsu.inside.push_back(Press(nullptr, "SpeedButton5"));
        jitsu.inside.push_back(CorrectionLeftWithEscape());
        const auto jobPick = Both(nullptr, "KM_plButton");
        jitsu.inside.insert(jitsu.inside.end(), jobPick.begin(), jobPick.end());
        PokeStep keireki{nullptr, "List_SpeedButton", C};
        // The kind of construction and tax of the office's jobs, whatever
        // their months: the two month conditions unticked.
        keireki.inside = {Do([](QWidget* w) {
                              const QString kind = Scalar(
                                  "select first 1 KM_H_KENCHIKU || '|' || KM_H_ZEI_SKBN from MASTER_KOUJI"
                                  " where KM_H_KENCHIKU <> '' group by KM_H_KENCHIKU, KM_H_ZEI_SKBN order by count(*) desc");
                              Choose(Find<QComboBox>(w, "ComboBox_KM_H_KENCHIKU"), kind.section('|', 0, 0));
                              for (QRadioButton* r : w->findChildren<QRadioButton*>())
                                  if (r->text() == kind.section('|', 1)) Click(r);
                          }),
                          Press(nullptr, "CheckBox1"), Press(nullptr, "CheckBox2")};
        const auto kd = KoujiDialogSteps({"SpeedButton3"}, "CSV_SpeedButton");
        keireki.inside.insert(keireki.inside.end(), kd.begin(), kd.end());
        keireki.inside.push_back(Press(nullptr, "SpeedButton2"));
        keireki.inside.push_back(Press(nullptr, "SpeedButton4"));
        keireki.inside.push_back(CorrectionLeftWithEscape());
        PokeStep mitumori{nullptr, "Mit_SpeedButton", C};
        mitumori.inside = {Press(nullptr, "BitBtn1"), Press(nullptr, "KensakuAdd_Btn"), Press(nullptr, "KensakuAdd_Btn")};
        const auto pick = Both(nullptr, "KM_plButton");
        mitumori.inside.insert(mitumori.inside.end(), pick.begin(), pick.end());
        mitumori.inside.push_back(Press(nullptr, "plButton2"));
        s.pokes = {jitsu, keireki, mitumori,
                   Press(nullptr, "SpeedButtonKoujiDaichou"), Print(nullptr, "WK_BitBtn"), Press(nullptr, "Wkcancel_BitBtn")};
        s.existing = [] {
            return Count("select first 1 SEI_KMID from SEIKYU join MASTER_KOUJI on KM_ID = SEI_KMID"
                         " where KM_KEIZOKU_IKBN = 1 group by SEI_KMID order by count(*) desc, 1");
        };
        s.table = "MASTER_KOUJI";
        s.lastId = [] { return LastID_KM; };
        out.push_back({"SpeedButton_Book_Kouji", "FRM_WK_Book_KoujiMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("品名");
        s.form.field = "GM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select GM_NAME from MASTER_GOODS where GM_ID = %1", id); };
        s.form.pokes = Steps({Both(nullptr, "plButton5"),
                             std::vector<PokeStep>{Press(nullptr, "plButton3"), Press(nullptr, "SpeedButton13"),
                                                   Csv("SpeedButton2", "SpeedButton7"), Print(nullptr, "SpeedButton6"),
                                                   Press("SpeedButton1", nullptr)}});
        PokeStep groups{nullptr, "Grid_BitBtn", C};
        groups.inside = {Do([](QWidget* w) { WalkGroups(w, "MASTER_GOODS_GROUP", "GMG_ID", "GMG_NAME"); })};
        s.pokes = {groups};
        s.existing = [] {
            return Count("select first 1 GM_ID from MASTER_GOODS join URIAGE on URI_GMCODE = GM_CODE"
                         " group by GM_ID order by count(*) desc, 1");
        };
        s.table = "MASTER_GOODS";
        s.lastId = [] { return LastID_GM; };
        out.push_back({"SpeedButton_Book_Goods", "FRM_WK_Book_GoodsMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("作業者");
        s.form.field = "SM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select SM_NAME from MASTER_SUPPLIER where SM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) { Type(Find<QLineEdit>(f, "SM_KANA_Edit"), QStringLiteral("ｱﾙｸｻｷﾞｮｳ")); };
        // The unit-price and payment pages of a worker stay hidden.
        s.form.hidden = {"SpeedButton2", "SpeedButton3"};
        s.form.pokes = Steps({Both(nullptr, "plButton2"), Both(nullptr, "plButton_ZIP"),
                             std::vector<PokeStep>{Press(nullptr, "plButton3"), Press(nullptr, "SpeedButton11"),
                                                   {nullptr, "Environ_plButton", C},
                                                   {nullptr, "ZipCodeToAddressplButton", T, false},
                                                   {nullptr, "AddressToZipCodeplButton", T, false}}});
        PokeStep groups{nullptr, "Grid_BitBtn", C};
        groups.inside = {Do([](QWidget* w) { WalkGroups(w, "MASTER_SUPPLIER_GROUP", "SMG_ID", "SMG_NAME"); })};
        s.pokes = {groups};
        s.existing = [] { return Count("select first 1 SHR_SMID from SHIHARAI group by SHR_SMID order by count(*) desc, 1"); };
        s.table = "MASTER_SUPPLIER";
        s.lastId = [] { return LastID_SM; };
        out.push_back({"SpeedButton_Book_Supplier", "FRM_WK_Book_SupplierMainFrame", s});
    }
    return out;
}

// ---- the work-request tab (作業依頼) ----------------------------------------------------------

// A tab of a tab widget clicked as the user does.
std::function<void(QWidget*)> ClickPageTab(const char* tabWidget, int index) {
    return [tabWidget, index](QWidget* root) {
        auto* t = Find<QTabWidget>(root, tabWidget);
        if (!t) return;
        QTabBar* bar = t->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
        EXPECT_EQ(t->currentIndex(), index);
    };
}

ListSteps WorkSlipSteps() {
    ListSteps s;
    s.name = QStringLiteral("作業伝票");
    s.form.field = "SGY_DOCUMENT_Edit";
    s.form.stored = [](int id) { return Stored("select SGY_DOCUMENT from SAGYO where SGY_ID = %1", id); };
    // A new slip asks for its job first and opens the job picker.
    s.form.startNew = {Answer(QStringLiteral("工事を登録してください。"), QMessageBox::Ok),
                       [](QWidget* p) { Operate(p, Way::Take); }};
    s.form.fillNew = [](QWidget* f) { EXPECT_NE(Find<QLineEdit>(f, "SGY_KMID_Edit")->text(), ""); };
    s.form.pokes = Steps({Both(nullptr, "KM_plButton"), Both(nullptr, "YMDplButton"), Both(nullptr, "plButton6"),
                          Both(nullptr, "plButton2"), Both(nullptr, "plButton3"), Both(nullptr, "plButton7"),
                          std::vector<PokeStep>{{nullptr, "plButton4", C}, {nullptr, "SpeedButton1", C}},
                          Both(nullptr, "Worker_Add"),
                          std::vector<PokeStep>{Do(ClickGridRow("StringGrid1")), {nullptr, "Worker_Comment", C}},
                          Both(nullptr, "Item_Add")});
    s.existing = [] {
        return Count("select first 1 SGY_ID from SAGYO join MASTER_KOUJI on KM_ID = SGY_KMID"
                     " where SGY_TORIKOMI_URIAGE_IKBN = 0 and SGY_TORIKOMI_SHIHARAI_IKBN = 0"
                     " and not exists (select 1 from MEISAI where MEI_DENPYO_CODE = SGY_DENPYO_CODE)"
                     // a worker of the day can be mailed
                     " and exists (select 1 from SAGYO_SUPPLIER join MASTER_SUPPLIER on SM_ID = SGYS_SMID"
                     "             where SGYS_SGYID = SGY_ID and SM_MAIL > '')"
                     " order by SGY_SAGYO_YMD desc, SGY_ID");
    };
    // The day of that slip typed into the day field.
    s.showExisting = [](QWidget* frame, int id) {
        const QString day = Scalar(QStringLiteral("select SGY_SAGYO_YMD from SAGYO where SGY_ID = %1").arg(id));
        Type(Find<QLineEdit>(frame, "Date_MaskEdit1"), day.left(10).replace('-', '/'));
    };
    s.shownCol = 14;
    s.table = "SAGYO";
    s.lastId = [] { return LastID_SGY; };
    PokeStep history{nullptr, "RIREKI_SpeedButton", C};
    history.inside = Steps({Both(nullptr, "DateButton1"), Both(nullptr, "DateButton2"), Both(nullptr, "KM_plButton"),
                            std::vector<PokeStep>{Press(nullptr, "plButton2"), Do(ClickGridRow("StringGrid1")),
                                                  {nullptr, "SpeedButton3", C, true, "TSagyo_Denpyo_InputForm"},
                                                  Print(nullptr, "SpeedButton1"), Csv(nullptr, "SpeedButton2")}});
    s.pokes = {Print(nullptr, "List_SpeedButton"), history,
               Press(nullptr, "SpeedButton_Prev"), Press(nullptr, "SpeedButton_Fow"),
               {nullptr, "plButton1", C}, {nullptr, "plButton1", T},
               Do(ClickPageTab("PageControl1", 1)), Print(nullptr, "Print_SpeedButton"),
               // A worker with a mail address (the grid marks them).
               Do([](QWidget* f) {
                   auto* g = Find<TStringGrid>(f, "StringGrid2");
                   for (int r = 1; g && r < g->RowCount(); ++r)
                       if (g->Objects(8, r) == 1) {
                           ClickRow(g, r);
                           return;
                       }
                   ADD_FAILURE() << "no worker of the day has a mail address";
               }),
               Press(nullptr, "Mail_SpeedButton"),
               Do(ClickPageTab("PageControl1", 0))};
    return s;
}

// ---- the billing tab (請求・入金) -----------------------------------------------------------

// The list's period from January of this year, so the whole year shows.
// The list's period from January of this year, so the whole year shows;
// ↻ reloads at once.
void YearFromJanuary(QWidget* frame, const char* fromMonth) {
    Choose(Find<QComboBox>(frame, fromMonth), "1");
    Click(Find<QAbstractButton>(frame, "Reload_SpeedButton"), "↻");
}

// A line on a sales or payment slip: the goods picked through the floating
// ･･･ of the name cell, a quantity typed.
// The other cells of the line with a floating ･･･: its column and the
// window it opens (the tax-exclusive price, the print pattern, the job).
struct DotsCell {
    int col;
    const char* window;
};

std::vector<PokeStep> SlipLineSteps(int nameCol, int qtyCol, const char* dateField = nullptr,
                                    const char* periodLabel = nullptr, std::vector<DotsCell> dots = {}) {
    std::vector<PokeStep> out = {Do([dateField, periodLabel](QWidget* f) {
                // The slip's date: the first day of the period the form
                // shows, else today.
                if (!dateField) return;
                auto* date = Find<QLineEdit>(f, dateField);
                if (!date || !date->text().remove('/').trimmed().isEmpty()) return;
                if (periodLabel) {
                    if (auto* l = Find<QLabel>(f, periodLabel)) Type(date, l->text().left(10));
                } else {
                    Type(date, QDate::currentDate().toString("yyyy/MM/dd"));
                }
            }),
            Do([nameCol](QWidget* f) {
                auto* g = Find<TStringGrid>(f, "StringGrid1");
                if (!g) return;
                ClickRow(g, g->RowCount() - 1);
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(nameCol, g->RowCount() - 1).center());
                QApplication::processEvents();
            }),
            {nullptr, "Grid_BitBtn", C, true, "TMaster_Goods_KensakuForm"},
            {nullptr, "Grid_BitBtn", T, true, "TMaster_Goods_KensakuForm"},
            Do([qtyCol](QWidget* f) {
                auto* g = Find<TStringGrid>(f, "StringGrid1");
                if (!g) return;
                const int row = g->RowCount() - 1;
                TypeCell(g, qtyCol, row, "3");
                EXPECT_EQ(g->Cells(qtyCol, row), "3");
            })};
    for (const DotsCell& d : dots) {
        const int col = d.col;
        out.push_back(Do([col](QWidget* f) {
            auto* g = Find<TStringGrid>(f, "StringGrid1");
            if (g) ClickCell(g, col, g->RowCount() - 1);
            QApplication::processEvents();
        }));
        out.push_back({nullptr, "Grid_BitBtn", C, true, d.window});
        out.push_back({nullptr, "Grid_BitBtn", T, true, d.window});
    }
    return out;
}

// A picker of a list (customers ...): the record `id` clicked and taken.
std::function<void(QWidget*)> TakeRecord(int id) {
    return [id](QWidget* p) {
        auto* frame = p->findChild<TListFrame*>();
        test::RunUntil([frame] { return frame && frame->HasData && !frame->ReloadTimer->isActive(); });
        ASSERT_TRUE(frame && frame->HasData) << Describe(p).toStdString();
        ASSERT_TRUE(frame->SelectRowByID(id)) << "the picker does not list " << id;
        ClickRow(frame->SStringGrid, frame->SStringGrid->Row());
        EXPECT_EQ(frame->CurrentID(), id);
        Click(frame->Ref_SpeedButton, "取込");
    };
}

// 追加 of an invoice 顧客宛（工事集計） to a customer with running jobs: its
// sales slip asks for the job (the job search of the customer, taken, then
// left and taken again from the slip's ･･･), a line, saved; 工事並び替え
// left and taken; the invoice saved, then deleted from the list.
PokeStep JobTotalInvoice() {
    return Do([](QWidget* root) {
        auto* list = qobject_cast<TListFrame*>(root);
        ASSERT_NE(list, nullptr);
        const int cm = Count("select first 1 KM_CMID from MASTER_KOUJI where KM_KEIZOKU_IKBN = 1 and KM_ID > 0"
                             " group by KM_CMID order by count(*) desc, 1");
        ASSERT_GT(cm, 0) << "no customer has running jobs";
        const QString count = "select count(*) from SEIKYU where SEI_SEIKYU_PTN = 4";
        const int before = Count(count);
        LastID_SEI = 0;
        ModalAfter(
            "追加 顧客宛（工事集計）", [&] { Click(list->Insert_SpeedButton, "追加"); },
            {[](QWidget* w) { Click(Find<QAbstractButton>(w, "SpeedButton3"), "顧客宛（工事集計）"); },
             Answer(QStringLiteral("請求先を登録してください。"), QMessageBox::Ok), TakeRecord(cm)},
            [&](QWidget* f) {
                EXPECT_EQ(Find<QLabel>(f, "SEI_SEIKYU_PTN_Label")->text(), QStringLiteral("＜　顧客宛（工事集計）＞"));
                ModalAfter(
                    "売上伝票 (工事集計)", [&] { Click(Find<QAbstractButton>(f, "Insert_SpeedButton"), "追加"); },
                    {Answer(QStringLiteral("工事を登録してください。"), QMessageBox::Ok),
                     [](QWidget* p) {
                         EXPECT_EQ(Describe(p).section(' ', 0, 0), "dovra::TMaster_Kouji_Serch_ByCMForm");
                         Operate(p, Way::Take);
                     }},
                    [](QWidget* slip) {
                        EXPECT_NE(Find<QLineEdit>(slip, "Edit_KmName")->text(), "");
                        std::vector<PokeStep> steps = Both(nullptr, "kmGetBtn");
                        for (const PokeStep& st : SlipLineSteps(6, 8, "URI_URIAGE_YMD_MaskEdit", "SeikyuKikan_Label"))
                            steps.push_back(st);
                        RunPokes(slip, steps);
                        SaveKey(slip);
                    });
                EXPECT_NE(Find<QLineEdit>(f, "SEI_URIAGE_KINGAKU_GOUKEI_Edit")->text(), "0");
                RunPokes(f, Both(nullptr, "BitBtn_Sort"));
                SaveKey(f);
            });
        EXPECT_EQ(Count(count), before + 1);
        const int id = LastID_SEI;
        ASSERT_GT(id, 0);
        ASSERT_TRUE(list->SelectRowByID(id)) << "the list does not show the new invoice";
        ClickRow(list->SStringGrid, list->SStringGrid->Row());
        Box("工事集計の請求書 削除", [&] { Click(list->Delete_SpeedButton, "削除"); }, QStringLiteral("削除しますか"),
            QMessageBox::Yes);
        EXPECT_EQ(Count(count), before);
    });
}

ListSteps InvoiceSteps() {
    ListSteps s;
    s.name = QStringLiteral("請求書");
    s.form.field = "SEI_TAK_ATENA2_Edit";
    s.form.stored = [](int id) { return Stored("select SEI_TAK_ATENA2 from SEIKYU where SEI_ID = %1", id); };
    // 追加: the addressee pattern (顧客宛), the form asks for the customer.
    s.form.startNew = {[](QWidget* w) { Click(Find<QAbstractButton>(w, "SpeedButton1"), "顧客宛"); },
                       Answer(QStringLiteral("請求先を登録してください。"), QMessageBox::Ok),
                       [](QWidget* p) { Operate(p, Way::Take); }};
    // A copy leaves the billing month to the user.
    s.form.fillCopy = [](QWidget* f) {
        Choose(Find<QComboBox>(f, "SEI_SEIKYUYM_ComboBox1"), "2026");
        Choose(Find<QComboBox>(f, "SEI_SEIKYUYM_ComboBox2"), "12");
    };
    s.form.fillNew = [](QWidget* f) {
        EXPECT_EQ(Find<QLabel>(f, "SEI_SEIKYU_PTN_Label")->text(), QStringLiteral("＜　顧客宛　＞"));
        EXPECT_NE(Find<QLineEdit>(f, "SEI_CMID_Edit")->text(), "");
        // A sales slip with one line.
        PokeStep slip{nullptr, "Insert_SpeedButton", T, true, "TUriage_Denpyo_InputForm"};
        slip.inside = SlipLineSteps(6, 8, "URI_URIAGE_YMD_MaskEdit", "SeikyuKikan_Label",
                                    {{10, "TY_IncTaxCalForm"}, {13, "TWrite_PTNForm"}});
        // The sales slip offers no import of a work slip.
        slip.inside.push_back(Do([](QWidget* f) { ExpectHidden(f, {"SagyoDenpyo_Btn"}); }));
        RunPokes(f, {slip});
        EXPECT_NE(Find<QLineEdit>(f, "SEI_URIAGE_KINGAKU_GOUKEI_Edit")->text(), "0");
    };
    // The invoice title button stays hidden.
    s.form.hidden = {"SpeedButton_Seikyusho"};
    PokeStep slipOpen{nullptr, "Update_SpeedButton", C, true, "TUriage_Denpyo_InputForm"};
    PokeStep slipAdd{nullptr, "Insert_SpeedButton", T, true, "TUriage_Denpyo_InputForm"};
    slipAdd.inside = SlipLineSteps(6, 8, "URI_URIAGE_YMD_MaskEdit", "SeikyuKikan_Label");
    s.form.pokes = Steps({Both(nullptr, "SeikyuYMDplButton"),
                          std::vector<PokeStep>{
                                                Press(nullptr, "SpeedButton_Memo"), Press(nullptr, "SpeedButton_Memo"),
                                                Press(nullptr, "CheckBox_Meisai"), Press(nullptr, "CheckBox_Meisai"),
                                                slipAdd, Do(ClickGridRow("ZColorStringGrid1")), slipOpen,
                                                Csv(nullptr, "CSV_SpeedButton")}});
    s.existing = [] {
        return Count("select first 1 SEI_ID from SEIKYU where SEI_CLOSE_IKBN = 0 and SEI_SEIKYUYM starting '2026'"
                     " order by SEI_ID desc");
    };
    s.showExisting = [](QWidget* frame, int) { YearFromJanuary(frame, "SEI_SEIKYUYM_ComboBox2"); };
    s.table = "SEIKYU";
    s.lastId = [] { return LastID_SEI; };
    s.pokes = {Print(nullptr, "List_SpeedButton"), JobTotalInvoice()};
    return s;
}

// The work panel of the invoice and payment lists, on the record `id`
// alone: closing and release, every document kind and style printed, the
// processing date (its picker left and taken), the address labels; the
// panel once left with ×.
struct PanelSpec {
    int tickCol;
    const char* printBar;    // the title-bar button of the print group
    const char* kinds;       // the document-kind box (nullptr: none)
    const char* styles;      // the style box
    const char* dateEdit;    // the processing date
    QString table, key, prefix;  // "SEIKYU", "SEI_ID", "SEI"
    std::function<bool(int row)> ticked;
    std::function<bool()> panelOpen;
};

void WalkWorkPanel(TListFrame* f, const PanelSpec& p, int id) {
    TStringGrid* g = f->SStringGrid;
    auto button = [f](const char* name) { return Find<QAbstractButton>(f, name); };
    // The panel slides away before its list lock goes: the user waits for it.
    auto panelGone = [f] {
        QWidget* panel = Find<QWidget>(f, "Wksyori_Panel");
        test::RunUntil([panel] { return !panel || !panel->isVisible(); });
    };
    auto leave = [&] {
        Click(button("Wkcancel_BitBtn"), "×");
        panelGone();
    };
    auto column = [&](const char* col) {
        return Scalar(QStringLiteral("select %1_%2 from %3 where %4 = %5").arg(p.prefix, col, p.table, p.key).arg(id));
    };
    // Opens the panel through its group, ticks `id` alone.
    auto start = [&](const char* bar, const char* run) {
        if (!button(run)->isVisible()) Click(button(bar));
        if (!Click(button(run))) return false;
        EXPECT_TRUE(p.panelOpen());
        const int row = RowWith(g, 0, QString::number(id));
        EXPECT_GT(row, 0);
        if (row <= 0) {
            leave();
            return false;
        }
        for (int r = 1; r < g->RowCount(); ++r)
            if (p.ticked(r) != (r == row)) ClickCell(g, p.tickCol, r);
        EXPECT_TRUE(p.ticked(row));
        return true;
    };
    auto run = [&](const QString& what, const QString& done) {
        Box(what, [&] { Click(button("WK_BitBtn")); }, done, QMessageBox::Ok);
        panelGone();
    };
    auto print = [&](const QString& what) {
        const QStringList seen = Poke(what, [&] { Click(button("WK_BitBtn")); }, Way::Take);
        EXPECT_TRUE(seen.contains("TplPrevForm1")) << seen.join(", ").toStdString();
        if (p.panelOpen()) leave();
        panelGone();
    };
    if (start("Close_SpeedButton", "Shime_SpeedButton")) {
        leave();
        EXPECT_FALSE(p.panelOpen());
    }
    if (start("Close_SpeedButton", "Shime_SpeedButton"))
        run("締め処理の実行", QStringLiteral("締め処理は正常に処理されました。"));
    EXPECT_EQ(column("CLOSE_IKBN"), "1");
    if (start("Close_SpeedButton", "Release_SpeedButton")) run("締め解除の実行", QStringLiteral("締めは解除されました。"));
    EXPECT_EQ(column("CLOSE_IKBN"), "0");
    // Every document kind, the styles in turn.
    auto* kinds = p.kinds ? Find<QComboBox>(f, p.kinds) : nullptr;
    auto* styles = Find<QComboBox>(f, p.styles);
    const int n = kinds ? kinds->count() : styles->count();
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        if (!start(p.printBar, "Print_SpeedButton")) break;
        if (kinds) Choose(kinds, kinds->itemText(k));
        if (styles->isVisible()) Choose(styles, styles->itemText(k % styles->count()));
        print(button("WK_BitBtn")->text());
    }
    if (start(p.printBar, "YMD_SpeedButton")) {
        PokeButton(f, "plButton1", Way::Cancel);
        PokeButton(f, "plButton1", Way::Take);
        EXPECT_FALSE(Find<QLineEdit>(f, p.dateEdit)->text().remove('/').trimmed().isEmpty());
        run("処理日設定の実行", QStringLiteral("処理日設定は正常に処理されました。"));
        EXPECT_NE(column("PRINT_YMD"), "");
    }
    if (start(p.printBar, "Tak_SpeedButton")) print(QStringLiteral("宛名印刷"));
    if (Find<QWidget>(f, "Print_plButton")->isVisible()) Click(button(p.printBar));
}

// 変更処理 of the invoice `id`: the choice left, then split, bulk price
// change and billing-month change each opened and left with 中止.
void WalkInvoiceChanges(TFRM_WK_USN_SeikyuMainFrame* f, int id) {
    const int row = RowWith(f->StringGrid1, 0, QString::number(id));
    ASSERT_GT(row, 0);
    ClickRow(f->StringGrid1, row);
    Poke("変更処理 (中止)", [&] { Click(f->SpeedButton3, "変更処理"); }, Way::Cancel);
    struct Choice {
        const char* button;
        const char* form;
    };
    for (const Choice& c : {Choice{"SpeedButton1", "TSEIKYU_BunkatuForm"}, Choice{"SpeedButton2", "TUriage_ChangeForm"},
                            Choice{"SpeedButton3", "TSEIKYU_BunkatuForm"}}) {
        ClickRow(f->StringGrid1, RowWith(f->StringGrid1, 0, QString::number(id)));
        const QStringList seen = Poke(
            QStringLiteral("変更処理 ") + c.button, [&] { Click(f->SpeedButton3, "変更処理"); }, Way::Cancel, true,
            [&](QWidget* choice) { Click(Find<QAbstractButton>(choice, c.button)); });
        EXPECT_TRUE(seen.contains(c.form)) << seen.join(", ").toStdString();
    }
}

// The receipt matching list of the whole year and its receipt entry: the
// memo and amount typed into the first invoice's row, the date picker left
// and taken, saved and read back; then 中止 both ways, Escape, the close box.
void WalkReceipts(TListFrame* list, int round) {
    const QString memo = QStringLiteral("歩%1入金").arg(round);
    YearFromJanuary(list, "WkMM_ComboBox");
    ASSERT_TRUE(list->HasData) << "no receipts are due this year";
    ClickRow(list->SStringGrid, 1);
    Modal("入金消込", [&] { Click(list->Update_SpeedButton, "入金消込"); }, [&](QWidget* w) {
        auto* g = Find<TStringGrid>(w, "Gr1");
        if (!g) return;
        // The invoices come a moment after the window shows.
        test::RunUntil([g] { return !g->Cells(0, 1).isEmpty(); });
        ASSERT_FALSE(g->Cells(0, 1).isEmpty()) << "the receipt entry shows no invoice";
        TypeCell(g, 9, 1, memo);
        EXPECT_EQ(g->Cells(9, 1), memo);
        TypeCell(g, 6, 1, "1000");
        EXPECT_EQ(g->Cells(6, 1).remove(','), "1000");
        // The date typed into its cell (the picker is tried below).
        TypeCell(g, 2, 1, QDate::currentDate().toString("yyyy/MM/dd"));
        ClickCell(g, 2, 1);
        PokeButton(w, "Grid_BitBtn", Way::Cancel);
        ClickCell(g, 2, 1);
        PokeButton(w, "Grid_BitBtn", Way::Take);
        SaveKey(w);
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SEIKYU where SEI_NYUKIN_MEMO = '%1'").arg(memo)), 1);
    auto reopen = [&](const char* what, const std::function<void(QWidget*)>& answer) {
        Modal(QString::fromUtf8(what), [&] { Click(list->Update_SpeedButton, "入金消込"); }, answer);
    };
    reopen("入金消込 (中止)", [&](QWidget* w) {
        auto* g = Find<TStringGrid>(w, "Gr1");
        if (!g) return;
        test::RunUntil([g] { return !g->Cells(0, 1).isEmpty(); });
        EXPECT_EQ(g->Cells(9, 1), memo);
        TypeCell(g, 9, 1, QStringLiteral("取り消す文字"));
        auto* cancel = Find<QAbstractButton>(w, "Cancel_SpeedButton");
        Box("中止 (いいえ)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止"), QMessageBox::No);
        EXPECT_TRUE(w->isVisible());
        Box("中止 (はい)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止"), QMessageBox::Yes);
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SEIKYU where SEI_NYUKIN_MEMO = '%1'").arg(memo)), 1);
    reopen("入金消込 (Escape)", [](QWidget* w) { CloseByEscape(w); });
    reopen("入金消込 (閉じる)", [](QWidget* w) { CloseByCloseBox(w); });
    RunPokes(list, {Press(nullptr, "CheckBox1"), Press(nullptr, "CheckBox1"), Csv(nullptr, "CSV_SpeedButton")});
}

// ---- the payment tab (支 払) -----------------------------------------------------------------

// A detail slip of a notice: a goods line, the work-slip import tried, saved.
PokeStep PaySlipAdd() {
    PokeStep slip{nullptr, "Insert_SpeedButton", T, true, "TMEISAI_Denpyo_InputForm"};
    slip.inside = SlipLineSteps(9, 11, "MEI_MEISAI_YMD_MaskEdit", nullptr,
                                {{13, "TY_IncTaxCalForm"}, {15, "TMaster_Kouji_KensakuForm"}, {17, "TWrite_PTNForm"}});
    slip.inside.push_back({nullptr, "SagyoDenpyo_Btn", C});
    return slip;
}

ListSteps NoticeSteps() {
    ListSteps s;
    s.name = QStringLiteral("支払書");
    s.form.field = "SHR_TAK_ATENA2_Edit";
    s.form.stored = [](int id) { return Stored("select SHR_TAK_ATENA2 from SHIHARAI where SHR_ID = %1", id); };
    // 追加: the form asks for the worker first.
    s.form.startNew = {Answer(QStringLiteral("支払先を登録してください。"), QMessageBox::Ok),
                       [](QWidget* p) { Operate(p, Way::Take); }};
    s.form.fillNew = [](QWidget* f) {
        EXPECT_NE(Find<QLineEdit>(f, "SHR_SMID_Edit")->text(), "");
        RunPokes(f, {PaySlipAdd()});
        EXPECT_NE(Find<QLineEdit>(f, "SHR_MEISAI_KINGAKU_GOUKEI_Edit")->text(), "0");
    };
    // A copy leaves the payment month to the user.
    s.form.fillCopy = [](QWidget* f) {
        Choose(Find<QComboBox>(f, "SHR_SHIHARAIYM_ComboBox1"), QDate::currentDate().toString("yyyy"));
        Choose(Find<QComboBox>(f, "SHR_SHIHARAIYM_ComboBox2"), QString::number(QDate::currentDate().month()));
    };
    PokeStep open{nullptr, "Update_SpeedButton", C, true, "TMEISAI_Denpyo_InputForm"};
    s.form.pokes = Steps({Both(nullptr, "ShiharaiYMDplButton"),
                          {Press(nullptr, "SpeedButton_Memo"), Press(nullptr, "SpeedButton_Memo"),
                           Press(nullptr, "CheckBox_Meisai"), Press(nullptr, "CheckBox_Meisai"), PaySlipAdd(),
                           Do(ClickGridRow("ZColorStringGrid1")), open, Csv(nullptr, "CSV_SpeedButton")}});
    // The notices of this month are open (the office made them ready to close).
    s.existing = [] {
        return Count(QStringLiteral("select first 1 SHR_ID from SHIHARAI where SHR_CLOSE_IKBN = 0 and SHR_SHIHARAIYM = '%1'"
                                    " order by SHR_ID")
                         .arg(QDate::currentDate().toString("yyyyMM")));
    };
    s.table = "SHIHARAI";
    s.lastId = [] { return LastID_SHR; };
    s.pokes = {Print(nullptr, "List_SpeedButton")};
    return s;
}

// ---- the summary tab (集 計) -----------------------------------------------------------------

// A summary frame over the whole year: the period widened (from January, or
// from New Year's Day for a frame of dates), ↻, rows and the chart shown,
// its own controls, the CSV.
void WalkSummary(TSumFrame* f, const std::vector<PokeStep>& own) {
    if (f->FromMonth_ComboBox) {
        Choose(f->FromMonth_ComboBox, "1");
    } else if (f->Date_MaskEdit1) {
        RunPokes(f, Both(nullptr, "plButton1"));
        RunPokes(f, Both(nullptr, "plButton3"));
        Type(f->Date_MaskEdit1, QDate::currentDate().toString("yyyy/01/01"));
    }
    Click(f->Reload_SpeedButton, "↻");
    EXPECT_TRUE(f->HasData) << f->objectName().toStdString() << " shows nothing for this year";
    if (f->Chart1) {
        EXPECT_TRUE(f->Chart1->isVisible());
        const bool drawn = (f->Chart1->PieSeries() && f->Chart1->PieSeries()->count() > 0) ||
                           (f->Chart1->BarSeries() && f->Chart1->BarSeries()->count() > 0);
        EXPECT_TRUE(drawn) << f->objectName().toStdString() << ": the chart is empty";
    }
    RunPokes(f, own);
    RunPokes(f, {Csv(nullptr, "CSV_SpeedButton")});
}

// ---- the home tab (ホーム) ----------------------------------------------------------------

// The company-information form as an entry form: its pages, previews and
// the seal picture tried, the company name changed and saved.
FormSteps CompanySteps() {
    FormSteps f;
    f.field = "Edit_SI_CORP_NAME";
    f.stored = [](int) { return Scalar("select first 1 SI_CORP_NAME from SYSTEM_INFO"); };
    f.pokes = {Press("PageButton2", nullptr), Print(nullptr, "Btn_Yoshiki"), Print(nullptr, "Btn_Yoshiki_SHR"),
               {nullptr, "Btn_PicSet", C}, Press(nullptr, "Btn_PicClear"), Press("PageButton3", "Btn_DirectionFooter"),
               Press(nullptr, "Btn_RequestFooter"), Press("PageButton1", nullptr)};
    return f;
}

class WalkTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        // The maker's server is out of reach: a closed port on this machine.
        IniFile(root() + "QXR_EX_CONFIG/UBRA_Path.ini").writeString("UBRA_FTP", "host", "127.0.0.1:1");
        GenerateOffice();
        csvDir_ = root() + "walk-csv";
        QDir().mkpath(csvDir_);
        SetSaveFolder(csvDir_);
    }
    void TearDown() override {
        if (w_) EndProgram();
        SetShellOpenHook(prevShell_);
        for (const QString& f : SkippedFaults()) printf("[ LEFT OUT ] steps meeting: %s\n", qPrintable(f));
        ClearSkipped();
        DataRootFixture::TearDown();
    }

    // The office below as the first walk test of this build of the test
    // program made it today (its rows hang on the day). Copied into the data
    // root instead of generating it again; none before the first has made it.
    static QString KeptOfficePath() {
        static const QString path =
            test::BuildTemplatePath("walk-office", QDate::currentDate().toString(Qt::ISODate).toUtf8());
        return path;
    }
    QString DatabaseFile() const { return root() + kDbDir + "/QXR.FDB"; }

    // The office in the data root: the kept copy, else generated and kept
    // (the connection closed while the file is copied, then opened again);
    // those of earlier builds or days older than a day go.
    void GenerateOffice() {
        UBRAData->UbraIBDatabase.close();
        const bool kept = test::CopyTemplate(KeptOfficePath(), DatabaseFile());
        UBRAData->UbraIBDatabase.open();
        if (kept) return;
        MakeOffice();
        UBRAData->UbraIBDatabase.close();
        test::KeepTemplate(DatabaseFile(), KeptOfficePath(), 24 * 3600);
        UBRAData->UbraIBDatabase.open();
    }

    // A small office: ledgers, jobs and work slips; a year of invoices and
    // payment notices on them.
    void MakeOffice() {
        bench::DataGenScale s = bench::DataGenScale::Office(0.01);
        bench::GenerateOfficeData(UBRAData->UbraIBDatabase, s);
        bench::BenchDataSize b;
        b.years = 1;
        b.customers = 8;
        b.jobs = 8;
        b.goods = 20;
        b.suppliers = 6;
        b.invoices = 36;
        b.linesPerInvoice = 6;
        b.linesPerSlip = 3;
        b.notices = 24;
        b.linesPerNotice = 5;
        b.ledgers = false;
        bench::GenerateBenchData(b);
        // This month's payment notices are still open.
        Exec(QStringLiteral("update SHIHARAI set SHR_CLOSE_IKBN = 0, SHR_CLOSE_YMD = null where SHR_SHIHARAIYM = '%1'")
                 .arg(QDate::currentDate().toString("yyyyMM")));
        // Postal codes for the lookups.
        const char* zips[][2] = {{"1000001", "東京都千代田区千代田"}, {"1000002", "東京都千代田区皇居外苑"},
                                 {"1000004", "東京都千代田区大手町"}, {"1000004", "東京都千代田区大手町（次のビルを除く）"}};
        for (const auto& z : zips)
            Exec(QStringLiteral("insert into ZIP (ZIP_KEN_ID, ZIP_KENMEI, ZIP_CODE, ZIP_ADDRESS, ZIP_OFFICE_NAME)"
                                " values (13, '東京都', '%1', '%2', '')")
                     .arg(QString::fromUtf8(z[0]), QString::fromUtf8(z[1])));
    }

    // The program as app/main.cpp starts it; the start-up chain runs on its
    // own timers until the ledger tab shows the customer ledger.
    void StartProgram() {
        UBRAData->UbraIBDatabase.close();
        w_ = new TA_QXR_MAINForm();
        Print_Seikyu_DlgForm = new TPrint_Seikyu_DlgForm(w_);
        Print_TAK_DlgForm = new TPrint_TAK_DlgForm(w_);
        Y_OnePointHelpForm = new TY_OnePointHelpForm();
        // Postal-code lookups open their dialog when more than one address fits.
        InstallZipSubForm();
        // Standard buttons and dialogs in Japanese, as the program has them.
        static bool japanese = (InstallQtJapanese(qApp), true);
        (void)japanese;
        w_->resize(1350, 760);
        w_->show();
        test::RunUntil([this] { return w_->Panel2->isEnabled() && WorkFrame("FRM_WK_Book_CustMainFrame"); });
        ASSERT_TRUE(w_->Panel2->isEnabled()) << "the start-up chain did not finish";
        ASSERT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    }
    // Closing the window as the user does: "終了しますか？" answered はい.
    void EndProgram() {
        Box("終了", [this] { w_->close(); }, QStringLiteral("終了しますか"), QMessageBox::Yes);
        delete Y_OnePointHelpForm;
        Y_OnePointHelpForm = nullptr;
        Print_Seikyu_DlgForm = nullptr;
        Print_TAK_DlgForm = nullptr;
        delete w_;
        w_ = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The data module stays for the next start (app/main.cpp makes it once).
        UBRAData->UbraIBDatabase.close();
    }

    // ---- tabs ------------------------------------------------------------------
    void ClickTab(TTabPanel* tab) {
        ASSERT_TRUE(tab->isVisible()) << tab->objectName().toStdString();
        QTest::mouseClick(tab, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A menu button of the shown menu: the work frame it opens must be in front.
    TWorkFrame* OpenFromMenu(const char* button, const char* frame) {
        auto* b = w_->Panel_Menu->findChild<QAbstractButton*>(button);
        if (!Click(b, button)) return nullptr;
        QApplication::processEvents();
        TWorkFrame* f = WorkFrame(frame);
        EXPECT_NE(f, nullptr) << button << " opened no " << frame;
        if (f) {
            EXPECT_TRUE(f->isVisible()) << frame;
            EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(f)) << frame << " is not in front";
        }
        return f;
    }

    void WalkLedgers(int round) {
        ClickTab(w_->TabPanel_Book);
        for (const LedgerScreen& l : LedgerScreens()) {
            SCOPED_TRACE(l.steps.name.toStdString());
            auto* list = qobject_cast<TListFrame*>(OpenFromMenu(l.menuButton, l.frame));
            ASSERT_NE(list, nullptr);
            ListSteps st = l.steps;
            st.shownCol = list->options().nameCol;
            st.key = QString();
            WalkList(HandleOf(list), st, csvDir_, round);
        }
    }

    void WalkWorkRequests(int round) {
        ClickTab(w_->TabPanel_IRAI);
        TWorkFrame* f = WorkFrame("FRM_WK_SS_SagyoIraiMainFrame");
        ASSERT_NE(f, nullptr) << "the work-request tab shows no day screen";
        EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(f));
        auto* frame = qobject_cast<TFRM_WK_SS_SagyoIraiMainFrame*>(f);
        ASSERT_NE(frame, nullptr);
        opened_.clear();
        ExpectSlipLookup(frame);
        WalkList(HandleOf(frame, frame->StringGrid1), WorkSlipSteps(), csvDir_, round);
        // メール opened a draft in the mail program.
        EXPECT_TRUE(!opened_.filter("mailto:").isEmpty()) << "メール opened no mail draft";
    }

    void WalkBilling(int round) {
        ClickTab(w_->TabPanel_USN);
        auto* list = qobject_cast<TListFrame*>(OpenFromMenu("SpeedButton_USN_Seikyu", "FRM_WK_USN_SeikyuMainFrame"));
        ASSERT_NE(list, nullptr);
        ExpectNoSlipLookup(list);
        const int id = WalkList(HandleOf(list), InvoiceSteps(), csvDir_, round);
        if (id > 0) {
            auto* f = static_cast<TFRM_WK_USN_SeikyuMainFrame*>(list);
            WalkWorkPanel(f,
                          {7, "Seikyu_SpeedButton", "ComboBox_KEISHIKI_KBN", "ComboBox_YOSHIKI_KBN",
                           "SEI_PRINT_YMD_MaskEdit", "SEIKYU", "SEI_ID", "SEI", [f](int r) { return f->Ticked(r); },
                           [f] { return f->PanelOpen(); }},
                          id);
            WalkInvoiceChanges(static_cast<TFRM_WK_USN_SeikyuMainFrame*>(list), id);
        }
        // Expected receipts.
        if (auto* yotei = qobject_cast<TListFrame*>(OpenFromMenu("SpeedButton_USN_NyukinYotei", "FRM_WK_USN_NyukinYoteiFrame"))) {
            EXPECT_TRUE(yotei->HasData) << "no receipts are expected this month";
            RunPokes(yotei, {Press(nullptr, "CheckBox1"), Press(nullptr, "CheckBox1"), Csv(nullptr, "CSV_SpeedButton"),
                             Print(nullptr, "List_SpeedButton")});
        }
        // Receipt matching and entry.
        if (auto* keshi = qobject_cast<TListFrame*>(OpenFromMenu("SpeedButton_USN_NyukinMain", "FRM_WK_USN_NyukinKeshikomiFrame")))
            WalkReceipts(keshi, round);
        // The invoice list again from the tab: a new one (the receipt menu freed it).
        ClickTab(w_->TabPanel_Book);
        ClickTab(w_->TabPanel_USN);
        EXPECT_NE(WorkFrame("FRM_WK_USN_NyukinKeshikomiFrame"), nullptr) << "the tab did not bring the last frame back";
    }

    void WalkPayments(int round) {
        ClickTab(w_->TabPanel_SS);
        auto* list = qobject_cast<TFRM_WK_SS_ShiharaiMain_SupplierFrame*>(WorkFrame("FRM_WK_SS_ShiharaiMain_SupplierFrame"));
        ASSERT_NE(list, nullptr) << "the payment tab shows no payment list";
        EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(list));
        ExpectSlipLookup(list);
        const int id = WalkList(HandleOf(list), NoticeSteps(), csvDir_, round);
        if (id > 0)
            WalkWorkPanel(list,
                          {3, "Shiharai_SpeedButton", nullptr, "ComboBox_YOSHIKI_KBN_SHR", "SHR_PRINT_YMD_MaskEdit",
                           "SHIHARAI", "SHR_ID", "SHR", [list](int r) { return list->Ticked(r); },
                           [list] { return list->PanelOpen(); }},
                          id);
        // The transfer schedule.
        if (auto* yotei = qobject_cast<TListFrame*>(
                OpenFromMenu("SpeedButton_SS_Shiharai_Yotei", "FRM_WK_SS_ShiharaiYoteiFrame"))) {
            EXPECT_TRUE(yotei->HasData) << "no transfers are due this month";
            RunPokes(yotei, {Press(nullptr, "KensakuAdd_Btn"), Press(nullptr, "KensakuAdd_Btn"),
                             Csv(nullptr, "CSV_SpeedButton"), Print(nullptr, "List_SpeedButton")});
        }
    }

    void WalkSummaries() {
        ClickTab(w_->TabPanel_SUM);
        // The payment ranking and payments by goods stay hidden.
        for (const char* b : {"SpeedButton_SUM_ShiharaiRank", "SpeedButton_SUM_MeisaiSyukei"}) {
            auto* hidden = w_->Panel_Menu->findChild<QAbstractButton*>(b);
            ASSERT_NE(hidden, nullptr);
            EXPECT_FALSE(hidden->isVisible()) << b;
        }
        struct Screen {
            const char* button;
            const char* frame;
            std::vector<PokeStep> own;
        };
        const Screen screens[] = {
            {"SpeedButton_SUM_SeikyuRank", "FRM_WK_Sum_SeikyuRankFrame", {}},
            {"SpeedButton_SUM_GoodsRank", "FRM_WK_Sum_GoodsRankFrame",
             Steps({{Press(nullptr, "CheckBox_Group"), Press(nullptr, "CheckBox_Group"), Press(nullptr, "KensakuAdd_Btn"),
                     Do([](QWidget* f) { Choose(Find<QComboBox>(f, "KensakuItem1_ComboBox"), Find<QComboBox>(f, "KensakuItem1_ComboBox")->itemText(1)); })},
                    Both(nullptr, "KM_plButton"),
                    {Press(nullptr, "plButton2"),
                     Do([](QWidget* f) { Choose(Find<QComboBox>(f, "KensakuItem1_ComboBox"), Find<QComboBox>(f, "KensakuItem1_ComboBox")->itemText(2)); })},
                    Both(nullptr, "KM_plButton"),
                    {Press(nullptr, "plButton2"),
                     Do([](QWidget* f) {
                         auto* c = Find<QComboBox>(f, "KensakuItem1_ComboBox");
                         Choose(c, c->itemText(c->count() - 1));
                     })},
                    Both(nullptr, "KM_plButton"), {Press(nullptr, "plButton2"), Press(nullptr, "KensakuAdd_Btn")}})},
            {"SpeedButton_SUM_KikanSyukei", "FRM_WK_Sum_KikanSyukeiFrame", {}},
            {"SpeedButton_SUM_Graph01", "FRM_WK_Sum_GRAPH01Frame", {}},
        };
        for (const Screen& sc : screens) {
            SCOPED_TRACE(sc.frame);
            auto* f = qobject_cast<TSumFrame*>(OpenFromMenu(sc.button, sc.frame));
            ASSERT_NE(f, nullptr);
            WalkSummary(f, sc.own);
        }
    }

    void WalkHome(int round) {
        ClickTab(w_->TabPanel_Home);
        TWorkFrame* hub = WorkFrame("FRM_WK_Home_System_NEWFrame");
        ASSERT_NE(hub, nullptr) << "the home tab shows no system hub";
        EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(hub));
        const QString noNet = QStringLiteral("インターネットが利用できない状態のため実行できません。");

        // Company information, on its three pages.
        const FormSteps company = CompanySteps();
        const QString name = QStringLiteral("歩%1工務店").arg(round);
        Modal("自社情報", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton1"), "自社情報"); },
              [&](QWidget* f) { EditAndSave(f, company, name, true); });
        EXPECT_EQ(company.stored(0), name);
        Modal("請求書・支払書の基本設定", [&] { Click(Find<QAbstractButton>(hub, "SpeedButtonSeikyu")); },
              [&](QWidget* f) { CancelBothWays(f, company); });
        Modal("作業シートメール送信設定", [&] { Click(Find<QAbstractButton>(hub, "SpeedButtonMail")); },
              [](QWidget* f) { CloseByEscape(f); });
        Modal("会社の基本情報を登録", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton15")); },
              [](QWidget* f) { CloseByCloseBox(f); });
        EXPECT_EQ(company.stored(0), name);

        // Backup into a folder of the data copy, with the backup at exit set.
        const QString bkDir = csvDir_ + QStringLiteral("/backup%1").arg(round);
        QDir().mkpath(bkDir);
        Modal("バックアップ", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton3"), "バックアップ"); }, [&](QWidget* f) {
            RunPokes(f, {{nullptr, "CM_plButton", C}});
            Type(Find<QLineEdit>(f, "BI_BACKUP_PATH_Edit"), bkDir);
            // (The second round finds it ticked by the first.)
            auto* atExit = Find<QAbstractButton>(f, "CheckBox_BI_PG_FINISH_IKBN");
            EXPECT_EQ(atExit->isChecked(), round > 1);
            if (!atExit->isChecked()) Click(atExit);
            SaveKey(f);
        });
        EXPECT_EQ(Scalar("select first 1 BI_PG_FINISH_IKBN || ' ' || BI_BACKUP_PATH from BACKUP_INFO"), "1 " + bkDir);
        Modal("バックアップ", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton3"), "バックアップ"); }, [&](QWidget* f) {
            EXPECT_EQ(Find<QLineEdit>(f, "BI_BACKUP_PATH_Edit")->text(), bkDir);
            Modals("今すぐバックアップを実行", [&] { Click(Find<QAbstractButton>(f, "Backup_SpeedButton")); },
                   {Answer(QStringLiteral("よろしいですか"), QMessageBox::Yes),
                    Answer(QStringLiteral("バックアップが完了しました。"), QMessageBox::Ok)});
        });
        const QString backupFile = bkDir + "/Backup.FDB";
        EXPECT_TRUE(QFileInfo::exists(backupFile));
        // Leaving the dialog asks first.
        Modal("バックアップ (中止)", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton3")); }, [&](QWidget* f) {
            auto* cancel = Find<QAbstractButton>(f, "Cancel_SpeedButton");
            Box("中止 (いいえ)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止しますか"), QMessageBox::No);
            Box("中止 (はい)", [&] { Click(cancel, "中止"); }, QStringLiteral("中止しますか"), QMessageBox::Yes);
        });

        // A change after the backup, then the restore of the backup: the
        // change is gone and the program reconnects.
        Exec("update MASTER_CUST set CM_NAME = '復元前の名前' where CM_ID = 1");
        Modal("復元", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton4"), "復元"); }, [&](QWidget* f) {
            RunPokes(f, {{nullptr, "CM_plButton", C}});
            Type(Find<QLineEdit>(f, "BI_BACKUP_PATH_FILE_Edit"), backupFile);
            Modals("復元を実行", [&] { Click(Find<QAbstractButton>(f, "Restore_SpeedButton")); },
                   {Answer(QStringLiteral("データの復元を実行します。"), QMessageBox::Yes),
                    Answer(QStringLiteral("データの復元が完了しました。"), QMessageBox::Ok)});
        });
        WaitForModals("復元の反映", {Answer(QStringLiteral("復元データの反映が終了しました。"), QMessageBox::Ok)});
        test::RunUntil([this] { return UBRAData->UbraIBDatabase.connected() && w_->Panel2->isEnabled(); });
        EXPECT_NE(Scalar("select CM_NAME from MASTER_CUST where CM_ID = 1"), QStringLiteral("復元前の名前"));
        // The customer ledger opens under its own tab, with the ledger menu.
        test::RunUntil([this] { return w_->Panel_Menu_Book->isVisible(); });
        EXPECT_TRUE(w_->Panel_Menu_Book->isVisible());
        EXPECT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);

        // The home tab again (the restart freed the frames): lock clearing.
        ClickTab(w_->TabPanel_Book);
        ClickTab(w_->TabPanel_Home);
        hub = WorkFrame("FRM_WK_Home_System_NEWFrame");
        ASSERT_NE(hub, nullptr);
        Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Cust', '1', 'OTHER-PC')");
        auto* clear = Find<QAbstractButton>(hub, "SpeedButton27");
        Box("排他情報クリア (いいえ)", [&] { Click(clear, "排他情報クリア"); }, QStringLiteral("実行しますか"), QMessageBox::No);
        EXPECT_EQ(Count("select count(*) from HAITA where HAI_PC_NAME = 'OTHER-PC'"), 1);
        Modals("排他情報クリア", [&] { Click(clear, "排他情報クリア"); },
               {Answer(QStringLiteral("実行しますか"), QMessageBox::Yes), Answer(QStringLiteral("クリアしました。"), QMessageBox::Ok)});
        EXPECT_EQ(Count("select count(*) from HAITA where HAI_PC_NAME = 'OTHER-PC'"), 0);

        // The CSV import of two customers: the file dialog left, the file
        // typed, 次へ shows its rows, インポート stores them.
        const QString csv = csvDir_ + QStringLiteral("/import%1.csv").arg(round);
        test::WriteFile(csv, ToCp932(QStringLiteral("歩取込建設%1,ｱﾕﾐﾄﾘｺﾐ,末,100-0001,東京都千代田区,03-1,03-2,a@b.jp\r\n"
                                                    "歩取込工務店%1,ｱﾕﾐｺｳﾑﾃﾝ,15日,,,,,\r\n")
                                         .arg(round)));
        Modal("インポート", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton12"), "インポート"); }, [&](QWidget* f) {
            RunPokes(f, {{nullptr, "SpeedButton_File", C, true, "QFileDialog"}});
            Type(Find<QLineEdit>(f, "FileEdit"), csv);
            Modal("インポート 次へ", [&] { Click(Find<QAbstractButton>(f, "Save_SpeedButton"), "次へ"); },
                  [&](QWidget* sub) {
                      auto* g = Find<TStringGrid>(sub, "StringGrid1");
                      if (!g) return;
                      test::RunUntil([g] { return g->RowCount() >= 3; });
                      EXPECT_EQ(g->Cells(0, 1), QStringLiteral("歩取込建設%1").arg(round));
                      EXPECT_EQ(g->Cells(0, 2), QStringLiteral("歩取込工務店%1").arg(round));
                      Click(Find<QAbstractButton>(sub, "Save_SpeedButton"), "インポート");
                      WaitForModals("インポートの終了",
                                    {Answer(QStringLiteral("インポートは正常に終了しました。"), QMessageBox::Ok)});
                  });
        });
        EXPECT_EQ(Scalar(QStringLiteral("select list(CM_NAME || ':' || CM_SHIMEBI, ' ') from (select * from MASTER_CUST"
                                         " where CM_NAME in ('歩取込建設%1', '歩取込工務店%1') order by CM_ID)")
                             .arg(round)),
                  QStringLiteral("歩取込建設%1:99 歩取込工務店%1:15").arg(round));

        // Help and the tools: the help pages need the internet (out of reach here).
        for (const char* b : {"SpeedButton21", "SpeedButton9"})
            Box(b, [&] { Click(Find<QAbstractButton>(hub, b)); }, noNet, QMessageBox::Ok);
        RunPokes(hub, {{nullptr, "SpeedButton_about", T, true, "TAboutBox"},
                       {nullptr, "SpeedButton12", C, true, "TCSV_ImportDBForm"},
                       {nullptr, "SpeedButton24", C, true, "TNetWork_Setting2Form"},
                       {nullptr, "SpeedButton11", T, true, "QMessageBox"},
                       Press(nullptr, "SpeedButton14"), Press("SpeedButton7", "SpeedButton2"),
                       Press(nullptr, nullptr)});
        // The billing flow page's help pages, then its way to the billing tab.
        Box("請求書印刷までの流れ", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton2")); }, noNet, QMessageBox::Ok);
        Box("支払書印刷までの流れ", [&] { Click(Find<QAbstractButton>(hub, "SpeedButton36")); }, noNet, QMessageBox::Ok);
        Click(Find<QAbstractButton>(hub, "SpeedButton8"));
        Click(Find<QAbstractButton>(hub, "SpeedButton5"));
        Click(Find<QAbstractButton>(hub, "SpeedButton7"));
        Click(Find<QAbstractButton>(hub, "SpeedButtonSeikyuGamen"), "売上・請求画面");
        EXPECT_TRUE(w_->Panel_Menu_USN->isVisible());
        EXPECT_NE(WorkFrame("FRM_WK_USN_SeikyuMainFrame"), nullptr);

        // The side panel's buttons.
        Click(w_->SpeedButton_SI, "＋システム・環境・ネットワーク・ヘルプ");
        test::RunUntil([this] { return w_->Panel_R->width() >= 254; });
        RunPokes(w_, {{nullptr, "SpeedButton2", C, true, "TSystem_Info_Form"}});
        opened_.clear();
        RunPokes(w_, {{nullptr, "SpeedButton8", T, true, "QMessageBox"},
                      {nullptr, "SpeedButton9", C, true, "TCSV_ImportDBForm"},
                      {nullptr, "SpeedButton24", C, true, "TNetWork_Setting2Form"},
                      {nullptr, "SpeedButton21", T, true, "QMessageBox"},
                      {nullptr, "SpeedButton_about", T, true, "TAboutBox"}});
        Click(w_->SpeedButton3, "お問合せ");
        EXPECT_TRUE(opened_.value(0).startsWith("mailto:")) << "お問合せ opened no mail draft";
        Click(w_->SpeedButton_SI, "－システム・環境・ネットワーク・ヘルプ");
        test::RunUntil([this] { return w_->Panel_R->isHidden(); });
        EXPECT_TRUE(w_->Panel_R->isHidden());
    }

    ModalWatch watch_;
    // The browser and the mail program are outside the walk: the links they
    // would open are noted.
    QStringList opened_;
    ShellOpenHook prevShell_ = SetShellOpenHook([this](const QString& url) {
        opened_ << url;
        return true;
    });
    TA_QXR_MAINForm* w_ = nullptr;
    QString csvDir_;
};

TEST_F(WalkTest, Ledgers) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkLedgers(round);
        EndProgram();
    }
}

TEST_F(WalkTest, WorkRequests) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkWorkRequests(round);
        EndProgram();
    }
}

TEST_F(WalkTest, Billing) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkBilling(round);
        EndProgram();
    }
}

TEST_F(WalkTest, Payments) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkPayments(round);
        EndProgram();
    }
}

TEST_F(WalkTest, Summaries) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkSummaries();
        EndProgram();
    }
}

TEST_F(WalkTest, Home) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkHome(round);
        EndProgram();
    }
}

// Not a test: lists the controls of a screen and of the form its 開く opens
// (development aid): DOVRA_DUMP=menuButton:frameId.
TEST_F(WalkTest, DISABLED_Dump) {
    StartProgram();
    const QStringList spec = qEnvironmentVariable("DOVRA_DUMP").split(':');
    for (TTabPanel* t : {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI, w_->TabPanel_USN, w_->TabPanel_SS,
                         w_->TabPanel_SUM}) {
        ClickTab(t);
        if (spec.size() < 2) continue;
        auto* b = w_->Panel_Menu->findChild<QAbstractButton*>(spec[0]);
        if (!b || !b->isVisible()) continue;
        b->click();
        TWorkFrame* f = WorkFrame(spec[1]);
        printf("== %s\n", qPrintable(spec[1]));
        DumpControls(f);
        if (auto* l = qobject_cast<TListFrame*>(f)) {
            ClickRow(l->SStringGrid, 1);
            Modal("dump", [&] { l->Update_SpeedButton->click(); }, [&](QWidget* form) {
                printf("== form %s\n", qPrintable(Describe(form)));
                DumpControls(form);
                for (const QString& page : spec.value(2).split(',', Qt::SkipEmptyParts)) {
                    if (auto* pb = form->findChild<QAbstractButton*>(page)) pb->click();
                    QApplication::processEvents();
                    printf("== page %s\n", qPrintable(page));
                    DumpControls(form);
                }
                form->close();
            });
        }
        break;
    }
}

}  // namespace
}  // namespace dovra
