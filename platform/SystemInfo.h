// Machine and folder facts of the operating system.
#pragma once

#include <QString>

namespace dovra {

// The data root with a trailing '/': $DOVRA_DATA_ROOT when set, otherwise
// "<XDG data home>/Velmo Products/Dovra/QXR_USERDATA/".
QString defaultDataRootPath();
// The machine's short host name (up to the first dot), whole.
QString computerName();
// The login name of the user running the program (empty when unknown).
QString userName();
// The folder of the running program with a trailing '/'.
QString programFolder();
QString programFilePath();

}  // namespace dovra
