// One table of the screens the main window can show: the work frames (by id,
// with their tab key, whether FRM_Close runs before one is freed, how one is
// made and started) and the picker dialogs (by id, made on first use). The
// table itself is written once in the application layer (shell/ScreenTable.cpp);
// the menus, the navigation and the screens that pick a row only name ids.
//
// A work frame's slot holds the frame while it is in the work area (null
// otherwise); the navigation frees a tab's frames in table order.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace dovra {

class TWorkFrame;

struct WorkFrameEntry {
    const char* id;    // "FRM_WK_Book_CustMainFrame"
    const char* tab;   // "BOOK", "USN", "SS", "IRAI", "SUM", "INF", "HOME"
    bool closeBeforeFree = false;  // FRM_Close runs before the frame is freed
    // Makes the frame (owner: the menu frame); empty while the screen is not built.
    std::function<TWorkFrame*(QWidget* owner)> create;
    // Starts a placed frame (its FormFieldClear, the first load).
    std::function<void(TWorkFrame*)> start;
};

struct PickerEntry {
    const char* id;  // "Cust"
    std::function<QDialog*(QWidget* parent)> create;
};

// Replaces the table (the application layer does this once; tests may too).
// Slots of ids that stay keep their frames.
void RegisterScreens(std::vector<WorkFrameEntry> workFrames, std::vector<PickerEntry> pickers);

const std::vector<WorkFrameEntry>& WorkFrameEntries();
const WorkFrameEntry* FindWorkFrame(const QString& id);
// The slot of a work frame id (a slot of its own for an id not in the table).
TWorkFrame*& WorkFrame(const QString& id);
// Every slot to null (the main window going).
void ClearWorkFrameSlots();

// The picker of `id`, made on first use as a child of `parent` (the main
// window: it lives for the run). nullptr for an id not in the table.
QDialog* Picker(const QString& id, QWidget* parent = nullptr);
// Forgets the pickers made so far (their owner deletes them).
void ForgetPickers();

}  // namespace dovra
