// The goods ledger's list, commands and entry form through the shared suites
// of the list base and the entry-form base.
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "tests/core/ui/EntryFormSuite.h"
#include "tests/core/ui/ListFrameSuite.h"

namespace dovra::test {
namespace {

void InsertGoods(int id) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    tr.start();
    q.setSQL(QStringLiteral("insert into MASTER_GOODS(GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TANKA, GM_HAIBAN_IKBN, "
                            "GM_BUNRUI_IKBN) values (%1, '%1', 0, '品名%1', %1, 1, 1)")
                 .arg(id)
                 .toStdString());
    q.execute();
    tr.commit();
}

struct GoodsListTraits {
    using Frame = TFRM_WK_Book_GoodsMainFrame;
    static constexpr const char* kTable = "MASTER_GOODS";
    static constexpr const char* kKey = "GM_ID";
    static void InsertRows(int n) {
        for (int i = 1; i <= n; ++i) InsertGoods(i);
    }
    static void InsertRow(int id) { InsertGoods(id); }
    using Form = TMaster_Goods_InputForm;
    static int ShownRow(const Form* f) { return IdInName(f->GM_NAME_Edit); }
};

struct GoodsFormTraits {
    using Form = TMaster_Goods_InputForm;
    static void InsertRow(int id) { InsertGoods(id); }
    static void Prepare(Form* f, const QString& mode, int id) { f->Prepare(mode, id); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Goods, ListFrameSuite, GoodsListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Goods, LedgerCommandSuite, GoodsListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Goods, EntryFormSuite, GoodsFormTraits);

}  // namespace dovra::test
