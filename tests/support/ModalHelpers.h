// Answering modal dialogs in widget tests: the test arms a timer before the
// call that opens the dialog, and the timer acts once the dialog is up.
#pragma once

#include "tests/support/X11Windows.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace dovra::test {

// With DOVRA_XSHOT_DIR set (the tests running under a real X server,
// QT_QPA_PLATFORM=xcb): a picture of the whole screen, as the window manager
// shows it, saved there as NAME.png. Nothing otherwise.
inline void ScreenShot(const QString& name) {
    const QString dir = qEnvironmentVariable("DOVRA_XSHOT_DIR");
    if (dir.isEmpty()) return;
    QEventLoop settle;  // the window manager maps and the windows paint
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();
    QProcess::execute(QStringLiteral("import"), {"-window", "root", dir + "/" + name + ".png"});
}

// With a real X server and a window manager (QT_QPA_PLATFORM=xcb): the
// managed windows as the window manager stacks them, the lowest first, once
// it has dealt with what was asked of it (StackingNow). Empty otherwise
// (offscreen: nothing stacks the windows).
inline QList<WId> WindowManagerStacking() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    QEventLoop settle;  // the window manager maps, raises and focuses
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();
    return StackingNow();
}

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
// The same, with "new" counted from `before` (windows shown earlier, say
// when a step began) rather than from the moment of arming.
inline QPointer<QTimer> WhenModalNotIn(const QList<QPointer<QWidget>>& before, std::function<void(QWidget*)> f,
                                       std::function<bool(QWidget*)> skip = {}) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f, skip, before] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (skip && skip(w))) return;
        for (const QPointer<QWidget>& s : before)
            if (s.data() == w) return;
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
    return t;
}

inline QPointer<QTimer> WhenNewModal(std::function<void(QWidget*)> f,
                                     std::function<bool(QWidget*)> skip = {}) {
    QList<QPointer<QWidget>> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    return WhenModalNotIn(shown, std::move(f), std::move(skip));
}

// Runs `answer` once on every modal dialog that opens while the object
// lives, also on a dialog opened from inside an answer (a form's own
// pickers and forms). Each opening of a dialog is answered once, when it is
// the active modal one.
class AnswerModals {
public:
    explicit AnswerModals(std::function<void(QWidget*)> answer) : state_(std::make_shared<State>()) {
        state_->answer = std::move(answer);
        Look(state_);
    }
    ~AnswerModals() { state_->stopped = true; }
    AnswerModals(const AnswerModals&) = delete;
    AnswerModals& operator=(const AnswerModals&) = delete;

private:
    struct State {
        std::function<void(QWidget*)> answer;
        QList<QPointer<QWidget>> seen;
        bool stopped = false;
    };
    // Forgets a dialog when it hides: its next opening (a picker kept for
    // the run) is answered again.
    class HideWatch : public QObject {
    public:
        HideWatch(QWidget* w, std::weak_ptr<State> s) : QObject(w), s_(std::move(s)) { w->installEventFilter(this); }
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Hide) {
                if (auto s = s_.lock()) s->seen.removeAll(QPointer<QWidget>(static_cast<QWidget*>(o)));
                deleteLater();  // one watch per opening
            }
            return false;
        }

    private:
        std::weak_ptr<State> s_;
    };
    static void Look(std::shared_ptr<State> s) {
        QTimer::singleShot(10, [s] {
            if (s->stopped) return;
            Look(s);  // the next look runs inside a dialog the answer opens, too
            QWidget* w = QApplication::activeModalWidget();
            if (!w || s->seen.contains(w)) return;
            s->seen << w;
            new HideWatch(w, s);
            s->answer(w);
        });
    }
    std::shared_ptr<State> state_;
};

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
