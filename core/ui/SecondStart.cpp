#include "core/ui/SecondStart.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "platform/ui/SingleInstance.h"

#include <QWidget>
#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>

#include <memory>

namespace dovra {

int SecondStartNotice(SingleInstance& guard) {
    auto terminated = std::make_shared<bool>(false);
    WatchTerminationSignals([terminated](int) {
        *terminated = true;
        // Every event loop unwinds, the box's own included.
        QCoreApplication::exit(0);
    });
    ShowMsgBox(kAlreadyRunningMsg, AppTitle);
    if (!*terminated) guard.notifyPrimary();
    return 0;
}

}  // namespace dovra
