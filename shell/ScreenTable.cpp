#include "shell/ScreenTable.h"

#include "billing/ui/NyukinFrames.h"

#include "shell/menus/FRM_WK_Home_System_NEWFrame.h"
#include "core/ui/ScreenRegistry.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "summaries/ui/SumFrames.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"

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

// The worker ledger: mode "D", the group list, every active worker.
WorkFrameEntry SupplierLedger() {
    WorkFrameEntry e{"FRM_WK_Book_SupplierMainFrame", "BOOK", true};
    e.create = [](QWidget* owner) -> TWorkFrame* {
        auto* f = new TFRM_WK_Book_SupplierMainFrame(owner);
        f->GrClassProc1_SUP();
        f->GrClassProc2_SUP();
        return f;
    };
    e.start = [](TWorkFrame* w) {
        auto* f = static_cast<TFRM_WK_Book_SupplierMainFrame*>(w);
        f->FormFieldClear(QStringLiteral("D"), QString());
        f->DataReadSet_SMG();
        f->SpeedButton_ALL->click();
    };
    return e;
}

// The goods ledger in the work area: mode "D", the groups and every goods item "取扱中".
WorkFrameEntry GoodsList() {
    WorkFrameEntry e{"FRM_WK_Book_GoodsMainFrame", "BOOK", true};
    e.create = [](QWidget* owner) -> TWorkFrame* {
        auto* f = new TFRM_WK_Book_GoodsMainFrame(owner);
        f->GrClassProc_Goods();
        return f;
    };
    e.start = [](TWorkFrame* w) {
        auto* f = static_cast<TFRM_WK_Book_GoodsMainFrame*>(w);
        f->FormFieldClear(QStringLiteral("D"));
        f->LoadAll();
    };
    return e;
}

// The invoice list: initialised and loaded with this month.
WorkFrameEntry InvoiceList() {
    WorkFrameEntry e{"FRM_WK_USN_SeikyuMainFrame", "USN", false};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new TFRM_WK_USN_SeikyuMainFrame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<TFRM_WK_USN_SeikyuMainFrame*>(w)->FormFieldClear(); };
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

// A summary frame: made, then initialised and loaded.
WorkFrameEntry Summary(const char* id, std::function<TSumFrame*(QWidget*)> make) {
    WorkFrameEntry e{id, "SUM", false};
    e.create = [make](QWidget* owner) -> TWorkFrame* { return make(owner); };
    e.start = [](TWorkFrame* w) { static_cast<TSumFrame*>(w)->FormFieldClear(); };
    return e;
}

// A receipts list of the billing tab: made, then initialised and loaded.
template <class Frame>
WorkFrameEntry NyukinList(const char* id) {
    WorkFrameEntry e{id, "USN", false};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new Frame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<Frame*>(w)->FormFieldClear(); };
    return e;
}

// The work requests: made, then today's slips.
WorkFrameEntry SagyoIrai() {
    WorkFrameEntry e{"FRM_WK_SS_SagyoIraiMainFrame", "IRAI", true};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new TFRM_WK_SS_SagyoIraiMainFrame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<TFRM_WK_SS_SagyoIraiMainFrame*>(w)->FormFieldClear(); };
    return e;
}

// The payment list: made, then set up and loaded (FRM_Close before freeing).
WorkFrameEntry PaymentList() {
    WorkFrameEntry e{"FRM_WK_SS_ShiharaiMain_SupplierFrame", "SS", true};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new TFRM_WK_SS_ShiharaiMain_SupplierFrame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<TFRM_WK_SS_ShiharaiMain_SupplierFrame*>(w)->FormFieldClear(); };
    return e;
}

// The transfer schedule: made, then set up and loaded.
WorkFrameEntry TransferSchedule() {
    WorkFrameEntry e{"FRM_WK_SS_ShiharaiYoteiFrame", "SS", false};
    e.create = [](QWidget* owner) -> TWorkFrame* { return new TFRM_WK_SS_ShiharaiYoteiFrame(owner); };
    e.start = [](TWorkFrame* w) { static_cast<TFRM_WK_SS_ShiharaiYoteiFrame*>(w)->FormFieldClear(); };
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
            GoodsList(),
            SupplierLedger(),
            // "USN"
            InvoiceList(),
            NyukinList<TFRM_WK_USN_NyukinYoteiFrame>("FRM_WK_USN_NyukinYoteiFrame"),
            NyukinList<TFRM_WK_USN_NyukinKeshikomiFrame>("FRM_WK_USN_NyukinKeshikomiFrame"),
            // "SS" (FRM_Close before freeing the payment list)
            PaymentList(),
            TransferSchedule(),
            // "IRAI" (FRM_Close before freeing)
            SagyoIrai(),
            // "SUM"
            Summary("FRM_WK_Sum_SeikyuRankFrame",
                    [](QWidget* o) { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu, o); }),
            Summary("FRM_WK_Sum_GoodsRankFrame",
                    [](QWidget* o) { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales, o); }),
            Summary("FRM_WK_Sum_GRAPH01Frame", [](QWidget* o) { return new TFRM_WK_Sum_GRAPH01Frame(o); }),
            Summary("FRM_WK_Sum_ShiharaiRankFrame",
                    [](QWidget* o) { return new TFRM_WK_Sum_RankFrame(SumRankKind::Shiharai, o); }),
            Summary("FRM_WK_Sum_MeisaiSyukeiFrame",
                    [](QWidget* o) { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Payments, o); }),
            Summary("FRM_WK_Sum_KikanSyukeiFrame", [](QWidget* o) { return new TFRM_WK_Sum_KikanSyukeiFrame(o); }),
            // "INF"
            Hub<TFRM_WK_INF_MAINFrame>("FRM_WK_INF_MAINFrame", "INF"),
        },
        {
            {kPickerCust,
             [](QWidget* parent) -> QDialog* {
                 Master_Cust_KensakuForm = new TMaster_Cust_KensakuForm(parent);
                 return Master_Cust_KensakuForm;
             }},
            {kPickerSupplier,
             [](QWidget* parent) -> QDialog* {
                 Master_Supplier_KensakuForm = new TMaster_Supplier_KensakuForm(parent);
                 return Master_Supplier_KensakuForm;
             }},
            {kPickerGoods,
             [](QWidget* parent) -> QDialog* {
                 Master_Goods_KensakuForm = new TMaster_Goods_KensakuForm(parent);
                 return Master_Goods_KensakuForm;
             }},
            {kPickerKouji,
             [](QWidget* parent) -> QDialog* {
                 Master_Kouji_KensakuForm = new TMaster_Kouji_KensakuForm(parent);
                 return Master_Kouji_KensakuForm;
             }},
        });
}

}  // namespace dovra
