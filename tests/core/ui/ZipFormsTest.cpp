#include "core/UpdZipThread.h"
#include "core/ZipLookup.h"
#include "core/ui/Update_Zip_Form.h"
#include "core/ui/Y_ZipSubForm.h"

#include "core/Messages.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FtpTestServer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace dovra::test {
namespace {

class ZipFormsTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into ZIP values (13,'東京都','1000001','東京都千代田区千代田','')");
        Exec("insert into ZIP values (13,'東京都','1000002','東京都千代田区皇居外苑','')");
        Exec("insert into ZIP values (13,'東京都','1006090','東京都千代田区大手町１丁目','株式会社大手')");
        InstallZipSubForm();
    }
    void TearDown() override {
        SetZipPicker({});
        DataRootFixture::TearDown();
    }
    // Shows the update dialog and waits until the edit lock was decided.
    void ShowUpdateDialog(TUpdate_Zip_Form& f, const RecordingMessages& rec) {
        f.show();
        RunUntil([&] { return !rec.messages.isEmpty() || Scalar("select count(*) from HAITA where HAI_PC_NAME = '" +
                                                                MyPCName + "'") == "1"; });
    }
};

// Records whether the dialog had been drawn when a message came up.
class DrawnAtMessage : public RecordingMessages, public QObject {
public:
    explicit DrawnAtMessage(QWidget* w) : w_(w) { w->installEventFilter(this); }
    void message(const QString& text, const QString& caption) override {
        drawnAtMessage << (paints_ > 0 && w_->isVisible());
        RecordingMessages::message(text, caption);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w_ && e->type() == QEvent::Paint) ++paints_;
        return false;
    }
    QList<bool> drawnAtMessage;

private:
    QWidget* w_;
    int paints_ = 0;
};

// Runs `f` on the dialog once it is shown.
void OnDialog(std::function<void(TY_ZipSubForm&)> f) {
    QTimer::singleShot(0, [f] {
        ASSERT_NE(Y_ZipSubForm, nullptr);
        f(*Y_ZipSubForm);
    });
}

TEST_F(ZipFormsTest, LookupDialogListsCodesAndTakesTheChosenRow) {
    RecordingMessages rec;
    int listed = -1;
    OnDialog([&](TY_ZipSubForm& d) {
        listed = d.StringGrid1->rowCount();
        d.StringGrid1->setCurrentCell(1, 0);
        d.OK_SpeedButton->click();
    });
    QString zip = "100000", address = "old";
    ASSERT_TRUE(ZipToAddress(zip, address));
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(zip, "100-0002");
    EXPECT_EQ(address, "東京都千代田区皇居外苑");
}

// The keyboard alone: Tab reaches the list and leaves it again, Enter on a
// row takes it as a double click does.
TEST_F(ZipFormsTest, LookupDialogTakesARowWithTabAndEnter) {
    RecordingMessages rec;
    QStringList path;
    OnDialog([&](TY_ZipSubForm& d) {
        d.activateWindow();
        QCoreApplication::processEvents();
        for (int i = 0; i < 4 && d.focusWidget() != d.StringGrid1; ++i) QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), d.StringGrid1);
        QTest::keyClick(d.StringGrid1, Qt::Key_Tab);  // leaves the list
        path << d.focusWidget()->objectName();
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(d.focusWidget(), d.StringGrid1);
        QTest::keyClick(d.StringGrid1, Qt::Key_Down);
        QTest::keyClick(d.StringGrid1, Qt::Key_Return);
        if (d.isVisible()) d.Cancel_SpeedButton->click();  // Enter took nothing
    });
    QString zip = "100000", address = "old";
    ASSERT_TRUE(ZipToAddress(zip, address));
    EXPECT_NE(path, QStringList({"StringGrid1"}));
    EXPECT_EQ(zip, "100-0002");
    EXPECT_EQ(address, "東京都千代田区皇居外苑");
}

