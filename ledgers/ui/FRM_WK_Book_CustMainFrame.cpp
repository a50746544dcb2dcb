#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"

#include "core/Messages.h"
#include "core/TableDelete.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/A_QXR_MAIN.h"
#include "ledgers/CustList.h"
#include "ledgers/dtMaster_Cust.h"

#if __has_include("ledgers/ui/Master_Cust_Input.h")
#include "ledgers/ui/Master_Cust_Input.h"
#define DOVRA_HAS_CUST_INPUT 1
#endif

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

TMaster_Cust_KensakuForm* Master_Cust_KensakuForm = nullptr;

namespace {

const QString kVanished = QStringLiteral("選択したデータは他のユーザーによって削除されました。");

TLedgerListFrame::Options custOptions() {
    TLedgerListFrame::Options o;
    o.heading = QStringLiteral(">> 顧 客 一 覧 <<");
    o.searchItems = {kCustSearchName, kCustSearchTel, kCustSearchCode};
    o.kanaIndex = true;
    o.dataHintD = QStringLiteral("ダブルクリックで台帳を編集します。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    o.dataHintK = QStringLiteral("ダブルクリックで取り込みます。　　 右クリックでマウスカーソル位置の列幅を調整します。");
    return o;
}

TFRM_WK_Book_CustMainFrame::InputFormOpener& inputFormOpener() {
    static TFRM_WK_Book_CustMainFrame::InputFormOpener opener;
    return opener;
}

}  // namespace

TFRM_WK_Book_CustMainFrame::InputFormOpener TFRM_WK_Book_CustMainFrame::SetInputFormOpener(InputFormOpener opener) {
    InputFormOpener prev = inputFormOpener();
    inputFormOpener() = std::move(opener);
    return prev;
}

TFRM_WK_Book_CustMainFrame::TFRM_WK_Book_CustMainFrame(QWidget* owner) : TLedgerListFrame(custOptions(), owner) {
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

void TFRM_WK_Book_CustMainFrame::FormFieldClear(const QString& pKbn) {
    Kensaku_CM_OK = false;
    FormFieldClearBase(pKbn);
}

void TFRM_WK_Book_CustMainFrame::FRM_Close() { TLedgerListFrame::FRM_Close(); }

void TFRM_WK_Book_CustMainFrame::SetupColumns() {
    static const char* const titles[kCustColCount] = {"ID",  "コード", "顧客名",         "カナ名",   "締日",
                                                      "郵便番号", "住所",   "TEL", "FAX", "メールアドレス",
                                                      "担当者名", "入金予定日"};
    static const int widthD[kCustColCount] = {0, 50, 400, 0, 70, 0, 0, 130, 130, 200, 200, 100};
    static const int widthK[kCustColCount] = {0, 50, 400, 0, 0, 0, 0, 130, 0, 0, 0, 0};
    const bool picker = SaveDK == QLatin1String("K");
    SStringGrid->SetColCount(kCustColCount);
    SStringGrid->SetFixedRows(1);
    SStringGrid->SetFixedCols(0);
    for (int c = 0; c < kCustColCount; ++c) {
        SStringGrid->SetCells(c, 0, QString::fromUtf8(titles[c]));
        SStringGrid->SetColWidths(c, picker ? widthK[c] : widthD[c]);
    }
}

Qt::Alignment TFRM_WK_Book_CustMainFrame::ColAlign(int col) const {
    return (col == 4 || col == 7 || col == 8 || col == 11) ? Qt::AlignHCenter : Qt::AlignLeft;
}

bool TFRM_WK_Book_CustMainFrame::DataReadSet_CM(int pMode, const QString& pWord) {
    ClearGrid();
    FillGrid(CustListRows(pMode, pWord, KensakuItem_ComboBox->currentText(), Keizoku_RadioButton->isChecked()));
    return true;
}

// ---- commands -------------------------------------------------------------------------

void TFRM_WK_Book_CustMainFrame::openInputForm(const QString& mode, int id) {
    if (inputFormOpener()) {
        inputFormOpener()(this, mode, id);
        return;
    }
#ifdef DOVRA_HAS_CUST_INPUT
    // The form frees itself when it closes (its modal run ends with the
    // deletion); only a form still alive here is freed.
    QPointer<TMaster_Cust_InputForm> form = new TMaster_Cust_InputForm(this);
    Master_Cust_InputForm = form;
    form->Main(mode, id);
    delete form.data();
#endif
}

bool TFRM_WK_Book_CustMainFrame::stillExists(int id) {
    if (CheckExsist_CM(id)) return true;
    ShowMsgBox(kVanished);
    ReloadCurrent();
    return false;
}

void TFRM_WK_Book_CustMainFrame::DoInsert() {
    LastID_CM = 0;
    openInputForm(QStringLiteral("I"), 0);
    SpeedButton_ALL->click();
    if (!SelectRowByID(LastID_CM)) KensakuWord_Edit->setFocus();
}

void TFRM_WK_Book_CustMainFrame::DoUpdate() {
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    openInputForm(QStringLiteral("R"), id);
    ReloadCurrent();
    SelectRowByID(id);
}

void TFRM_WK_Book_CustMainFrame::DoCopy() {
    LastID_CM = 0;
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    const int rowBefore = SStringGrid->Row();
    openInputForm(QStringLiteral("C"), id);
    SpeedButton_ALL->click();
    if (!SelectRowByID(LastID_CM) && rowBefore < SStringGrid->RowCount()) {
        SStringGrid->SetRow(rowBefore);
        GridFocused = true;
        SStringGrid->setFocus();
    }
}

void TFRM_WK_Book_CustMainFrame::DoDelete() {
    if (SaveDK != QLatin1String("D")) return;
    const int id = CurrentID();
    if (id == 0) return;
    const QString name = SStringGrid->Cells(kCustColName, SStringGrid->Row());
    if (!AskYesNo(QStringLiteral("「") + name + QStringLiteral("」") + QStringLiteral("を削除しますか？"))) return;
    QString holder;
    if (HAITA_GetHolder(kHAI_Cust, QString::number(id), holder)) {
        ShowMsgBox(HAITA_MsgDelete(holder));
        return;
    }
    QString msg;
    if (TableDelete_CM(id, msg)) ReloadCurrent();
    else ShowMsgBox(msg);
}

void TFRM_WK_Book_CustMainFrame::DoRef() {
    if (SaveDK != QLatin1String("K")) return;
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    if (!DataGet_CM(id)) return;
    Kensaku_CM_OK = true;
    if (auto* dlg = qobject_cast<QDialog*>(window())) dlg->accept();
}

// ---- picker -------------------------------------------------------------------------------

TMaster_Cust_KensakuForm::TMaster_Cust_KensakuForm(QWidget* parent) : TLedgerPickerDialog(parent) {
    setObjectName("Master_Cust_KensakuForm");
    setWindowTitle(QStringLiteral("顧客台帳の検索"));
    setModal(true);
    resize(660, 640);
}

TMaster_Cust_KensakuForm::~TMaster_Cust_KensakuForm() {
    if (Master_Cust_KensakuForm == this) Master_Cust_KensakuForm = nullptr;
}

TLedgerListFrame* TMaster_Cust_KensakuForm::CreateFrame() {
    FRM_WK_Book_CustMainFrame_K = new TFRM_WK_Book_CustMainFrame(this);
    FRM_WK_Book_CustMainFrame_K->setObjectName("FRM_WK_Book_CustMainFrame_K");
    return FRM_WK_Book_CustMainFrame_K;
}

void TMaster_Cust_KensakuForm::StartFrame(TLedgerListFrame*) {
    FRM_WK_Book_CustMainFrame_K->FormFieldClear(QStringLiteral("K"));
    FRM_WK_Book_CustMainFrame_K->SpeedButton_ALL->click();
}

}  // namespace dovra
