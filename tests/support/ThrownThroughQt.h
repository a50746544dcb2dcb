// For a test that makes a handler throw on purpose, to see the application's
// net catch it (core/ui/GuardedApplication.h).
//
// On its way to the net the exception passes the frames of Qt Gui and Qt
// Widgets, which are built without unwinding clean-ups: those frames keep
// what they hold, a few hundred bytes each time. The delivery that throws
// runs inside this scope, so that the leak check of the sanitized build
// (scripts/sanitize walk) passes over exactly that:
// - what is allocated during the delivery (the copies of the event the
//   frames were passing on);
// - the guard count of the receiver: the frames' guard pointers to it stay
//   counted, so the count outlives the receiver.
// Nothing changes in the normal build.
#pragma once

#include <QObject>
#include <QSharedPointer>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace dovra::test {

class ThrownThroughQt {
public:
    explicit ThrownThroughQt([[maybe_unused]] QObject* receiver) {
#if defined(__SANITIZE_ADDRESS__)
        // The count the receiver's guard pointers share (made now if none
        // was), taken and given back.
        auto* count = QtSharedPointer::ExternalRefCountData::getAndRef(receiver);
        __lsan_ignore_object(count);
        count->weakref.deref();  // the receiver holds one itself
        __lsan_disable();
#endif
    }
#if defined(__SANITIZE_ADDRESS__)
    ~ThrownThroughQt() { __lsan_enable(); }
#endif
    ThrownThroughQt(const ThrownThroughQt&) = delete;
    ThrownThroughQt& operator=(const ThrownThroughQt&) = delete;
};

}  // namespace dovra::test
