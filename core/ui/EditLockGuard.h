// The edit-lock protocol of an entry form that changes one record:
//
//   EditLockGuard* g = new EditLockGuard(this, {kHAI_Cust, QString::number(id)});
//   g->onDenied = [this] { SwitchToViewMode(); };   // the form's own fall-back
//   if (mode == "U") g->arm();                         // also when F2 switches to change
//
// arm() starts the one-shot timer Timer_HA (50 ms) once the form is shown.
// On the tick: when some machine (this one included) holds the record, the
// message "【排他情報】\r\n現在 <machine> が編集中のため…" is shown and onDenied
// runs; otherwise the lock is taken, and when another machine took it at the
// same moment (or the lock row could not be written) the "refused" message is
// shown and onDenied runs. When the form closes, in any mode, this machine's
// row for the record is removed.
#pragma once

#ifndef Q_MOC_RUN  // the database headers use C++20 library parts moc cannot read
#include "core/X_HAITA_Hanyo.h"
#endif

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace dovra {

class EditLockGuard : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString process;  // the process key (kHAI_…)
        QString target;   // the record's ID as text, or the fixed target
        HaitaWording wording = HaitaWording::Execute;
        // Invoice and payment-notice forms: while any machine holds this
        // process (kHAI_Seikyu_Close / kHAI_Shiharai_Close) the form is denied.
        QString closingProcess;
        int delayMs = 50;
    };

    EditLockGuard(QWidget* form, Options options);
    ~EditLockGuard() override;

    // Takes the lock from the one-shot timer once the form is shown.
    void arm();
    // Takes the lock at once (a form driven without its event loop).
    void takeNow();
    // Removes this machine's row for the record (done on close).
    void release();

    bool held() const { return held_; }
    QTimer* Timer_HA() const { return timer_; }
    const Options& options() const { return opt_; }

    std::function<void()> onDenied;    // fall back to view mode (or disable saving)
    std::function<void()> onAcquired;  // the lock is this machine's

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void deny(const QString& message);

    QPointer<QWidget> form_;
    Options opt_;
    QTimer* timer_;
    bool pending_ = false;  // armed, waiting for the form to show
    bool held_ = false;
    bool released_ = false;
};

}  // namespace dovra
