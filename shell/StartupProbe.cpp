#include "shell/StartupProbe.h"

#include "shell/A_QXR_MAIN.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace dovra {

namespace {

void PrintStamp(const char* what) {
    std::fprintf(stderr, "startup-probe %s %lld\n", what, static_cast<long long>(MonotonicNs()));
    std::fflush(stderr);
}

}  // namespace

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

StartupProbe::StartupProbe(TA_QXR_MAINForm* mainForm, int64_t mainEntered, std::function<void()> done)
    : QObject(mainForm), main_(mainForm), done_(std::move(done)) {
    std::fprintf(stderr, "startup-probe main %lld\n", static_cast<long long>(mainEntered));
    qApp->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            std::fprintf(stderr, "startup-probe dialog %s\n", qPrintable(box->text().replace("\r\n", " / ")));
            std::fflush(stderr);
        } else if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
            std::fprintf(stderr, "startup-probe dialog %s\n", qPrintable(dialog->windowTitle()));
            std::fflush(stderr);
        }
        return false;
    }
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!windowPainted_ && w->window() == main_) {
        // Stamped once the paint (and its flush) is over.
        windowPainted_ = true;
        QTimer::singleShot(0, this, [] { PrintStamp("window"); });
    }
    if (!contentPainted_ && !main_->FirstActiveFlg && main_->Panel_Wk->isAncestorOf(w)) {
        contentPainted_ = true;
        QTimer::singleShot(0, this, [this] {
            PrintStamp("content");
            if (done_) done_();
        });
    }
    return false;
}

}  // namespace dovra
