// Reading entry names of a zip archive (minizip) without trusting the
// archive: a name of kMaxZipEntryName bytes or more is refused before it is
// copied, so no reader ever sees a name without its end.
#pragma once

#include <QByteArray>

#include <unzip.h>

namespace dovra {

inline constexpr unsigned long kMaxZipEntryName = 1024;

// The information and the raw name bytes of the archive's current entry.
// False when the entry cannot be read or its name is too long.
bool CurrentZipEntry(unzFile uf, unz_file_info64& info, QByteArray& name);

}  // namespace dovra
