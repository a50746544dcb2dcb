#include "core/ui/EditLockGuard.h"

#include "core/Messages.h"

#include <QEvent>

#include <exception>

namespace dovra {

namespace {
const QString kGeneralErrorEditLockGuard =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");
}

EditLockGuard::EditLockGuard(QWidget* form, Options options)
    : QObject(form), form_(form), opt_(std::move(options)), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("Timer_HA"));
    timer_->setSingleShot(true);
    timer_->setInterval(opt_.delayMs);
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    if (form) form->installEventFilter(this);
}

EditLockGuard::~EditLockGuard() {
    // A form that frees itself on close is gone before the posted check runs.
    if (!released_ && UBRAData) release();
}

void EditLockGuard::arm() {
    released_ = false;
    if (form_ && form_->isVisible()) {
        pending_ = false;
        timer_->start();
    } else {
        pending_ = true;
    }
}

void EditLockGuard::takeNow() {
    released_ = false;
    pending_ = false;
    tick();
}

bool EditLockGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::Show && pending_) {
            pending_ = false;
            timer_->start();
        } else if (event->type() == QEvent::Close) {
            // The form may still refuse to close (its "編集を中止しますか？");
            // look again once the close has been decided.
            QTimer::singleShot(0, this, [this] {
                if (form_ && form_->isVisible()) return;
                pending_ = false;
                release();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditLockGuard::release() {
    timer_->stop();
    HAITA_Unlock(opt_.process, opt_.target, MyLockOwner());
    held_ = false;
    released_ = true;
}

void EditLockGuard::deny(const QString& message) {
    held_ = false;
    ShowMsgBox(message);
    if (onDenied) onDenied();
}

void EditLockGuard::tick() {
    timer_->stop();
    try {
        if (!opt_.closingProcess.isEmpty()) {
            QString holders;
            if (HAITA_GetHolders(opt_.closingProcess, holders)) {
                deny(HAITA_MsgClosingRunsForm(holders));
                return;
            }
        }
        QString holder;
        if (HAITA_GetHolder(opt_.process, opt_.target, holder)) {
            deny(HAITA_MsgHeld(holder, opt_.wording));
            return;
        }
        if (!HAITA_Lock(opt_.process, opt_.target, MyLockOwner())) {
            deny(HAITA_MsgRefused(opt_.wording));
            return;
        }
        held_ = true;
        if (onAcquired) onAcquired();
    } catch (const std::exception&) {
        deny(kGeneralErrorEditLockGuard);
    }
}

}  // namespace dovra