TEST_F(ZipFormsTest, LookupDialogWithEmptyCodeStartsEmptyAndSearchesAsTheUserTypes) {
    RecordingMessages rec;
    int before = -1, after = -1;
    OnDialog([&](TY_ZipSubForm& d) {
        before = d.StringGrid1->item(0, 0) ? 1 : 0;
        d.ZipEdit->setText("100609");
        after = d.StringGrid1->rowCount();
        d.StringGrid1->setCurrentCell(0, 0);
        d.Cancel_SpeedButton->click();
    });
    QString zip = "", address = "old", office = "o";
    EXPECT_FALSE(ZipToAddressEx(zip, address, office));
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(zip, "");
    EXPECT_EQ(address, "old");
    EXPECT_EQ(office, "o");
}

// Escape and F3 cancel the lookup as 中止 does: nothing is taken.
TEST_F(ZipFormsTest, LookupDialogCancelledByEscapeOrF3) {
    RecordingMessages rec;
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F3}) {
        SCOPED_TRACE(key);
        bool shown = false;
        OnDialog([&](TY_ZipSubForm& d) {
            shown = true;
            d.StringGrid1->setCurrentCell(1, 0);
            QTest::keyClick(d.StringGrid1, key);
            if (d.isVisible()) d.OK_SpeedButton->click();  // the key closed nothing
        });
        QString zip = "100000", address = "old";
        EXPECT_FALSE(ZipToAddress(zip, address));
        EXPECT_TRUE(shown);
        EXPECT_EQ(zip, "100000");
        EXPECT_EQ(address, "old");
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(ZipFormsTest, LookupDialogAsksForARowWhenNoneIsListed) {
    RecordingMessages rec;
    OnDialog([&](TY_ZipSubForm& d) {
        d.OK_SpeedButton->click();
        d.Cancel_SpeedButton->click();
    });
    QString address = "沖縄県那覇市", zip;
    EXPECT_FALSE(AddressToZip(address, zip));
    EXPECT_EQ(rec.messages, QStringList({"下リストから住所を選択してください。"}));
}

TEST_F(ZipFormsTest, UpdateDialogChecksLoadedDataAndFollowsTheCheckingRules) {
    RecordingMessages rec;
    TUpdate_Zip_Form f;
    ShowUpdateDialog(f, rec);
    EXPECT_TRUE(f.Save_SpeedButton->isEnabled());
    QListWidget* l = f.KenNameCheckListBox;
    ASSERT_EQ(l->count(), 49);
    EXPECT_EQ(f.CheckedNames(), QStringList({"東京都", "大口事業所個別番号"}));
    EXPECT_EQ(Scalar("select HAI_PC_NAME from HAITA where HAI_PROCESS = 'Zip' and HAI_TARGET_CODE = '1'"), MyPCName);

    l->item(0)->setCheckState(Qt::Checked);  // nationwide drops the prefectures
    EXPECT_EQ(f.CheckedNames(), QStringList({"全国一括", "大口事業所個別番号"}));
    l->item(1)->setCheckState(Qt::Checked);  // a prefecture drops the nationwide file
    EXPECT_EQ(f.CheckedNames(), QStringList({"北海道", "大口事業所個別番号"}));

    l->item(1)->setCheckState(Qt::Unchecked);
    l->item(48)->setCheckState(Qt::Unchecked);
    f.Save_SpeedButton->click();
    EXPECT_EQ(rec.messages, QStringList({"更新する都道府県を選択してください。"}));
    EXPECT_FALSE(f.UpdSW);

    f.Cancel_SpeedButton->click();  // closes while idle and gives the lock back
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Scalar("select count(*) from HAITA"), "0");
}

