#include "core/Messages.h"
#include "core/PickList.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/PickListLoad.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "tests/core/OtherMachine.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;
using test::RunUntil;

namespace {

class PickListEditorTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
    }
    int LockRows(const QString& pc) {
        return Scalar("select count(*) from HAITA where HAI_PROCESS = 'list' and HAI_PC_NAME = '" + pc + "'").toInt();
    }
    // Opens the editor for `kind` and runs `steps` once it shows and its lock
    // timer has run; returns after the editor has closed.
    void Edit(const PickListKind& kind, const std::function<void(TY_TextFileEditor_ForTABLEForm*)>& steps) {
        auto* t = new QTimer;
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [t, steps] {
            auto* f = qobject_cast<TY_TextFileEditor_ForTABLEForm*>(QApplication::activeModalWidget());
            if (!f || f->LockGuard()->Timer_HA()->isActive()) return;
            t->stop();
            t->deleteLater();
            steps(f);
        });
        t->start();
        EditPickList(kind, nullptr);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Key(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
};

TEST_F(PickListEditorTest, OpensWithTheListAndSavesItUnderTheLock) {
    ASSERT_TRUE(ListSave(kList_Area.id, {"東区", "西区"}));
    RecordingMessages rec;
    QString title, guide, memo;
    int width = 0, locks = -1;
    bool canSave = false;
    Edit(kList_Area, [&](TY_TextFileEditor_ForTABLEForm* f) {
        title = f->Title_Label->text();
        guide = f->Guide_Label->text();
        memo = f->Memo1->toPlainText();
        width = f->width();
        canSave = f->Save_SpeedButton->isEnabled();
        locks = LockRows("PC-A");
        f->Memo1->setPlainText("東区\n\n北区\n");
        Key(f->Memo1, Qt::Key_F5);
    });
    EXPECT_EQ(title, "作業地域リスト の編集");
    EXPECT_EQ(guide, "10字以内で登録してください。");
    EXPECT_EQ(memo, "東区\n西区");
    EXPECT_EQ(width, 468);
    EXPECT_TRUE(canSave);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(ListItemsGet(kList_Area.id), (QStringList{"東区", "北区"}));
    EXPECT_EQ(rec.notices, QStringList{"登録しました。"});
    EXPECT_TRUE(rec.questions.isEmpty());  // a save closes without asking
    EXPECT_EQ(LockRows("PC-A"), 0);
    EXPECT_EQ(Y_TextFileEditor_ForTABLEForm, nullptr);
}

TEST_F(PickListEditorTest, WidthFollowsTheItemLength) {
    RecordingMessages rec;
    const struct {
        PickListKind kind;
        int width;
    } cases[] = {{kList_Method, 468}, {kList_BuildingWork, 755}, {kList_Place, 994}};
    for (const auto& c : cases) {
        int width = 0;
        Edit(c.kind, [&](TY_TextFileEditor_ForTABLEForm* f) {
            width = f->width();
            f->Cancel_SpeedButton->click();
        });
        EXPECT_EQ(width, c.width) << c.kind.title;
    }
}

