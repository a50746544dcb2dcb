// Filling a list grid the way the list frames do: 10,000 data rows of ten
// columns, cell by cell, on a shown grid; with and without BeginUpdate.
// Then sorting by a column title and moving a row. Run offscreen:
//   QT_QPA_PLATFORM=offscreen bench_grid [rows]
#include "core/ui/VTFuncUI.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace dovra;

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The cell texts are made beforehand: the bench measures the grid, not
// the formatting of numbers.
double fill(TStringGrid& g, const QStringList& texts, int rows, bool batched) {
    const auto t0 = std::chrono::steady_clock::now();
    if (batched) g.BeginUpdate();
    g.SetRowCount(1);
    g.SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < 10; ++c) g.SetCells(c, r, texts[(r - 1) * 10 + c]);
        g.SetObjects(0, r, r % 2);
    }
    if (batched) g.EndUpdate();
    QApplication::processEvents();
    return msSince(t0);
}
}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    TStringGrid g;
    g.SetColCount(10);
    g.resize(1200, 800);
    g.show();
    QApplication::processEvents();
    QStringList texts;
    texts.reserve(rows * 10);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 10; ++c) texts << QStringLiteral("%1-%2").arg(r).arg(c);
    for (int i = 0; i < 3; ++i) {
        std::printf("fill %d rows, cell by cell:      %8.1f ms\n", rows, fill(g, texts, rows, false));
        std::printf("fill %d rows, BeginUpdate:       %8.1f ms\n", rows, fill(g, texts, rows, true));
    }
    auto t0 = std::chrono::steady_clock::now();
    GridSortRows(&g, 3, 0, false);
    QApplication::processEvents();
    std::printf("sort by a column title:          %8.1f ms\n", msSince(t0));
    g.SetRow(rows);
    t0 = std::chrono::steady_clock::now();
    GridRowMove("fullup", &g);
    QApplication::processEvents();
    std::printf("move the last row to the top:    %8.1f ms\n", msSince(t0));
    return 0;
}
