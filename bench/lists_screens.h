// The screens of bench_lists: each list's frame made once, its conditions
// set, then timed reloading: until the grid first paints data rows (first
// screenful) and until the whole result is in the grid and painted.
#pragma once

#include "billing/Nyukin.h"
#include "billing/SeikyuList.h"
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "billing/ui/NyukinFrames.h"
#include "bench/support/Timing.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "payments/ShiharaiList.h"
#include "payments/ui/FRM_WK_SS_SagyoIraiMainFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "payments/ui/Sagyo_IraiMain_History.h"
#include "platform/ui/StringGrid.h"
#include "summaries/SumCommon.h"
#include "summaries/ui/SumFrames.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <memory>

namespace dovra {

struct Screen {
    std::shared_ptr<QWidget> widget;
    TStringGrid* grid = nullptr;
    std::function<void()> reload;  // what the user's reload does, synchronously
};

struct ScreenCase {
    std::function<Screen()> make;
    std::function<void(Screen&)> run;  // set: the case has a screen
};

struct ScreenTimes {
    double first = -1, full = -1, fullCpu = -1;
    int rows = 0;
};

// Records when the grid's viewport first paints while armed.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(TStringGrid* g) : grid_(g) { g->viewport()->installEventFilter(this); }
    void Arm(const QElapsedTimer* clock) {
        clock_ = clock;
        at_ = -1;
    }
    double At() const { return at_; }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && clock_ && at_ < 0 && grid_->RowCount() > 1) at_ = clock_->nsecsElapsed() / 1e6;
        return false;
    }

private:
    TStringGrid* grid_;
    const QElapsedTimer* clock_ = nullptr;
    double at_ = -1;
};

// With `shots` (a folder), the screen after its runs is saved there as
// NAME-top.png, NAME-page3.png (three pages down) and NAME-end.png, to
// compare the pictures of two builds.
inline void SaveShots(Screen& s, const QString& shots, const QString& name) {
    QApplication::processEvents();
    s.widget->grab().save(shots + "/" + name + "-top.png");
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, {});
        QApplication::sendEvent(s.grid, &down);
    }
    QApplication::processEvents();
    s.widget->grab().save(shots + "/" + name + "-page3.png");
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(s.grid, &end);
    QApplication::processEvents();
    s.widget->grab().save(shots + "/" + name + "-end.png");
}

// With DOVRA_BENCH_PAINTS=N in the environment, the screen after its runs is
// painted N times more, as it stands: the viewport's repaint() (the cells,
// and whatever else in the window waits to be drawn) and the grid widget's
// repaint() (its frame, title row and scroll bars), each timed; the medians
// go to stderr.
inline ScreenTimes TimeScreen(const ScreenCase& c, int runs, const QString& shots = {}, const QString& name = {}) {
    Screen s = c.make();
    s.widget->resize(1400, 800);
    s.widget->show();
    QApplication::processEvents();
    c.run(s);  // warm
    QApplication::processEvents();
    FirstPaint watch(s.grid);
    std::vector<double> first, full, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = bench::ProcessCpuMs();
        t.start();
        watch.Arm(&t);
        c.run(s);
        s.grid->viewport()->repaint();  // what the event loop paints next
        full.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(bench::ProcessCpuMs() - c0);
        first.push_back(watch.At() >= 0 ? watch.At() : full.back());
        watch.Arm(nullptr);
        QApplication::processEvents();
    }
    if (const int paints = qEnvironmentVariableIntValue("DOVRA_BENCH_PAINTS"); paints > 0) {
        std::vector<double> v, w;
        for (int i = 0; i < paints; ++i) {
            QElapsedTimer t;
            t.start();
            s.grid->viewport()->repaint();
            v.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            s.grid->repaint();
            w.push_back(t.nsecsElapsed() / 1e6);
        }
        std::fprintf(stderr, "  repaint of the grid's cells %.3f ms, of the grid widget %.3f ms (medians of %d)\n",
                     bench::Median(v), bench::Median(w), paints);
    }
    if (!shots.isEmpty()) SaveShots(s, shots, name);
    return {bench::Median(first), bench::Median(full), bench::Median(cpu), s.grid->RowCount() - 1};
}

template <class F>
ScreenCase MakeScreen(std::function<Screen()> make, F&& run) {
    return {std::move(make), [run = std::forward<F>(run)](Screen& s) { run(s); }};
}

