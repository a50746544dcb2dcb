#include "shell/ScreenTable.h"

#include "shell/menus/FRM_WK_Home_System_NEWFrame.h"
#include "core/ui/ScreenRegistry.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"

#include <QToolButton>

namespace dovra {

namespace {

// A ledger list in the work area: mode "D", every row loaded.
template <class Frame>
WorkFrameEntry LedgerList(const char* id, void (Frame::*wheel)()) {
    WorkFrameEntry e{id, "BOOK", true};
    e.create = [wheel](QWidget* owner) -> TWorkFrame* {
        auto* f = new Frame(owner);
        (f->*wheel)();
        return f;
    };
    e.start = [](TWorkFrame* w) {
        auto* f = static_cast<Frame*>(w);
        f->FormFieldClear(QStringLiteral("D"));
        f->SpeedButton_ALL->click();
    };
    return e;
}

// A hub of buttons: made, then cleared.
template <class Frame>
WorkFrameEntry Hub(const char* id, const char* tab) {
    WorkFrameEntry e{id, tab, false};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new Frame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<Frame*>(w)->FormFieldClear(); };
    return e;
}

// A screen not built yet: it has its slot and its place in the navigation.
WorkFrameEntry NotBuilt(const char* id, const char* tab, bool closeBeforeFree = false) {
    return WorkFrameEntry{id, tab, closeBeforeFree};
}

}  // namespace

void RegisterProgramScreens() {
    RegisterScreens(
        {
            // "HOME": an open one goes on every FrameDown_WkArea call.
            Hub<TFRM_WK_Home_System_NEWFrame>("FRM_WK_Home_System_NEWFrame", "HOME"),
            NotBuilt("FRM_WK_Home_EnvironFrame", "HOME"),
            // "BOOK" (FRM_Close before freeing)
            LedgerList<TFRM_WK_Book_CustMainFrame>("FRM_WK_Book_CustMainFrame",
                                                   &TFRM_WK_Book_CustMainFrame::GrClassProc_Cust),
            LedgerList<TFRM_WK_Book_KoujiMainFrame>("FRM_WK_Book_KoujiMainFrame",
                                                    &TFRM_WK_Book_KoujiMainFrame::GrClassProc_Kouji),
            NotBuilt("FRM_WK_Book_GoodsMainFrame", "BOOK", true),
            NotBuilt("FRM_WK_Book_SupplierMainFrame", "BOOK", true),
            // "USN"
            NotBuilt("FRM_WK_USN_SeikyuMainFrame", "USN"),
            NotBuilt("FRM_WK_USN_NyukinYoteiFrame", "USN"),
            NotBuilt("FRM_WK_USN_NyukinKeshikomiFrame", "USN"),
            // "SS" (FRM_Close before freeing the payment list)
            NotBuilt("FRM_WK_SS_ShiharaiMain_SupplierFrame", "SS", true),
            NotBuilt("FRM_WK_SS_ShiharaiYoteiFrame", "SS"),
            // "IRAI" (FRM_Close before freeing)
            NotBuilt("FRM_WK_SS_SagyoIraiMainFrame", "IRAI", true),
            // "SUM"
            NotBuilt("FRM_WK_Sum_SeikyuRankFrame", "SUM"),
            NotBuilt("FRM_WK_Sum_GoodsRankFrame", "SUM"),
            NotBuilt("FRM_WK_Sum_GRAPH01Frame", "SUM"),
            NotBuilt("FRM_WK_Sum_ShiharaiRankFrame", "SUM"),
            NotBuilt("FRM_WK_Sum_MeisaiSyukeiFrame", "SUM"),
            NotBuilt("FRM_WK_Sum_KikanSyukeiFrame", "SUM"),
            // "INF"
            Hub<TFRM_WK_INF_MAINFrame>("FRM_WK_INF_MAINFrame", "INF"),
        },
        {
            {kPickerCust,
             [](QWidget* parent) -> QDialog* {
                 Master_Cust_KensakuForm = new TMaster_Cust_KensakuForm(parent);
                 return Master_Cust_KensakuForm;
             }},
            {kPickerKouji,
             [](QWidget* parent) -> QDialog* {
                 Master_Kouji_KensakuForm = new TMaster_Kouji_KensakuForm(parent);
                 return Master_Kouji_KensakuForm;
             }},
        });
}

}  // namespace dovra
