// Answering modal dialogs in widget tests: the test arms a timer before the
// call that opens the dialog, and the timer acts once the dialog is up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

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

// Runs `f` once a modal dialog of type T is the active one (windows of
// other types that are modal meanwhile, such as the dialog that opens it,
// are passed by) and `ready` (when given) holds for it; the window of a
// nested exec() is answered the same way. When none has come within
// `timeoutMs`, the test fails and every modal dialog still open is
// rejected, so that a dialog the test did not expect cannot hang it.
template <class T>
void WhenModalIs(std::function<void(T*)> f, std::function<bool(T*)> ready = {}, int timeoutMs = 30000) {
    auto* t = new QTimer;
    t->setInterval(10);
    auto waited = std::make_shared<int>(0);
    auto timedOut = std::make_shared<bool>(false);
    QObject::connect(t, &QTimer::timeout, [t, f, ready, waited, timedOut, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        if (*timedOut) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else if (w) w->close();
            else {
                t->stop();
                t->deleteLater();
            }
            return;
        }
        if (T* m = qobject_cast<T*>(w); m && (!ready || ready(m))) {
            t->stop();
            t->deleteLater();
            f(m);
            return;
        }
        if ((*waited += t->interval()) >= timeoutMs) {
            *timedOut = true;
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " opened; the open one is "
                          << (w ? w->metaObject()->className() : "none");
        }
    });
    t->start();
}

}  // namespace dovra::test
