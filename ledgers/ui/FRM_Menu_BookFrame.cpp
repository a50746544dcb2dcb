#include "ledgers/ui/FRM_Menu_BookFrame.h"

#include "core/ui/A_QXR_MAIN.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"

#include <QToolButton>

namespace dovra {

TFRM_Menu_BookFrame::TFRM_Menu_BookFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_BookFrame");
    setBackgroundEnd(NormalColor());
    plButton_Book_Cust = addButton("plButton_Book_Cust", "SpeedButton_Book_Cust", "顧 客", 55);
    plButton_Book_Kouji = addButton("plButton_Book_Kouji", "SpeedButton_Book_Kouji", "工 事", 185);
    plButton_Book_Goods = addButton("plButton_Book_Goods", "SpeedButton_Book_Goods", "品 名", 315);
    plButton_Book_Supplier =
        addButton("plButton_Book_Supplier", "SpeedButton_Book_Supplier", "作 業 者", 445);
    SpeedButton_Book_Cust = plButton_Book_Cust->button();
    SpeedButton_Book_Kouji = plButton_Book_Kouji->button();
    SpeedButton_Book_Goods = plButton_Book_Goods->button();
    SpeedButton_Book_Supplier = plButton_Book_Supplier->button();
    for (TMenuButtonPanel* b : {plButton_Book_Cust, plButton_Book_Kouji, plButton_Book_Goods,
                                plButton_Book_Supplier})
        b->setColor(NormalColor());

    connect(SpeedButton_Book_Cust, &QToolButton::clicked, this,
            &TFRM_Menu_BookFrame::SpeedButton_Book_CustClick);
    connect(SpeedButton_Book_Kouji, &QToolButton::clicked, this,
            &TFRM_Menu_BookFrame::SpeedButton_Book_KoujiClick);
    connect(SpeedButton_Book_Goods, &QToolButton::clicked, this,
            &TFRM_Menu_BookFrame::SpeedButton_Book_GoodsClick);
    connect(SpeedButton_Book_Supplier, &QToolButton::clicked, this,
            &TFRM_Menu_BookFrame::SpeedButton_Book_SupplierClick);

    if (A_QXR_MAINForm) {
        A_QXR_MAINForm->InstallStatusHint(
            SpeedButton_Book_Cust,
            "顧客情報や顧客別の単価を登録します。顧客別の請求状況をみることができます。");
        A_QXR_MAINForm->InstallStatusHint(
            SpeedButton_Book_Kouji,
            "工事情報や工事別の見積金額、契約金額、単価を登録します。工事別の請求状況をみることができます。");
        A_QXR_MAINForm->InstallStatusHint(
            SpeedButton_Book_Goods,
            "品名情報として商品内容や作業内容を登録します。品名毎に売上状況をみることができます。");
        A_QXR_MAINForm->InstallStatusHint(SpeedButton_Book_Supplier,
                                          "作業者情報や作業者別の単価を登録します。");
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
// button's list frame is created and started. The list frames plug their
// creation into the OpenWorkFrame calls below.
void TFRM_Menu_BookFrame::SpeedButton_Book_CustClick() {
    SelectButton(plButton_Book_Cust);
    if (!A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame(
        "BOOK", FRM_WK_Book_CustMainFrame,
        [this]() -> TWorkFrame* {
            auto* f = new TFRM_WK_Book_CustMainFrame(this);
            f->GrClassProc_Cust();
            return f;
        },
        [](TWorkFrame* w) {
            auto* f = static_cast<TFRM_WK_Book_CustMainFrame*>(w);
            f->FormFieldClear(QStringLiteral("D"));
            f->SpeedButton_ALL->click();
        });
}

void TFRM_Menu_BookFrame::SpeedButton_Book_KoujiClick() {
    SelectButton(plButton_Book_Kouji);
    if (!A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame("BOOK", FRM_WK_Book_KoujiMainFrame, {});
}

void TFRM_Menu_BookFrame::SpeedButton_Book_GoodsClick() {
    SelectButton(plButton_Book_Goods);
    if (!A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame("BOOK", FRM_WK_Book_GoodsMainFrame, {});
}

void TFRM_Menu_BookFrame::SpeedButton_Book_SupplierClick() {
    SelectButton(plButton_Book_Supplier);
    if (!A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame("BOOK", FRM_WK_Book_SupplierMainFrame, {});
}

}  // namespace dovra
