// The runs of the payment list's work panel: closing, release and the
// processing date over the ticked notices, each all or nothing; and the
// list lock "Shiharai_Close" they hold while the panel is open.
#pragma once

#include "platform/DateTime.h"

#include <QString>

#include <vector>

namespace dovra {

// Takes the list lock for target "1" (closing), "2" (release) or "3"
// (processing date) for this machine. False with the message to show when a
// notice is being edited anywhere ("Shiharai"), another machine holds the
// target, or the lock cannot be written; nothing is held then.
bool ShiharaiCloseLock(const QString& target, QString& Msg);
void ShiharaiCloseUnlock(const QString& target);

// "shime": SHR_CLOSE_IKBN 1 and SHR_CLOSE_YMD today for the open notices of
// `ids`; "release": 0 and the zero date for the closed ones. One transaction;
// false when anything failed (nothing written).
bool ShimeSyori_SHR(const std::vector<int>& ids, const QString& mode, DateTime today);
// SHR_PRINT_YMD := ymd (the zero date clears it) for `ids`; one transaction.
bool YMDSet_SHR(const std::vector<int>& ids, DateTime ymd);

}  // namespace dovra