inline ScreenCase CustomerScreen() {
    return MakeScreen(
        [] {
            auto f = std::make_shared<TFRM_WK_Book_CustMainFrame>();
            f->FormFieldClear(QStringLiteral("D"));
            return Screen{f, f->SStringGrid, [f] { f->SpeedButton_ALL->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase GoodsScreen() {
    return MakeScreen(
        [] {
            auto f = std::make_shared<TFRM_WK_Book_GoodsMainFrame>();
            f->FormFieldClear(QStringLiteral("D"));
            return Screen{f, f->SStringGrid, [f] { f->LoadAll(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase WorkerScreen() {
    return MakeScreen(
        [] {
            auto f = std::make_shared<TFRM_WK_Book_SupplierMainFrame>();
            f->FormFieldClear(QStringLiteral("D"));
            return Screen{f, f->SStringGrid, [f] { f->SpeedButton_ALL->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase JobScreen() {
    return MakeScreen(
        [] {
            auto f = std::make_shared<TFRM_WK_Book_KoujiMainFrame>();
            f->FormFieldClear(QStringLiteral("D"));
            return Screen{f, f->SStringGrid, [f] { f->SpeedButton_ALL->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase InvoiceScreen(SeikyuListConditions c) {
    return MakeScreen(
        [c] {
            auto f = std::make_shared<TFRM_WK_USN_SeikyuMainFrame>();
            f->FormFieldClear();
            f->Initialising = true;  // the conditions below reload once, by the button
            f->SEI_SEIKYUYM_ComboBox1->setEditText(c.fromYear);
            f->SEI_SEIKYUYM_ComboBox2->setEditText(c.fromMonth);
            f->SEI_SEIKYUYM_TO_ComboBox1->setEditText(c.toYear);
            f->SEI_SEIKYUYM_TO_ComboBox2->setEditText(c.toMonth);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->StringGrid1, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase PaymentScreen(ShiharaiListConditions c) {
    return MakeScreen(
        [c] {
            auto f = std::make_shared<TFRM_WK_SS_ShiharaiMain_SupplierFrame>();
            f->FormFieldClear();
            f->Initialising = true;
            f->SHR_SHIHARAIYM_ComboBox1->setEditText(c.year);
            f->SHR_SHIHARAIYM_ComboBox2->setEditText(c.month);
            f->kigo_ComboBox->setCurrentText(c.kigo);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->SStringGrid, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase ExpectedReceiptsScreen(NyukinYoteiConditions c) {
    return MakeScreen(
        [c] {
            auto f = std::make_shared<TFRM_WK_USN_NyukinYoteiFrame>();
            f->FormFieldClear();
            f->Initialising = true;
            f->WkYY_ComboBox->setEditText(c.year);
            f->WkMM_ComboBox->setEditText(c.month);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->StringGrid1, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase MatchingScreen(NyukinKeshikomiConditions c) {
    return MakeScreen(
        [c] {
            auto f = std::make_shared<TFRM_WK_USN_NyukinKeshikomiFrame>();
            f->FormFieldClear();
            f->Initialising = true;
            f->WkYY_ComboBox->setEditText(c.fromYear);
            f->WkMM_ComboBox->setEditText(c.fromMonth);
            f->WkYY_TO_ComboBox->setEditText(c.toYear);
            f->WkMM_TO_ComboBox->setEditText(c.toMonth);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->StringGrid1, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase TransferScreen(QString year, QString month) {
    return MakeScreen(
        [year, month] {
            auto f = std::make_shared<TFRM_WK_SS_ShiharaiYoteiFrame>();
            f->FormFieldClear();
            f->Initialising = true;
            f->WkYY_ComboBox->setEditText(year);
            f->WkMM_ComboBox->setEditText(month);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->SStringGrid, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase DayScreen(DateTime day) {
    return MakeScreen(
        [day] {
            auto f = std::make_shared<TFRM_WK_SS_SagyoIraiMainFrame>();
            f->FormFieldClear();
            f->SetDayText(QString::fromStdString(day.toDateString()));
            return Screen{f, f->StringGrid1, [f] { f->DataReadSet_SGY(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase HistoryScreen(DateTime from, DateTime to) {
    return MakeScreen(
        [from, to] {
            auto f = std::make_shared<TSagyo_IraiMain_HistoryForm>();
            f->Prepare(0, QString());
            // The dates are set after the form's first showing (which sets its own).
            return Screen{f, f->StringGrid1, [f, from, to] {
                              {
                                  const QSignalBlocker b1(f->Date_MaskEdit1), b2(f->Date_MaskEdit2);
                                  f->Date_MaskEdit1->setText(QString::fromStdString(from.toDateString()));
                                  f->Date_MaskEdit2->setText(QString::fromStdString(to.toDateString()));
                              }
                              f->Search();
                          }};
        },
        [](Screen& s) { s.reload(); });
}

// A summary screen over a range of months, made by `make`.
template <class Make>
ScreenCase MonthSumScreen(SumMonthTexts t, Make make) {
    return MakeScreen(
        [t, make] {
            auto f = make();
            f->FormFieldClear();
            f->Initialising = true;
            f->FromYear_ComboBox->setEditText(t.fromYear);
            f->FromMonth_ComboBox->setEditText(t.fromMonth);
            f->ToYear_ComboBox->setEditText(t.toYear);
            f->ToMonth_ComboBox->setEditText(t.toMonth);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->SStringGrid, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

inline ScreenCase RankingScreen(SumMonthTexts t) {
    return MonthSumScreen(t, [] { return std::make_shared<TFRM_WK_Sum_RankFrame>(SumRankKind::Seikyu); });
}

inline ScreenCase CustomerSumScreen(SumMonthTexts t) {
    return MonthSumScreen(t, [] { return std::make_shared<TFRM_WK_Sum_KikanSyukeiFrame>(); });
}

inline ScreenCase GoodsSumScreen(QString from, QString to) {
    return MakeScreen(
        [from, to] {
            auto f = std::make_shared<TFRM_WK_Sum_GoodsFrame>(SumGoodsKind::Sales);
            f->FormFieldClear();
            f->Initialising = true;
            f->Date_MaskEdit1->setText(from);
            f->Date_MaskEdit2->setText(to);
            f->Initialising = false;
            f->ReloadTimer->stop();
            return Screen{f, f->SStringGrid, [f] { f->Reload_SpeedButton->click(); }};
        },
        [](Screen& s) { s.reload(); });
}

}  // namespace dovra
