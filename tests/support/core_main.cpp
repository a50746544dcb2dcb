#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("LANG", "C.UTF-8", 0);
    std::setlocale(LC_ALL, "C.UTF-8");
    dovra::db::initFirebirdEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
