// The start-up steps that run from the main window's one-shot timers.
//
// For now the first step connects the database directly and opens the
// customer ledger: connect, enable the tab bar, end the first activation,
// press the ledger menu's default button.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/A_QXR_MAIN.h"
#include "ledgers/ui/FRM_Menu_BookFrame.h"

#include <QTimer>

#include <exception>

namespace dovra {

void TA_QXR_MAINForm::FormActiveTimerTimer() {
    FormActiveTimer->stop();
    if (UBRAData) {
        try {
            UBRAData->Connect(DBConnectString);
        } catch (const std::exception&) {
            ShowMsgBox("終了します。再度起動してください。");
            close();
            return;
        }
    }
    Panel2->setEnabled(true);
    FirstActiveFlg = false;
    if (FRM_Menu_BookFrame) FRM_Menu_BookFrame->SpeedButton_Book_CustClick();
}

void TA_QXR_MAINForm::UpdateCheckTimerTimer() { UpdateCheckTimer->stop(); }

void TA_QXR_MAINForm::MainActiveTimerTimer() { MainActiveTimer->stop(); }

}  // namespace dovra
