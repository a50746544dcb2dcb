#include "billing/ui/SlipGridDots.h"

#include "billing/ui/SeikyuDialogs.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "platform/ui/StringGrid.h"

#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace dovra {

namespace {

QString NumCell(Currency c) { return QString::fromStdString(c.toString()); }

}  // namespace

// The goods picker of the screen table ("Goods").
bool TSlipGridDots::PickGoods(QWidget* owner, const QString& opn, int kind, int id, std::vector<TPickedGoods>& out) {
    auto* p = qobject_cast<TMaster_Goods_KensakuForm*>(Picker(QStringLiteral("Goods"), owner));
    if (!p) return false;
    if (opn == QLatin1String("dup")) {
        TGoodsPickLists l;
        Kensaku_GM_OK = false;
        p->Main(opn, kind, id);
        if (!Kensaku_GM_OK) return false;
        for (int i = 0; i < l.ids.size(); ++i)
            out.push_back(
                {SafeStrToInt(l.ids[i], 0), l.codes.value(i), l.names.value(i), l.tekiyou.value(i), l.tani.value(i)});
        return !out.empty();
    }
    Kensaku_GM_OK = false;
    p->Main(opn, kind, id);
    if (!Kensaku_GM_OK) return false;
    out.push_back({dtMaster_Goods.GM_ID, dtMaster_Goods.GM_CODE, dtMaster_Goods.GM_NAME, dtMaster_Goods.GM_TEKIYOU,
                   dtMaster_Goods.GM_TANI});
    return true;
}

Currency TSlipGridDots::TaxExclusivePrice(QWidget* owner, const Currency& typed) {
    return IncTaxCalGet(typed, owner);
}

QString TSlipGridDots::PrintPattern(QWidget* owner, int current, int paperKind) {
    QString ret;
    auto* dlg = new TWrite_PTNForm(owner);
    dlg->Get(current, paperKind, ret);
    return ret;
}

TSlipGridDots::TSlipGridDots(QWidget* owner, TStringGrid* grid, Columns cols, int paperKind)
    : owner_(owner), grid_(grid), cols_(cols), paperKind_(paperKind) {
    button_ = new QToolButton(grid_->viewport());
    button_->setObjectName("Grid_BitBtn");
    button_->setText(QStringLiteral("･･･"));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    // The form's key filter presses it on Ctrl+Enter, after the cell is processed.
    grid_->SetCellButton(button_, TStringGrid::CellButtonKey::Form);
    QObject::connect(button_, &QToolButton::clicked, owner_, [this] { Click(); });
}

void TSlipGridDots::Place(bool readOnly, SlipDots how) {
    const int col = grid_->Col();
    const int row = grid_->Row();
    if (how == SlipDots::Hide || (how == SlipDots::Follow && button_->isHidden()) || readOnly || row < 1 || col < 0 ||
        (col != cols_.hinmei && col != cols_.tanka && col != cols_.ptn && col != cols_.job)) {
        if (!button_->isHidden()) {
            button_->hide();
            // The cell's text was drawn clear of the button.
            grid_->viewport()->update();
        }
        return;
    }
    const QRect rc = grid_->CellRect(col, row);
    const int h = rc.height();
    // At most half of a narrow cell (the print column), so that its value
    // stays readable beside the button.
    const int w = std::min(h + 6, std::max(16, rc.width() / 2));
    const QRect at(rc.right() - w, rc.top(), w, h);
    const bool moved = button_->isHidden() || button_->geometry() != at;
    button_->setGeometry(at);
    button_->show();
    button_->raise();
    // The cell's text is drawn clear of the button.
    if (moved) grid_->viewport()->update();
    button_->setToolTip(col == cols_.hinmei  ? QStringLiteral("品名を検索して設定します。")
                        : col == cols_.tanka ? QStringLiteral("入力した単価の税抜き金額を計算して設定します。")
                                             : QString());
}

void TSlipGridDots::Click() {
    const int col = grid_->Col();
    const int row = grid_->Row();
    if (row < 1 || col < 0) return;
    if (col == cols_.hinmei) {
        const bool several = grid_->Cells(cols_.hinmei, row).isEmpty() && row == grid_->RowCount() - 1;
        const QString opn = several ? QStringLiteral("dup") : QStringLiteral("only");
        int kind = 0, id = 0;
        if (GoodsArgs) GoodsArgs(kind, id);
        std::vector<TPickedGoods> goods;
        if (PickGoods(owner_, opn, kind, id, goods) && !goods.empty() && GoodsSet) GoodsSet(row, goods, several);
    } else if (col == cols_.tanka) {
        const Currency typed = SafeStrToCurr(grid_->Cells(cols_.tanka, row).remove(u','), Currency());
        const Currency got = TaxExclusivePrice(owner_, typed);
        if (got > Currency()) {
            grid_->SetCells(cols_.tanka, row, NumCell(got));
            if (CellChanged) CellChanged(cols_.tanka, row);
        }
    } else if (col == cols_.ptn) {
        const int current = SafeStrToInt(grid_->Cells(cols_.ptn, row), 1);
        grid_->SetCells(cols_.ptn, row, PrintPattern(owner_, current, paperKind_));
        if (CellChanged) CellChanged(cols_.ptn, row);
    } else if (col == cols_.job) {
        if (JobPick) JobPick();
    }
    grid_->setFocus();
}

}  // namespace dovra
