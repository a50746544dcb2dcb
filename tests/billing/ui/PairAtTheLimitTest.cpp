// A character of two UTF-16 units (😀, 𠮷) put into a field at its length
// limit, in the running forms: the customer's name (30) and the sales slip
// grid's 摘要 column (50). What does not fit whole is left out whole, and
// the database keeps the text as it was shown, never with a "?" at its end.
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

enum class PutPal { Key, Paste, InputMethod };

// Puts `text` at the caret of `edit` the way a user does.
void PutIntoPal(QLineEdit* edit, PutPal how, const QString& text) {
    switch (how) {
    case PutPal::Key: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        break;
    }
    case PutPal::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case PutPal::InputMethod: {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(edit, &committed);
        break;
    }
    }
}

class PairAtTheLimitTest : public test::BillingFixture {};

TEST_F(PairAtTheLimitTest, CustomerNameKeepsWholeCharactersOnly) {
    const struct {
        const char* name;
        QString shown;  // the name before
        int caret;
        PutPal how;
        const char* put;
        QString kept;    // the name in the box afterwards
        QString stored;  // the name the database keeps ("〓" for a character it cannot keep)
    } cases[] = {
        {"pasted at the end, one unit left", QString(29, u'名'), 29, PutPal::Paste, "😀", QString(29, u'名'),
         QString(29, u'名')},
        {"committed in the middle, one unit left", QString(29, u'名'), 3, PutPal::InputMethod, "𠮷",
         QString(29, u'名'), QString(29, u'名')},
        {"pasted at the end, a character and a pair into two units", QString(28, u'名'), 28, PutPal::Paste, "様😀",
         QString(28, u'名') + u'様', QString(28, u'名') + u'様'},
        {"typed at the end, two units left", QString(28, u'名'), 28, PutPal::Key, "😀",
         QString(28, u'名') + QString::fromUtf8("😀"), QString(28, u'名') + QString::fromUtf8("〓")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages rec;
        LastID_CM = 0;
        QString shown;
        test::WhenModalIs<TMaster_Cust_InputForm>([&](TMaster_Cust_InputForm* f) {
            QCoreApplication::processEvents();
            f->CM_NAME_Edit->setFocus();
            f->CM_NAME_Edit->setText(c.shown);
            f->CM_NAME_Edit->setCursorPosition(c.caret);
            PutIntoPal(f->CM_NAME_Edit, c.how, QString::fromUtf8(c.put));
            shown = f->CM_NAME_Edit->text();
            f->CM_KANA_Edit->setText(QStringLiteral("ﾅﾏｴ"));
            f->CM_SHIMEBI_ComboBox->setEditText(QStringLiteral("末"));
            QTest::keyClick(f->CM_NAME_Edit, Qt::Key_F5);
        });
        (new TMaster_Cust_InputForm)->Main(QStringLiteral("I"), 0);
        EXPECT_EQ(rec.messages, QStringList());
        EXPECT_EQ(shown, c.kept);
        ASSERT_GT(LastID_CM, 0);
        EXPECT_EQ(Scalar(QString("select CM_NAME from MASTER_CUST where CM_ID = %1").arg(LastID_CM)), c.stored);
    }
}

TEST_F(PairAtTheLimitTest, SalesSlipTekiyouKeepsWholeCharactersOnly) {
    AddCustomer(1, "山田建設", "ヤマダ");
    const int sei = NewInvoice(1, 0, 1, "202612");
    constexpr int cHinmei = 6, cTekiyou = 7, cSuryo = 8, cTanka = 10;
    const struct {
        const char* name;
        QString shown;  // the cell before
        int caret;
        PutPal how;
        const char* put;
        QString kept;    // the cell afterwards
        QString stored;  // what the database keeps
    } cases[] = {
        {"pasted at the end, one unit left", QString(49, u'摘'), 49, PutPal::Paste, "😀", QString(49, u'摘'),
         QString(49, u'摘')},
        {"committed in the middle, one unit left", QString(49, u'摘'), 10, PutPal::InputMethod, "𠮷",
         QString(49, u'摘'), QString(49, u'摘')},
        {"typed at the end, two units left", QString(48, u'摘'), 48, PutPal::Key, "𠮷",
         QString(48, u'摘') + QString::fromUtf8("𠮷"), QString(48, u'摘') + QString::fromUtf8("〓")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages rec;
        QString shown;
        test::WhenModalIs<TUriage_Denpyo_InputForm>([&](TUriage_Denpyo_InputForm* f) {
            QCoreApplication::processEvents();
            TStringGrid* g = f->StringGrid1;
            f->URI_URIAGE_YMD_MaskEdit->setText("2026/12/05");
            g->SetCells(cHinmei, 1, "足場");
            g->SetCells(cSuryo, 1, "2");
            g->SetCells(cTanka, 1, "1500");
            f->CellExit(cTanka, 1);
            g->SetCells(cTekiyou, 1, c.shown);
            g->setFocus();
            g->SetCol(cTekiyou);
            g->SetRow(1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            g->edit(g->currentIndex());
            auto* ed = g->findChild<QLineEdit*>();
            ASSERT_NE(ed, nullptr);
            ed->setCursorPosition(c.caret);
            PutIntoPal(ed, c.how, QString::fromUtf8(c.put));
            shown = ed->text();
            QTest::keyClick(ed, Qt::Key_Return);
            QCoreApplication::processEvents();
            f->Save_SpeedButton->click();
        });
        auto* f = new TUriage_Denpyo_InputForm;
        f->Prepare("I", sei, QString(), 1, 1, 0);
        f->exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rec.messages, QStringList());
        EXPECT_EQ(shown, c.kept);
        EXPECT_EQ(Scalar("select URI_TEKIYOU from URIAGE order by URI_ID desc rows 1"), c.stored);
    }
}

}  // namespace
