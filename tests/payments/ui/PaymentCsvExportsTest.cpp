// The CSV exports of the worker and payment lists tell the user when a name
// held characters the Windows Japanese code page cannot hold (written as
// "?"), and say nothing of it when every character fitted.
#include "core/Messages.h"
#include "core/ui/TListFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiMain_SupplierFrame.h"
#include "payments/ui/FRM_WK_SS_ShiharaiYoteiFrame.h"
#include "platform/TextCodec.h"
#include "tests/payments/PaymentFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace dovra;

namespace {

class PaymentCsvExportsTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
        // Workers still traded with, as the worker list shows them.
        Exec("update MASTER_SUPPLIER set SM_CODE = SM_ID, SM_KEITAI_IKBN = 1, SM_SMGID = 0, "
             "SM_TORIHIKIJOUKYOU_IKBN = 1");
        const int id = NewNotice(12, "202401");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = timestamp '2024-01-05 00:00:00', "
                     "SHR_SHIHARAI_KINGAKU = 1500 where SHR_ID = %1")
                 .arg(id));
    }
    void TearDown() override {
        TListFrame::SetSaveDialogHook({});
        PaymentFixture::TearDown();
    }
};

// Clicks the export of one screen; the save dialog answers `path`.
struct PayExportKind {
    const char* name;
    std::function<void()> run;
};

}  // namespace

TEST_F(PaymentCsvExportsTest, ReplacedCharactersAreToldBeforeTheCreatedNotice) {
    const std::vector<PayExportKind> kinds = {
        {"作業者一覧",
         [] {
             TFRM_WK_Book_SupplierMainFrame f;
             f.resize(900, 420);
             f.FormFieldClear(QStringLiteral("D"));
             f.show();
             f.LoadAll();
             QApplication::processEvents();
             f.CSV_SpeedButton->click();
         }},
        {"支払一覧",
         [] {
             TFRM_WK_SS_ShiharaiMain_SupplierFrame f;
             f.FormFieldClear();
             f.SHR_SHIHARAIYM_ComboBox1->setCurrentText("2024");
             f.SHR_SHIHARAIYM_ComboBox2->setCurrentText("1");
             f.DataReadSet_SHIHARAI();
             f.CSV_SpeedButton->click();
         }},
        {"振込予定一覧",
         [] {
             TFRM_WK_SS_ShiharaiYoteiFrame f;
             f.FormFieldClear();
             f.WkYY_ComboBox->setCurrentText("2024");
             f.WkMM_ComboBox->setCurrentText("1");
             f.Load();
             f.CSV_SpeedButton->click();
         }},
    };
    const struct {
        const char* name;     // the worker's name in the database
        const char* written;  // as the file holds it
        QStringList messages;
    } names[] = {
        {"𠮷田工業", "?田工業",
         {"Windows の日本語の文字コードで書き込めない文字があったため、「?」に置き換えて書き込みました。"}},
        {"鮨🍣工業", "鮨?工業",
         {"Windows の日本語の文字コードで書き込めない文字があったため、「?」に置き換えて書き込みました。"}},
        {"吉田工業", "吉田工業", {}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    TListFrame::SetSaveDialogHook([&](const QString&) { return path; });
    for (const auto& n : names) {
        Exec(QString("update MASTER_SUPPLIER set SM_NAME = '%1' where SM_ID = 12").arg(QString::fromUtf8(n.name)));
        for (const PayExportKind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + " / " + n.name);
            QFile::remove(path);
            RecordingMessages msgs;
            k.run();
            // The box (when any) first, then the self-closing notice.
            EXPECT_EQ(msgs.all, n.messages + QStringList{"作成しました。"});
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = FromCp932(file.readAll());
            EXPECT_TRUE(text.contains(QString::fromUtf8(n.written))) << text.toStdString();
        }
    }
}
