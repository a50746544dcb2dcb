// Answering modal dialogs in widget tests: the test arms a timer before the
// call that opens the dialog, and the timer acts once the dialog is up.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dovra::test {

// Runs `f` once the modal dialog has opened.
inline void WhenModal(std::function<void(QWidget*)> f) {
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
}

// Runs `f` once a modal dialog of type T has opened (windows of other types
// that are modal meanwhile, such as the dialog that opens it, are passed by)
// and `ready` (when given) holds for it; the window of a nested exec() is
// answered the same way.
template <class T>
void WhenModalIs(std::function<void(T*)> f, std::function<bool(T*)> ready = {}) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f, ready] {
        T* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || (ready && !ready(w))) return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
}

}  // namespace dovra::test
