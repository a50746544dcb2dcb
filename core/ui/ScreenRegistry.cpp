#include "core/ui/ScreenRegistry.h"

#include "core/ui/ShellPort.h"
#include "core/ui/TWorkFrame.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <map>

namespace dovra {

namespace {

struct Registry {
    std::vector<WorkFrameEntry> frames;
    std::vector<PickerEntry> pickers;
    std::map<QString, TWorkFrame*> frameSlots;
    QHash<QString, QPointer<QDialog>> made;
};

Registry& reg() {
    static Registry r;
    return r;
}

}  // namespace

void RegisterScreens(std::vector<WorkFrameEntry> workFrames, std::vector<PickerEntry> pickers) {
    reg().frames = std::move(workFrames);
    reg().pickers = std::move(pickers);
}

const std::vector<WorkFrameEntry>& WorkFrameEntries() { return reg().frames; }

const WorkFrameEntry* FindWorkFrame(const QString& id) {
    for (const WorkFrameEntry& e : reg().frames)
        if (id == QLatin1String(e.id)) return &e;
    return nullptr;
}

TWorkFrame*& WorkFrame(const QString& id) { return reg().frameSlots[id]; }

void ClearWorkFrameSlots() {
    for (auto& [id, slot] : reg().frameSlots) slot = nullptr;
}

QDialog* Picker(const QString& id, QWidget* parent) {
    QPointer<QDialog>& d = reg().made[id];
    if (d) return d;
    for (const PickerEntry& e : reg().pickers) {
        if (id != QLatin1String(e.id)) continue;
        if (!parent) parent = ShellZoomReference();
        d = e.create(parent);
        return d;
    }
    return nullptr;
}

void ForgetPickers() { reg().made.clear(); }

}  // namespace dovra
