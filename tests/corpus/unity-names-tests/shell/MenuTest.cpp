#include "support/Shots.h"

#include <filesystem>

using namespace demo;

namespace {

namespace fs = std::filesystem;

const test::Measurer widths;

QString Describe(QWidget* frame) {
    return frame->objectName();
}

TEST(Menu, Layout) {
    EXPECT_EQ(Describe(nullptr), "");
}

}  // namespace
