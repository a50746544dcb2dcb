// The floating "･･･" button of a slip grid and its three choices, shared by
// the sales slip form and the payment detail slip form: goods from the goods
// picker (item name column), a tax-exclusive price (unit price column) and
// the print pattern (print column). A form may add a job column whose button
// press it handles itself.
#pragma once

#include "core/ui/TSlipFormBase.h"
#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <vector>

class QToolButton;
class QWidget;

namespace dovra {

class TStringGrid;

// One goods item taken from the goods picker.
struct TPickedGoods {
    int id = 0;
    QString code, name, tekiyou, tani;
};

class TSlipGridDots {
public:
    struct Columns {
        int hinmei = -1, tanka = -1, ptn = -1, job = -1;
    };
    // The button floats on the grid's viewport; paperKind is handed to the
    // print-pattern dialog (1 invoice wording, 2 payment wording). The grid
    // hides it when the focus leaves the grid for another control.
    TSlipGridDots(QWidget* owner, TStringGrid* grid, Columns cols, int paperKind);

    QToolButton* Button() const { return button_; }
    // The button at the right edge of the current cell, as `how` asks
    // (SlipDots), when that cell is in one of the columns and the slip is
    // not read-only; hidden otherwise.
    void Place(bool readOnly, SlipDots how);
    // The button's press: the choice of the current column.
    void Click();

    // Filled by the form.
    std::function<void(int& kind, int& id)> GoodsArgs;  // price kind and partner of the goods picker
    std::function<void(int row, const std::vector<TPickedGoods>& goods, bool several)> GoodsSet;
    std::function<void(int col, int row)> CellChanged;  // after the price or the pattern was set
    std::function<void()> JobPick;

    // The three dialogs. Goods: "only" or "dup", price kind and partner ID;
    // false when nothing was taken.
    static bool PickGoods(QWidget* owner, const QString& opn, int kind, int id, std::vector<TPickedGoods>& out);
    static Currency TaxExclusivePrice(QWidget* owner, const Currency& typed);
    static QString PrintPattern(QWidget* owner, int current, int paperKind);

private:
    QWidget* owner_;
    TStringGrid* grid_;
    Columns cols_;
    int paperKind_;
    QToolButton* button_;
};

}  // namespace dovra
