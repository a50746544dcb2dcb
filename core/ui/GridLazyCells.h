// Columns of a list grid whose cells are read only for the rows in view and,
// after the grid has painted them, one screen below them (again as the grid
// scrolls, grows or is reloaded),
// and for every row on request (before a print or a CSV file): for text that
// costs more to read than the rest of its row, such as a memo blob, in lists
// that can hold tens of thousands of rows.
//
//   lazy_ = new TGridLazyCells(grid, 0 /*ID column*/, {15}, [](const std::vector<int>& ids) {
//       QHash<int, QStringList> out; ... one QStringList per ID, the cells in the order of the columns;
//       return out; });
//   after a load:        lazy_->Restart();   (no rows: lazy_->Stop())
//   before print / CSV:  if (!lazy_->FillAll()) { the general error message; return; }
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

namespace dovra {

class TStringGrid;

class TGridLazyCells : public QObject {
    Q_OBJECT
public:
    // The cells of `cols` for each of `ids` (an ID missing from the result
    // gets empty cells); a database error is thrown.
    using Reader = std::function<QHash<int, QStringList>(const std::vector<int>& ids)>;
    TGridLazyCells(TStringGrid* grid, int idCol, QList<int> cols, Reader read);

    // The grid holds new rows: none of them read yet; the rows in view are read now.
    void Restart();
    // The grid kept the rows it had and got more: the rows in view are read now.
    void Continue();
    // The grid holds no list rows (no data): nothing to read until Restart.
    void Stop();
    // Reads every row not read yet; false when the read failed.
    bool FillAll();
    // Reads the rows from `first` to `last` not read yet; false when the read failed.
    bool Fill(int first, int last);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FillInView();
    // The screen below the rows in view, read after the grid's next paint
    // (-1: none due).
    int aheadFirst_ = -1, aheadLast_ = -1;
    bool aheadPosted_ = false;

    TStringGrid* grid_;
    int idCol_;
    QList<int> cols_;
    Reader read_;
    bool active_ = false;
    QSet<int> done_;  // IDs whose cells are in the grid (rows may be sorted meanwhile)
};

}  // namespace dovra
