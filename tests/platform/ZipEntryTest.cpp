// Entry names of zip archives: read whole up to the limit, refused from it on.
#include "platform/ZipEntry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <zip.h>

using namespace dovra;

namespace {

void MakeOneEntryZip(const std::string& path, const QByteArray& name) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    zip_fileinfo zi{};
    ASSERT_EQ(zipOpenNewFileInZip64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
    zipWriteInFileInZip(zf, "x", 1);
    zipCloseFileInZip(zf);
    zipClose(zf, nullptr);
}

TEST(ZipEntry, NameIsReadWholeUpToTheLimitAndRefusedFromIt) {
    const struct { int length; bool ok; } cases[] = {{1, true}, {1023, true}, {1024, false}, {5000, false}};
    for (const auto& c : cases) {
        test::TempDir t;
        const std::string zip = t.str() + "/a.zip";
        const QByteArray name(c.length, 'n');
        MakeOneEntryZip(zip, name);
        unzFile uf = unzOpen64(zip.c_str());
        ASSERT_NE(uf, nullptr);
        ASSERT_EQ(unzGoToFirstFile(uf), UNZ_OK);
        unz_file_info64 info;
        QByteArray got("stale");
        EXPECT_EQ(CurrentZipEntry(uf, info, got), c.ok) << c.length;
        EXPECT_EQ(got, c.ok ? name : QByteArray()) << c.length;
        unzClose(uf);
    }
}

}  // namespace
