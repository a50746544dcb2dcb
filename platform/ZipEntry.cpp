#include "platform/ZipEntry.h"

namespace dovra {

bool CurrentZipEntry(unzFile uf, unz_file_info64& info, QByteArray& name) {
    name.clear();
    info = unz_file_info64{};
    if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (info.size_filename >= kMaxZipEntryName) return false;
    QByteArray buf(static_cast<int>(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(uf, &info, buf.data(), static_cast<uLong>(buf.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return false;
    name = buf.left(static_cast<int>(info.size_filename));
    return true;
}

}  // namespace dovra
