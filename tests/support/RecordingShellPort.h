// A stand-in for the main window in widget tests: it takes the status-bar
// hints (panel 1) as the main window does, entering a control with an
// installed hint writes it and leaving clears it, and keeps every text
// written. Installed as the shell port for its lifetime; controls must be
// made while it is installed for their hints to be installed at all, and
// their hints go to whichever port is in force when the mouse moves.
#pragma once

#include "core/ui/ShellPort.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QWidget>

namespace dovra::test {

class RecordingShellPort : public TShellPort {
public:
    RecordingShellPort() : prev_(SetShellPort(this)) {}
    ~RecordingShellPort() override { SetShellPort(prev_); }
    RecordingShellPort(const RecordingShellPort&) = delete;
    RecordingShellPort& operator=(const RecordingShellPort&) = delete;

    // Every text written to panel 1, in order; Panel1() the one shown now.
    QStringList hints;
    QString Panel1() const { return hints.isEmpty() ? QString() : hints.last(); }

    void ShowHint(const QString& text) override { hints << text; }
    void InstallStatusHint(QWidget* w, const QString& hint) override {
        w->installEventFilter(new HintFilter(w, hint));
    }
    QWidget* ZoomReference() override { return nullptr; }
    QPoint AnchorPos() override { return {}; }

private:
    class HintFilter : public QObject {
    public:
        HintFilter(QObject* parent, QString hint) : QObject(parent), hint_(std::move(hint)) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Enter) ShellHint(hint_);
            else if (e->type() == QEvent::Leave) ShellHint(QString());
            return false;
        }

    private:
        QString hint_;
    };
    TShellPort* prev_;
};

}  // namespace dovra::test
