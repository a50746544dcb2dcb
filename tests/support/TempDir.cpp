#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace dovra::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dovra-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!std::getenv("DOVRA_KEEP_TEST_DIRS")) std::filesystem::remove_all(path_, ec);
}

}  // namespace dovra::test
