// A second start of the program while it runs for this user.
#pragma once

#include <QString>

namespace dovra {

class SingleInstance;

inline const QString kAlreadyRunningMsg = QStringLiteral("すでに起動されています。");

// Shows "すでに起動されています。", then asks the running program to bring its
// window forward. A termination signal (SIGTERM, SIGINT, SIGHUP) closes the
// box and ends it at once, as it ends the main program. Call with the
// termination signals blocked (BlockTerminationSignals) and the application
// object made. Returns the process's exit code.
int SecondStartNotice(SingleInstance& guard);

}  // namespace dovra
