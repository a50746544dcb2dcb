#include "support/Shots.h"

#include <filesystem>

using namespace demo;

namespace {

namespace fs = std::filesystem;

const test::Measurer widths;

TEST(Grid, Widths) {
    EXPECT_EQ(widths.Width("ab"), 2);
}

}  // namespace
