// A search that typing starts waits for a pause in the typing (a list's
// reload timer, kListReloadMs or shorter, core/ListDef.h) and then reads the
// list; what uses the list before the pause is over runs it first, so that
// it never works on the list as it was before the typing.
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QComboBox;
class QKeyEvent;
class QTimer;
class QWidget;

namespace dovra {

// Runs the search `timer` still waits to run, as the timer would: a
// one-shot timer stops, then its timeout runs whatever search is connected
// to it. Nothing when the timer is not running. True when it ran.
bool RunPendingSearch(QTimer* timer);

// Keys in a search box that lead into the list: Down (not in a pick list,
// where it chooses) and Enter run the search still waiting (`timer`) and
// then enter the list (`enterList`, which puts the focus on the list's
// current row when the list has rows to take); either key is taken by the
// box's keys whether or not a search was waiting, so Enter never searches
// again what is shown already. With `tabRuns`, Tab runs the waiting search
// too and then goes on as usual (a search line whose Tab leads to the list).
class TSearchBoxKeys : public QObject {
public:
    TSearchBoxKeys(QTimer* timer, std::function<void()> enterList, bool tabRuns, QObject* parent);
    // Gives `box` these keys (once; later calls for it do nothing).
    void Install(QWidget* box);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool key(QObject* box, QKeyEvent* ke);
    QTimer* timer_;
    std::function<void()> enterList_;
    bool tabRuns_;
    QList<QObject*> boxes_;
};

// A pick list that stands for a search box (the category of the goods and
// the workers): Delete or Backspace clears the choice as its "--クリア--"
// item does, through the list's own handling of a choice of none
// (`activated` with -1).
void ClearPickOnDelete(QComboBox* box);

}  // namespace dovra
