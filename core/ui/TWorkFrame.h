// Base of the frames that the menu frames put into the main window's work
// area (Panel_Wk).
//
// The main window keeps each kind of work frame in its slot of the screen
// table (core/ui/ScreenRegistry.h, WorkFrame(id)) and frees a tab's frame
// through FrameDown_WkArea. For the tabs whose frames hold
// resources (the ledger lists, the payment list and the work requests) it
// calls the frame's own FRM_Close first, so a frame releases there what it
// must release before it goes (its kana index controller, its queries).
//
// The ledger list frames (customers, goods, workers, jobs) serve both in the
// work area and inside their picker; SaveDK says which: "D" in the work area
// (the main window sets it whenever it brings such a frame back to the
// front), "K" inside the picker.
#pragma once

#include <QFrame>
#include <QString>

namespace dovra {

class TWorkFrame : public QFrame {
    Q_OBJECT
public:
    explicit TWorkFrame(QWidget* owner = nullptr);
    ~TWorkFrame() override;

    // Releases what the frame holds; called before the frame is freed.
    virtual void FRM_Close() {}

    // Mode letter of the ledger list frames: "D" work area, "K" picker.
    QString SaveDK;
};

}  // namespace dovra
