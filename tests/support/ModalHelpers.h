// Answering modal dialogs in widget tests: the test arms a timer before the
// call that opens the dialog, and the timer acts once the dialog is up.
#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dovra::test {

// Runs `f` once the modal dialog has opened. The returned timer may be
// deleted to call the wait off (it deletes itself once `f` ran).
inline QPointer<QTimer> WhenModal(std::function<void(QWidget*)> f) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            f(w);
        }
    });
    t->start();
    return t;
}

// The same for a dialog opened from within another modal dialog: runs `f`
// once a modal dialog is up that was not shown yet when the wait began (so
// not the one active now, nor one under it that becomes active again when
// the one on top closes), passing over the dialogs `skip` accepts (a window
// that closes itself, say).
inline QPointer<QTimer> WhenNewModal(std::function<void(QWidget*)> f,
                                     std::function<bool(QWidget*)> skip = {}) {
    QList<QPointer<QWidget>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f, skip, shown] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (skip && skip(w))) return;
        for (const QPointer<QWidget>& s : shown)
            if (s.data() == w) return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
    return t;
}

}  // namespace dovra::test
