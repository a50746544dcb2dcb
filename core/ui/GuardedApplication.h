// The program's application object: no exception leaves the delivery of an
// event.
//
// An exception that a handler lets through (a database error, an amount
// beyond the currency range) would otherwise unwind through Qt's event loop:
// it ends the exec() of the dialog it came from under that dialog's feet, and
// closing the dialog afterwards takes the program down. Here it stops at the
// delivery of the event that ran the handler: it is logged (Qt's message log,
// stderr), the user gets the general error message, and the event counts as
// handled, so the window it came from stays open and usable.
//
// The screens keep their own guards (RunGuarded in the dialogs' and the
// lists' bases, the saves' own catches): what they handle never reaches here.
//
// One message at a time: an exception thrown while the message is up (a
// paint or a timer failing again and again) is only logged, and a run of the
// same error is logged once with its count.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMutex>
#include <QString>

#include <atomic>

namespace dovra {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Caught(const char* receiverClass, QEvent::Type type, const QString& what);
    void ShowGeneralError();
    // Writes the count of a run of one error that was not logged line by line.
    void FlushRepeats();

    // The general error message is queued or up.
    std::atomic<bool> messagePending_{false};
    // Handlers of other threads' objects fail here too.
    QMutex logLock_;
    QString lastLine_;
    int repeats_ = 0;
};

}  // namespace dovra
