// Every list frame of the program's screen table takes its grid's double
// click once, through the base's GridDoubleClick: a screen that connects the
// signal again opens its form twice for one double click.
#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/TWorkFrame.h"
#include "platform/ui/StringGrid.h"
#include "shell/ScreenTable.h"
#include "tests/support/DataRootFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace dovra {
namespace {

// QObject::receivers() through a member pointer formed in a derived class.
struct SignalPeek : QObject {
    static int Receivers(const QObject* o, const char* signal) {
        int (QObject::*fn)(const char*) const = &SignalPeek::receivers;
        return (o->*fn)(signal);
    }
};

class ListFramesDoubleClickTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        SetUpUpgraded();
    }
};

TEST_F(ListFramesDoubleClickTest, EveryListFrameHearsItsGridsDoubleClickOnce) {
    RecordingMessages quiet;
    RegisterProgramScreens();
    QWidget owner;
    int lists = 0;
    for (const WorkFrameEntry& e : WorkFrameEntries()) {
        if (!e.create) continue;
        std::unique_ptr<TWorkFrame> frame(e.create(&owner));
        auto* list = qobject_cast<TListFrame*>(frame.get());
        if (!list) continue;
        ++lists;
        EXPECT_EQ(SignalPeek::Receivers(list->SStringGrid, SIGNAL(cellDoubleClicked(int, int))), 1) << e.id;
    }
    EXPECT_GE(lists, 8);
}

}  // namespace
}  // namespace dovra
