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
// once a modal dialog other than the one active now is up, passing over the
// dialogs `skip` accepts (a window that closes itself, say).
inline QPointer<QTimer> WhenNewModal(std::function<void(QWidget*)> f,
                                     std::function<bool(QWidget*)> skip = {}) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f, skip, before] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before.data() || !w->isVisible() || (skip && skip(w))) return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
    return t;
}

}  // namespace dovra::test
