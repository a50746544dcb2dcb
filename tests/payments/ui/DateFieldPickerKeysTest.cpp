// Ctrl+Enter in a date field presses the "･･･" beside it on every form that
// has one, as on the work slip: the date picker opens on the field's date and
// the date chosen there replaces the field's text.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "core/Messages.h"
#include "core/ui/Y_DateGet.h"
#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "payments/ui/Sagyo_Denpyo_List_ForMeisai.h"
#include "payments/ui/Sagyo_IraiMain_History.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace dovra;

namespace {

class DateFieldPickerKeysTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        MyPCName = "PC-A";
    }
};

// An entry form is closed without its question about unsaved changes.
void CloseEntryForm(QDialog* d) {
    static_cast<TEntryFormBase*>(d)->Cancel_SpeedButton->hide();
    d->close();
}
void RejectDialog(QDialog* d) { d->reject(); }

}  // namespace

TEST_F(DateFieldPickerKeysTest, CtrlEnterInADateFieldOpensItsPicker) {
    RecordingMessages rec;
    const int sei = NewInvoice(1, 0, 1, "202612");
    const int shr = NewNotice(12, "202405");
    // The work slip list of a payment slip opens from a payment slip.
    auto slip = std::make_unique<TMEISAI_Denpyo_InputForm>();
    slip->Prepare("I", shr, QString(), 12);

    const struct {
        const char* name;
        std::function<QDialog*()> open;  // the dialog, prepared; its exec() runs it
        const char* field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void(QDialog*)> ready;  // makes the field usable, when needed
        std::function<void(QDialog*)> close;
    } cases[] = {
        {"payment slip, new: 作業日",
         [&] {
             auto* f = new TMEISAI_Denpyo_InputForm;
             f->Prepare("I", shr, QString(), 12);
             return f;
         },
         "MEI_MEISAI_YMD_MaskEdit", Qt::Key_Return, Qt::ControlModifier, {}, CloseEntryForm},
        {"sales slip, new: date",
         [&] {
             auto* f = new TUriage_Denpyo_InputForm;
             f->Prepare("I", sei, QString(), 1, 1, 0);
             return f;
         },
         "URI_URIAGE_YMD_MaskEdit", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {}, CloseEntryForm},
        {"payment notice: 締切年月日",
         [&] {
             auto* f = new TSHIHARAI_InputForm;
             f->Prepare("U", shr);
             return f;
         },
         "SHR_SHIHARAI_YMD_MaskEdit", Qt::Key_Return, Qt::ControlModifier, {}, CloseEntryForm},
        {"invoice: 請求年月日",
         [&] {
             auto* f = new TSEIKYU_InputForm;
             f->Prepare("U", sei, 1);
             return f;
         },
         "SEI_SEIKYU_YMD_MaskEdit", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {}, CloseEntryForm},
        {"登録期間: from",
         [] {
             auto* f = new TSagyo_Denpyo_Input_TorokuForm;
             f->Prepare("2026/12/14");
             return f;
         },
         "MaskEdit_KIKAN1", Qt::Key_Return, Qt::ControlModifier,
         [](QDialog* d) { static_cast<TSagyo_Denpyo_Input_TorokuForm*>(d)->RadioButton_Ari->click(); },
         RejectDialog},
        {"登録期間: to",
         [] {
             auto* f = new TSagyo_Denpyo_Input_TorokuForm;
             f->Prepare("2026/12/14");
             return f;
         },
         "MaskEdit_KIKAN2", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier,
         [](QDialog* d) { static_cast<TSagyo_Denpyo_Input_TorokuForm*>(d)->RadioButton_Ari->click(); },
         RejectDialog},
        {"work request history: from",
         [] {
             auto* f = new TSagyo_IraiMain_HistoryForm;
             f->Prepare(7, "駅前ビル改修");
             return f;
         },
         "Date_MaskEdit1", Qt::Key_Return, Qt::ControlModifier, {}, RejectDialog},
        {"work request history: to",
         [] {
             auto* f = new TSagyo_IraiMain_HistoryForm;
             f->Prepare(7, "駅前ビル改修");
             return f;
         },
         "Date_MaskEdit2", Qt::Key_Return, Qt::ControlModifier, {}, RejectDialog},
        {"work slips for a payment slip: from",
         [&] {
             auto* f = new TSagyo_Denpyo_List_ForMeisaiForm(slip.get());
             f->Prepare(12, 0, false, "佐藤工業");
             return f;
         },
         "Date_MaskEdit1", Qt::Key_Return, Qt::ControlModifier, {}, RejectDialog},
        {"work slips for a payment slip: to",
         [&] {
             auto* f = new TSagyo_Denpyo_List_ForMeisaiForm(slip.get());
             f->Prepare(12, 0, false, "佐藤工業");
             return f;
         },
         "Date_MaskEdit2", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {}, RejectDialog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QDialog> dialog = c.open();
        bool ran = false;
        QString opened = "(none)", text;
        QDate start;
        test::WhenModalIs<QDialog>(
            [&](QDialog* shown) {
                QCoreApplication::processEvents();
                shown->activateWindow();
                QApplication::setActiveWindow(shown);
                if (c.ready) c.ready(shown);
                auto* field = shown->findChild<QLineEdit*>(c.field);
                if (field) {
                    field->setText("2026/11/05");
                    field->setFocus();
                    QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* w) {
                        opened = QString::fromLatin1(w->metaObject()->className());
                        if (auto* d = qobject_cast<TY_DateGetForm*>(w)) {
                            start = d->MonthCalendar1->selectedDate();
                            d->MonthCalendar1->setSelectedDate(QDate(2026, 12, 18));
                            d->Button1->click();
                        } else {
                            w->close();
                        }
                    });
                    QTest::keyClick(field, c.key, c.modifiers);
                    delete wait;  // nothing opened: the wait is called off
                    text = field->text();
                } else {
                    ADD_FAILURE() << "no field " << c.field;
                }
                ran = true;
                c.close(shown);
            },
            [&](QDialog* m) { return m == dialog.data(); });
        dialog->exec();
        test::FlushDeletes();
        EXPECT_TRUE(ran);
        EXPECT_EQ(opened.toStdString(), "dovra::TY_DateGetForm");
        EXPECT_EQ(start.toString(Qt::ISODate).toStdString(), "2026-11-05");
        EXPECT_EQ(text.toStdString(), "2026/12/18");
    }
    EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
}
