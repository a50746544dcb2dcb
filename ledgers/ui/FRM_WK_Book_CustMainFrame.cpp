#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"

#include "core/TableDelete.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "ledgers/CustList.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/ui/Master_Cust_Input.h"

#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

TMaster_Cust_KensakuForm* Master_Cust_KensakuForm = nullptr;

namespace {

TListFrame::Options custOptions() {
    TListFrame::Options o;
    o.heading = QStringLiteral(">> 顧 客 一 覧 <<");
    o.searchItems = CustSearchItems();
    o.kanaIndex = true;
    o.dataHintD = QStringLiteral("ダブルクリックで台帳を編集します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.dataHintK = QStringLiteral("ダブルクリックで取り込みます。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.columns = CustListColumns();
    o.csvFileName = QStringLiteral("顧客一覧.csv");
    o.noDataCol = kCustColName;
    o.nameCol = kCustColName;
    o.mailCol = kCustColMail;
    return o;
}

LedgerDescriptor custLedger() {
    LedgerDescriptor d;
    d.lockProcess = kHAI_Cust;
    d.exists = CheckExsist_CM;
    d.read = DataGet_CM;
    d.remove = TableDelete_CM;
    d.openForm = [](QWidget* owner, const QString& mode, int id) {
        // The form frees itself once it has closed.
        Master_Cust_InputForm = new TMaster_Cust_InputForm(owner);
        Master_Cust_InputForm->Main(mode, id);
    };
    d.lastId = &LastID_CM;
    d.picked = &Kensaku_CM_OK;
    return d;
}

}  // namespace

TFRM_WK_Book_CustMainFrame::TFRM_WK_Book_CustMainFrame(QWidget* owner)
    : TLedgerListFrame(custOptions(), custLedger(), owner) {
    setObjectName("FRM_WK_Book_CustMainFrame");
    InstallHint(KensakuWord_Edit, QStringLiteral("入力した文字列で検索を行います。"));
    InstallHint(Insert_SpeedButton, QStringLiteral("顧客台帳の登録を行います。"));
    InstallHint(Update_SpeedButton, QStringLiteral("選択した台帳の閲覧・編集を行います。"));
    InstallHint(Delete_SpeedButton, QStringLiteral("選択した台帳の削除を行います。"));
    InstallHint(Copy_SpeedButton, QStringLiteral("選択した台帳のデータをもとに登録を行います。"));
    InstallHint(CSV_SpeedButton, QStringLiteral("表示中の一覧をＣＳＶファイルに変換します。"));
    InstallHint(Mail_SpeedButton, QStringLiteral("選択されたデータのメールアドレスでメーラーを起動します。"));
}

TFRM_WK_Book_CustMainFrame::~TFRM_WK_Book_CustMainFrame() = default;

bool TFRM_WK_Book_CustMainFrame::DataReadSet_CM(int pMode, const QString& pWord) {
    ClearGrid();
    int shown = 0;
    TFirstScreenful early(SStringGrid);
    const QList<QStringList> rows = CustListRows(pMode, pWord, CustSearch(SearchIndex()),
                                                 Keizoku_RadioButton->isChecked(),
                                                 [this, &shown, &early](const std::vector<QStringList>& first) {
                                                     FillGrid(first);
                                                     shown = int(first.size());
                                                     early.Offer(shown);
                                                 });
    FillGrid(rows, shown);
    return true;
}

// ---- picker -------------------------------------------------------------------------------

TMaster_Cust_KensakuForm::TMaster_Cust_KensakuForm(QWidget* parent)
    : TLedgerPickerDialog(
          [this](QWidget* owner) {
              FRM_WK_Book_CustMainFrame_K = new TFRM_WK_Book_CustMainFrame(owner);
              FRM_WK_Book_CustMainFrame_K->setObjectName("FRM_WK_Book_CustMainFrame_K");
              return FRM_WK_Book_CustMainFrame_K;
          },
          parent) {
    setObjectName("Master_Cust_KensakuForm");
    setWindowTitle(QStringLiteral("顧客台帳の検索"));
    resize(660, 640);
}

TMaster_Cust_KensakuForm::~TMaster_Cust_KensakuForm() {
    if (Master_Cust_KensakuForm == this) Master_Cust_KensakuForm = nullptr;
}

}  // namespace dovra
