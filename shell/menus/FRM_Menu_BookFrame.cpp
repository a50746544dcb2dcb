#include "shell/menus/FRM_Menu_BookFrame.h"

#include "shell/A_QXR_MAIN.h"

#include "core/ui/ShellPort.h"

#include <QToolButton>

namespace dovra {

namespace {

// The buttons of the ledger menu, left to right: what each one opens.
struct BookButton {
    TMenuButtonPanel* TFRM_Menu_BookFrame::*panel;
    QToolButton* TFRM_Menu_BookFrame::*button;
    const char* panelName;
    const char* buttonName;
    const char* caption;
    int left;
    const char* hint;
    const char* workFrame;  // id in the screen table
};

const BookButton kBookButtons[] = {
    {&TFRM_Menu_BookFrame::plButton_Book_Cust, &TFRM_Menu_BookFrame::SpeedButton_Book_Cust, "plButton_Book_Cust",
     "SpeedButton_Book_Cust", "顧 客", 55,
     "顧客情報や顧客別の単価を登録します。顧客別の請求状況をみることができます。", "FRM_WK_Book_CustMainFrame"},
    {&TFRM_Menu_BookFrame::plButton_Book_Kouji, &TFRM_Menu_BookFrame::SpeedButton_Book_Kouji, "plButton_Book_Kouji",
     "SpeedButton_Book_Kouji", "工 事", 185,
     "工事情報や工事別の見積金額、契約金額、単価を登録します。工事別の請求状況をみることができます。",
     "FRM_WK_Book_KoujiMainFrame"},
    {&TFRM_Menu_BookFrame::plButton_Book_Goods, &TFRM_Menu_BookFrame::SpeedButton_Book_Goods, "plButton_Book_Goods",
     "SpeedButton_Book_Goods", "品 名", 315,
     "品名情報として商品内容や作業内容を登録します。品名毎に売上状況をみることができます。",
     "FRM_WK_Book_GoodsMainFrame"},
    {&TFRM_Menu_BookFrame::plButton_Book_Supplier, &TFRM_Menu_BookFrame::SpeedButton_Book_Supplier,
     "plButton_Book_Supplier", "SpeedButton_Book_Supplier", "作 業 者", 445, "作業者情報や作業者別の単価を登録します。",
     "FRM_WK_Book_SupplierMainFrame"},
};

}  // namespace

TFRM_Menu_BookFrame::TFRM_Menu_BookFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_BookFrame");
    setBackgroundEnd(NormalColor());
    for (const BookButton& d : kBookButtons) {
        TMenuButtonPanel* p = addButton(d.panelName, d.buttonName, QString::fromUtf8(d.caption), d.left);
        p->setColor(NormalColor());
        this->*d.panel = p;
        this->*d.button = p->button();
        connect(p->button(), &QToolButton::clicked, this, [this, &d] { open(this->*d.panel, d.workFrame); });
        ShellInstallStatusHint(p->button(), QString::fromUtf8(d.hint));
    }
}

void TFRM_Menu_BookFrame::SelectButton(TMenuButtonPanel* pressed) {
    TMenuFrame::SelectButton({plButton_Book_Cust, plButton_Book_Kouji, plButton_Book_Goods,
                              plButton_Book_Supplier},
                             pressed, NormalColor(), MenuPressedColor());
    if (A_QXR_MAINForm) {
        A_QXR_MAINForm->plButton_SI->setFramed(false);
        A_QXR_MAINForm->plButton_SI->setGradientEnd(NormalColor());
    }
}

// Each button: highlight; when its frame exists nothing more; otherwise the
// ledger frame in the work area goes (FrameDown_WkArea "BOOK") and the
// button's list frame is created and started as the screen table
// (shell/ScreenTable.cpp) says.
void TFRM_Menu_BookFrame::open(TMenuButtonPanel* pressed, const char* workFrame) {
    SelectButton(pressed);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("BOOK", workFrame, this);
}

void TFRM_Menu_BookFrame::SpeedButton_Book_CustClick() { SpeedButton_Book_Cust->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_KoujiClick() { SpeedButton_Book_Kouji->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_GoodsClick() { SpeedButton_Book_Goods->click(); }
void TFRM_Menu_BookFrame::SpeedButton_Book_SupplierClick() { SpeedButton_Book_Supplier->click(); }

}  // namespace dovra