TEST_F(ZipFormsTest, UpdateDialogGivesTheLockBackOnEveryWayOfClosing) {
    RecordingMessages rec;
    const std::pair<const char*, std::function<void(TUpdate_Zip_Form&)>> ways[] = {
        {"escape", [](TUpdate_Zip_Form& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&f, &esc);
         }},
        {"reject", [](TUpdate_Zip_Form& f) { static_cast<QDialog&>(f).reject(); }},
        {"F3", [](TUpdate_Zip_Form& f) {
             QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
             QApplication::sendEvent(&f, &f3);
         }},
        {"close box", [](TUpdate_Zip_Form& f) { f.close(); }},
    };
    for (const auto& [what, how] : ways) {
        QPointer<TUpdate_Zip_Form> f = new TUpdate_Zip_Form;
        ShowUpdateDialog(*f, rec);
        ASSERT_EQ(Scalar("select count(*) from HAITA"), "1") << what;
        how(*f);
        QApplication::processEvents();
        EXPECT_TRUE(!f || !f->isVisible()) << what;
        EXPECT_EQ(Scalar("select count(*) from HAITA"), "0") << what;
        // the dialog frees itself
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.data(), nullptr) << what;
    }
}

TEST_F(ZipFormsTest, UpdateDialogHeldByAnotherMachineCannotUpdate) {
    Exec("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Zip', '1', 'OTHER-PC')");
    TUpdate_Zip_Form f;
    DrawnAtMessage rec(&f);
    ShowUpdateDialog(f, rec);
    EXPECT_EQ(rec.messages,
              QStringList({"【排他情報】\r\n現在 OTHER-PC が編集中のため保存機能が使用できません。"}));
    EXPECT_EQ(rec.drawnAtMessage, QList<bool>({true}));  // the message stands over the drawn dialog
    EXPECT_FALSE(f.Save_SpeedButton->isEnabled());
    f.close();
    EXPECT_EQ(Scalar("select HAI_PC_NAME from HAITA"), "OTHER-PC");
}

TEST_F(ZipFormsTest, FailedUpdateReportsAndLeavesTheTable) {
    RecordingMessages rec;
    TUpdate_Zip_Form f;
    f.FinishWaitMs = 0;
    ShowUpdateDialog(f, rec);
    // No FTP server answers on this port: the download fails at the login.
    ClosedPort closed;
    ASSERT_GT(closed.port(), 0);
    const QStringList saved = {NetFTPHost, NetFTPUser, NetFTPPass, NetFTPZipDir};
    NetFTPHost = QString::fromStdString(closed.host());
    NetFTPUser = "u";
    NetFTPPass = "p";
    NetFTPZipDir = "/zip";
    f.Save_SpeedButton->click();
    EXPECT_TRUE(f.UpdSW);
    for (int i = 0; i < 500 && f.UpdSW; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(f.UpdSW);
    EXPECT_EQ(rec.messages, QStringList({"更新処理は失敗しました。"}));
    EXPECT_EQ(Scalar("select count(*) from ZIP"), "3");
    NetFTPHost = saved[0];
    NetFTPUser = saved[1];
    NetFTPPass = saved[2];
    NetFTPZipDir = saved[3];
}

// Both dialogs open at the main window's top-left corner.
TEST_F(ZipFormsTest, DialogsOpenAtTheMainWindowsTopLeftCorner) {
    RecordingMessages rec;
    QMainWindow main;
    main.setGeometry(130, 70, 900, 600);
    main.show();
    QApplication::processEvents();
    QPoint lookup;
    OnDialog([&](TY_ZipSubForm& d) {
        lookup = d.pos();
        d.Cancel_SpeedButton->click();
    });
    QString zip = "1", address;
    EXPECT_FALSE(ZipToAddress(zip, address));
    EXPECT_EQ(lookup, main.pos());

    TUpdate_Zip_Form f(&main);
    ShowUpdateDialog(f, rec);
    EXPECT_EQ(f.pos(), main.pos());
    f.close();
}

}  // namespace
}  // namespace dovra::test
