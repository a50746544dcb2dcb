// The goods list (">> 品 名 一 覧 <<"): the goods ledger in the main window's
// work area (mode "D") and the body of the goods picker (mode "K"). Beside
// the list stands the goods-group grid (row 1 "全て", then every group by its
// order); the search is by name, description or cost category. Its columns
// are declared in ledgers/GoodsList.h, its commands by the goods ledger's
// descriptor.
//
// The goods picker, TMaster_Goods_KensakuForm (made at start-up as the
// picker "Goods" of the screen table, see shell/ScreenTable.h kPickerGoods):
//
//   single pick:   auto* p = static_cast<TMaster_Goods_KensakuForm*>(Picker(kPickerGoods));
//                  p->Main("only", 1, customerId);       // modal
//                  if (Kensaku_GM_OK) ... dtMaster_Goods (the whole row) ...
//   multiple pick: TGoodsPickLists l;                    // core/UBRA_DataControl.h
//                  p->Main("dup", 2, jobId);
//                  if (Kensaku_GM_OK) ... the ticked rows, top to bottom, appended to l.ids, l.codes ...
//
// Price kinds: 0 none, 1 customer (MASTER_CUST_TANKA), 2 job
// (MASTER_KOUJI_TANKA), 3 worker (MASTER_SUPPLIER_TANKA); with 1-3 the
// picker shows the partner's price in "設定単価" and offers the filter
// "単価設定済み品名を表示". The picker lists only goods "取扱中".
#pragma once

#include "ledgers/GoodsList.h"
#include "ledgers/ui/TLedgerListFrame.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace dovra {

class TFRM_WK_Book_GoodsMainFrame : public TLedgerListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Book_GoodsMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_Book_GoodsMainFrame() override;

    // Prepares the instance: mode "D" or "K", pick kind "only" / "dup" (empty
    // in "D"), price kind 0-3 and the partner whose prices are shown.
    void FormFieldClear(const QString& pKbn, const QString& pOpn = {}, int pTankaKbn = 0, int pID = 0);
    bool DataReadSet_GMG();  // the group grid, keeping the selected group when it is still there
    bool DataReadSet_GM();   // the goods grid for the current conditions
    void FRM_StartSyori();   // group "全て", class mode, load
    void TankaSet();         // the partner's prices into "設定単価"
    bool DataReadSet(int, const QString&) override { return DataReadSet_GM(); }
    void LoadAll() override;
    void GrClassProc_Goods();  // the wheel procedures of both grids

    // ---- components of the goods list ----
    TStringGrid* GridGMG = nullptr;   // 0 group ID (hidden; the ID is also the row's item data), 1 name
    QToolButton* Grid_BitBtn = nullptr;
    QComboBox* Bunrui_ComboBox = nullptr;  // the category choice of the search item "分類"
    QCheckBox* CheckBox1 = nullptr;        // "単価設定済み品名を表示" (picker)
    QLabel* Name_Label = nullptr;

    // ---- state ----
    QString PickKind;  // "only", "dup", empty
    GoodsPriceKind PriceKind = GoodsPriceKind::None;
    int PartnerID = 0;
    bool GroupMode = false;  // the list shows the selected group (else every group by category)
    int SelectedGroupRow = 1;
    bool TickAllValue = true;  // what the next click on the tick title sets
    int Bunrui = 0;            // category chosen for "分類", 0 none

    // The group ID of a group-grid row (-1 for "全て").
    int GroupIdOfRow(int row) const;
    // Selects a group row as the user does (word emptied, group mode, load).
    void SelectGroupRow(int row);
    // Chooses a category of "分類" as the user does (the last item clears it).
    void ChooseBunrui(int index);
    // Ticks of the tick column.
    bool Ticked(int row) const;
    void SetTicked(int row, bool on);


    void KensakuWord_EditChange() override;
    void KensakuItem_ComboBoxChange() override;
    void GridTitleClick(int col) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void SetupColumns() override;
    int ReloadDelayMs() const override { return kListWordReloadMs; }
    bool SearchImeOpen() const override { return SearchIndex() != int(GoodsSearch::Bunrui); }
    void DoRef() override;
    void GridDoubleClick() override;
    bool TickRow(int row) override;
    QWidget* SearchWordBox() const override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    QString CellText(int col, int row) const override;

private:
    void ReloadKeepGroup();
    void ShowSearchControl();
    void ApplyModeWidths();
    void FitPriceColumns();
    bool groupSelecting_ = false;
    // The picker's name and description widths as set up (0: not the
    // picker), and the view width and other columns' widths they were last
    // fitted to.
    int nameDesign_ = 0;
    int tekiyouDesign_ = 0;
    int fittedRoom_ = -1;
    int fittedOthers_ = -1;
};

// The goods picker ("品名の検索"). See the head of this file for its use.
class TMaster_Goods_KensakuForm : public TListPickerDialog {
    Q_OBJECT
public:
    explicit TMaster_Goods_KensakuForm(QWidget* parent = nullptr);
    ~TMaster_Goods_KensakuForm() override;

    // Stores the pick kind ("only" / "dup"), price kind (0-3) and partner ID
    // and shows the picker modally.
    void Main(const QString& pOpn, int pTankaKbn, int pID);
    // The same without showing (tests show the picker themselves).
    void Prepare(const QString& pOpn, int pTankaKbn, int pID);

    TFRM_WK_Book_GoodsMainFrame* FRM_WK_Book_GoodsMainFrame_K = nullptr;

protected:
    TListFrame* CreateFrame() override;
    void StartFrame(TListFrame* frame) override;

private:
    QString opn_ = QStringLiteral("only");
    int tankaKbn_ = 0;
    int id_ = 0;
};

extern TMaster_Goods_KensakuForm* Master_Goods_KensakuForm;

}  // namespace dovra
