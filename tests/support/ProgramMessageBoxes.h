// The program's own message boxes for one test: while the object lives,
// ShowMsgBox and AskYesNo open a real QMessageBox over the active window, as
// in the running program, for the test to answer with WhenModalIs
// (tests/support/ModalHelpers.h). Where a box takes the keys from a form
// matters (the focus leaves the form and comes back), RecordingMessages,
// which opens nothing, would hide it.
#pragma once

#include "core/Messages.h"
#include "core/ui/VTFuncUI.h"

namespace dovra::test {

class ProgramMessageBoxes {
public:
    ProgramMessageBoxes() : prev_(SetMessageHandler(&ProgramMessages())) {}
    ~ProgramMessageBoxes() { SetMessageHandler(prev_); }
    ProgramMessageBoxes(const ProgramMessageBoxes&) = delete;
    ProgramMessageBoxes& operator=(const ProgramMessageBoxes&) = delete;

private:
    MessageHandler* prev_;
};

}  // namespace dovra::test
