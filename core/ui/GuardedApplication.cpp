#include "core/ui/GuardedApplication.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"

#include <QMetaEnum>
#include <QMetaObject>
#include <QMutexLocker>

#include <cxxabi.h>
#include <exception>

namespace dovra {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication::~GuardedApplication() {
    QMutexLocker lock(&logLock_);
    FlushRepeats();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Taken before the delivery: the handler may free the receiver before it
    // throws (the class name is static text, the event outlives the call).
    const char* receiverClass = receiver ? receiver->metaObject()->className() : "";
    const QEvent::Type type = event ? event->type() : QEvent::None;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Caught(receiverClass, type, QString::fromUtf8(e.what()));
    } catch (const abi::__forced_unwind&) {
        throw;  // a thread being cancelled ends as asked
    } catch (...) {
        Caught(receiverClass, type, QStringLiteral("an exception of no standard type"));
    }
    return true;
}

void GuardedApplication::Caught(const char* receiverClass, QEvent::Type type, const QString& what) {
    const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    const QString line = QStringLiteral("error while handling %1 of %2: %3")
                             .arg(typeName ? QString::fromLatin1(typeName) : QString::number(int(type)),
                                  QString::fromLatin1(receiverClass), what);
    {
        QMutexLocker lock(&logLock_);
        if (messagePending_.load() && line == lastLine_) {
            ++repeats_;
        } else {
            FlushRepeats();
            lastLine_ = line;
            qCritical("%s", qPrintable(line));
        }
    }
    // The message once: the first failure queues it; what fails while it is
    // queued or up is only logged. Shown from the event loop, after the
    // failed delivery has unwound (a paint, say, is not half done under it).
    if (!messagePending_.exchange(true))
        QMetaObject::invokeMethod(this, [this] { ShowGeneralError(); }, Qt::QueuedConnection);
}

void GuardedApplication::ShowGeneralError() {
    try {
        ShowMsgBox(kMsgGeneralError);
    } catch (const std::exception& e) {
        qCritical("the general error message could not be shown: %s", e.what());
    } catch (...) {
        qCritical("the general error message could not be shown");
    }
    QMutexLocker lock(&logLock_);
    FlushRepeats();
    lastLine_.clear();
    messagePending_.store(false);
}

void GuardedApplication::FlushRepeats() {
    if (repeats_ > 0)
        qCritical("the same error %d more time%s while the message was up", repeats_, repeats_ == 1 ? "" : "s");
    repeats_ = 0;
}

}  // namespace dovra
