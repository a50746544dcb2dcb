// Menu frame of the ledgers tab ("台 帳"): customers, jobs, goods, workers.
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_BookFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_BookFrame(QWidget* owner = nullptr);

    TMenuButtonPanel *plButton_Book_Cust, *plButton_Book_Kouji, *plButton_Book_Goods,
        *plButton_Book_Supplier;
    QToolButton *SpeedButton_Book_Cust, *SpeedButton_Book_Kouji, *SpeedButton_Book_Goods,
        *SpeedButton_Book_Supplier;

    // Button colours: not pressed / pressed.
    static QColor NormalColor() { return QColor(206, 227, 208); }

public slots:
    void SpeedButton_Book_CustClick();
    void SpeedButton_Book_KoujiClick();
    void SpeedButton_Book_GoodsClick();
    void SpeedButton_Book_SupplierClick();

private:
    static const MenuTable<TFRM_Menu_BookFrame>& Table();
    void releaseSystemButton();
};

}  // namespace dovra
