#include "shell/menus/FRM_Menu_BookFrame.h"

#include "shell/A_QXR_MAIN.h"
#include "shell/menus/MenuTable.h"

#include <QToolButton>

namespace dovra {

// The buttons of the ledger menu, left to right: what each one opens. A
// click highlights the button; when its frame exists nothing more;
// otherwise the ledger frame in the work area goes (FrameDown_WkArea
// "BOOK") and the button's list frame is created and started as the screen
// table (shell/ScreenTable.cpp) says.
const MenuTable<TFRM_Menu_BookFrame>& TFRM_Menu_BookFrame::Table() {
    using B = TFRM_Menu_BookFrame;
    static const MenuButton<B> kBookButtons[] = {
        {&B::plButton_Book_Cust, &B::SpeedButton_Book_Cust, "plButton_Book_Cust", "SpeedButton_Book_Cust", "顧 客",
         55, "顧客情報や顧客別の単価を登録します。顧客別の請求状況をみることができます。",
         "FRM_WK_Book_CustMainFrame"},
        {&B::plButton_Book_Kouji, &B::SpeedButton_Book_Kouji, "plButton_Book_Kouji", "SpeedButton_Book_Kouji",
         "工 事", 185, "工事情報や工事別の見積金額、契約金額、単価を登録します。工事別の請求状況をみることができます。",
         "FRM_WK_Book_KoujiMainFrame"},
        {&B::plButton_Book_Goods, &B::SpeedButton_Book_Goods, "plButton_Book_Goods", "SpeedButton_Book_Goods",
         "品 名", 315, "品名情報として商品内容や作業内容を登録します。品名毎に売上状況をみることができます。",
         "FRM_WK_Book_GoodsMainFrame"},
        {&B::plButton_Book_Supplier, &B::SpeedButton_Book_Supplier, "plButton_Book_Supplier",
         "SpeedButton_Book_Supplier", "作 業 者", 445, "作業者情報や作業者別の単価を登録します。",
         "FRM_WK_Book_SupplierMainFrame"},
    };
    static const MenuTable<B> table{.tab = "BOOK",
                                    .normal = NormalColor(),
                                    .pressed = MenuPressedColor(),
                                    .buttons = kBookButtons,
                                    .afterSelect = &B::releaseSystemButton};
    return table;
}

TFRM_Menu_BookFrame::TFRM_Menu_BookFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_BookFrame");
    setBackgroundEnd(NormalColor());
    Table().build(this);
}

// The system button of the main window loses its highlight with every ledger button.
void TFRM_Menu_BookFrame::releaseSystemButton() {
    if (A_QXR_MAINForm) {
        A_QXR_MAINForm->plButton_SI->setFramed(false);
        A_QXR_MAINForm->plButton_SI->setGradientEnd(NormalColor());
    }
}

void TFRM_Menu_BookFrame::SpeedButton_Book_CustClick() { SpeedButton_Book_Cust->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_KoujiClick() { SpeedButton_Book_Kouji->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_GoodsClick() { SpeedButton_Book_Goods->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_SupplierClick() { SpeedButton_Book_Supplier->click(); }

}  // namespace dovra
