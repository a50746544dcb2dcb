#include "core/ui/SearchBoxKeys.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace dovra {

bool RunPendingSearch(QTimer* timer) {
    if (!timer || !timer->isActive()) return false;
    // The timer's own firing: a one-shot timer stops, then its timeout runs.
    QTimerEvent fire(timer->timerId());
    QCoreApplication::sendEvent(timer, &fire);
    return true;
}

TSearchBoxKeys::TSearchBoxKeys(QTimer* timer, std::function<void()> enterList, bool tabRuns, QObject* parent)
    : QObject(parent), timer_(timer), enterList_(std::move(enterList)), tabRuns_(tabRuns) {}

void TSearchBoxKeys::Install(QWidget* box) {
    if (!box || boxes_.contains(box)) return;
    boxes_ << box;
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, [this, box] { boxes_.removeAll(box); });
}

bool TSearchBoxKeys::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && boxes_.contains(o) && key(o, static_cast<QKeyEvent*>(e))) return true;
    return QObject::eventFilter(o, e);
}

bool TSearchBoxKeys::key(QObject* box, QKeyEvent* ke) {
    if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const int key = ke->key();
    if (key == Qt::Key_Tab) {
        if (tabRuns_) RunPendingSearch(timer_);
        return false;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // In a pick list Down chooses the next item.
    const bool down = key == Qt::Key_Down && !qobject_cast<QComboBox*>(box);
    if (!enter && !down) return false;
    RunPendingSearch(timer_);
    if (enterList_) enterList_();
    return true;
}

namespace {

class TClearPickOnDelete : public QObject {
public:
    explicit TClearPickOnDelete(QComboBox* box) : QObject(box) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (ke->key() != Qt::Key_Delete && ke->key() != Qt::Key_Backspace) return false;
        auto* box = static_cast<QComboBox*>(o);
        box->setCurrentIndex(-1);
        emit box->activated(-1);
        return true;
    }
};

}  // namespace

void ClearPickOnDelete(QComboBox* box) {
    if (box) box->installEventFilter(new TClearPickOnDelete(box));
}

}  // namespace dovra
