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
// that are modal meanwhile, such as the dialog that opens it, are passed by).
template <class T>
void WhenModalIs(std::function<void(T*)> f) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (T* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            f(w);
        }
    });
    t->start();
}

}  // namespace dovra::test
