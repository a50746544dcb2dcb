#include "platform/ui/PointerLeaves.h"

#include <QEvent>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace dovra {

namespace {

class LeaveWhenBlockedFilter : public QObject {
public:
    LeaveWhenBlockedFilter(QWidget* area, std::function<void()> left)
        : QObject(area), area_(area), left_(std::move(left)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Every widget of the blocked window is told; `area` stands for the
        // widgets in it.
        if (o == area_ && e->type() == QEvent::WindowBlocked) {
            QList<QWidget*> widgets = area_->findChildren<QWidget*>();
            widgets.prepend(area_);
            for (QWidget* w : widgets) {
                if (!w->testAttribute(Qt::WA_UnderMouse)) continue;
                w->setAttribute(Qt::WA_UnderMouse, false);
                w->update();
            }
            if (left_) left_();
        }
        return false;
    }

private:
    QWidget* area_;
    std::function<void()> left_;
};

}  // namespace

void LeaveWhenBlocked(QWidget* area, std::function<void()> left) {
    if (!area) return;
    static const char* const kInstalled = "dovraLeaveWhenBlocked";
    if (!left && area->property(kInstalled).toBool()) return;
    area->setProperty(kInstalled, true);
    area->installEventFilter(new LeaveWhenBlockedFilter(area, std::move(left)));
}

}  // namespace dovra