TEST_F(PickListEditorTest, TooLongLinesAreNamedAndNothingIsSaved) {
    ASSERT_TRUE(ListSave(kList_Documents.id, {"施工計画書"}));
    RecordingMessages rec;
    rec.answers = {false, true};  // keep editing, then give up
    bool stayedOpen = false;
    Edit(kList_Documents, [&](TY_TextFileEditor_ForTABLEForm* f) {
        // Exactly ten characters pass; eleven are refused.
        f->Memo1->setPlainText("あいうえおかきくけこ\nあいうえおかきくけこさ\n12345678901");
        f->Save_SpeedButton->click();
        stayedOpen = f->isVisible();
        f->Cancel_SpeedButton->click();  // No
        stayedOpen = stayedOpen && f->isVisible();
        f->close();  // Yes
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rec.messages, (QStringList{"10桁以内で登録してください。\r\n「あいうえおかきくけこさ」",
                                         "10桁以内で登録してください。\r\n「12345678901」"}));
    EXPECT_EQ(rec.questions, (QStringList{"編集を中止しますか？", "編集を中止しますか？"}));
    EXPECT_EQ(ListItemsGet(kList_Documents.id), QStringList{"施工計画書"});
    EXPECT_EQ(LockRows("PC-A"), 0);
}

TEST_F(PickListEditorTest, ListHeldOnAnotherMachineCanBeReadButNotSaved) {
    ASSERT_TRUE(ListSave(kList_Method.id, {"手作業"}));
    test::OtherMachine b("PC-B");
    {
        test::OtherMachine::Scope on(b);
        ASSERT_TRUE(HAITA_Lock(kHAI_List, "4", MyPCName));
    }
    RecordingMessages rec;
    bool canSave = true;
    QColor saveCaption;
    QString memo;
    Edit(kList_Method, [&](TY_TextFileEditor_ForTABLEForm* f) {
        canSave = f->Save_SpeedButton->isEnabled();
        saveCaption = f->Save_SpeedButton->palette().color(QPalette::Disabled, QPalette::ButtonText);
        memo = f->Memo1->toPlainText();
        f->Memo1->setPlainText("機械作業");
        Key(f->Memo1, Qt::Key_F5);  // nothing happens
        Key(f->Memo1, Qt::Key_F3);  // asks, Yes
    });
    EXPECT_FALSE(canSave);
    EXPECT_EQ(saveCaption, QColor(0x9a, 0xa8, 0x9b));  // 保存 reads greyed
    EXPECT_EQ(memo, "手作業");
    EXPECT_EQ(rec.messages, QStringList{"【排他情報】\r\n現在 PC-B が編集中のため保存機能が使用できません。"});
    EXPECT_EQ(rec.questions, QStringList{"編集を中止しますか？"});
    EXPECT_EQ(ListItemsGet(kList_Method.id), QStringList{"手作業"});
    EXPECT_EQ(LockRows("PC-B"), 1);  // B's lock is not A's to remove
    EXPECT_EQ(LockRows("PC-A"), 0);
}

TEST_F(PickListEditorTest, FailedSaveIsReportedAndTheEditorCloses) {
    ASSERT_TRUE(ListSave(kList_Place.id, {"一階"}));
    RecordingMessages rec;
    Edit(kList_Place, [&](TY_TextFileEditor_ForTABLEForm* f) {
        f->Memo1->setPlainText("二階");
        UBRAData->UbraIBDatabase.close();  // the connection is lost
        f->Save_SpeedButton->click();
    });
    EXPECT_EQ(rec.messages, QStringList{"登録に失敗しました。"});
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_TRUE(rec.questions.isEmpty());
}

TEST_F(PickListEditorTest, LoadersFillAndClearTheirControls) {
    ASSERT_TRUE(ListSave(kList_BuildingWork.id, {"大工工事", "左官工事", "内装仕上工事"}));
    QPlainTextEdit memo("古い");
    QComboBox combo;
    combo.addItem("古い");
    QListWidget list;
    list.addItem("古い");
    ListLoad_Memo(kList_BuildingWork.id, &memo);
    ListLoad_Combo(kList_BuildingWork.id, &combo);
    ListLoad_ListBox(kList_BuildingWork.id, &list);
    EXPECT_EQ(memo.toPlainText(), "大工工事\n左官工事\n内装仕上工事");
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), "内装仕上工事");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), "左官工事");
    // A failed read leaves the controls cleared.
    UBRAData->UbraIBDatabase.close();
    ListLoad_Memo(kList_BuildingWork.id, &memo);
    ListLoad_Combo(kList_BuildingWork.id, &combo);
    ListLoad_ListBox(kList_BuildingWork.id, &list);
    EXPECT_EQ(memo.toPlainText(), "");
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(PickListEditorTest, DISABLED_Screenshot) {
    const QByteArray out = qgetenv("DOVRA_FORM_SHOT");
    if (out.isEmpty()) GTEST_SKIP();
    ASSERT_TRUE(ListSave(kList_BuildingWork.id, {"大工工事", "左官工事", "とび・土工・コンクリート工事", "屋根工事",
                                                 "内装仕上工事", "塗装工事"}));
    RecordingMessages rec;
    Edit(kList_BuildingWork, [&](TY_TextFileEditor_ForTABLEForm* f) {
        f->grab().save(QString::fromLocal8Bit(out));
        f->Cancel_SpeedButton->click();
    });
}

}  // namespace
