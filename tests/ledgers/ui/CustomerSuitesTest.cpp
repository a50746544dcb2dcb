// The customer ledger's list, commands and entry form through the shared
// suites of the list base and the entry-form base.
#include "ledgers/CustList.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "tests/core/ui/EntryFormSuite.h"
#include "tests/core/ui/ListFrameSuite.h"
#include "tests/support/CustFixture.h"

namespace dovra::test {
namespace {

void InsertCustomer(int id) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    tr.start();
    q.setSQL(QStringLiteral("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_SHIMEBI, CM_NYUKINYOTEIMM, "
                            "CM_NYUKINYOTEIDD, CM_TORIHIKIJOUKYOU_IKBN) values "
                            "(%1, '%1', '顧客%1', 'ｶﾅ', '99', '1', '10', 1)")
                 .arg(id)
                 .toStdString());
    q.execute();
    tr.commit();
}

struct CustListTraits {
    using Frame = TFRM_WK_Book_CustMainFrame;
    static constexpr const char* kTable = "MASTER_CUST";
    static constexpr const char* kKey = "CM_ID";
    static void InsertRows(int n) {
        for (int i = 1; i <= n; ++i) InsertCustomer(i);
    }
    static void InsertRow(int id) { InsertCustomer(id); }
    using Form = TMaster_Cust_InputForm;
    static int ShownRow(const Form* f) { return IdInName(f->CM_NAME_Edit); }
};

struct CustFormTraits {
    using Form = TMaster_Cust_InputForm;
    static void InsertRow(int id) { InsertCustomer(id); }
    static void Prepare(Form* f, const QString& mode, int id) { f->Prepare(mode, id); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Customer, ListFrameSuite, CustListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Customer, LedgerCommandSuite, CustListTraits);
INSTANTIATE_TYPED_TEST_SUITE_P(Customer, EntryFormSuite, CustFormTraits);

}  // namespace dovra::test
