// The date picker: one date on a month calendar.
#pragma once

#include "core/ui/TDialogBase.h"

class QAbstractButton;
class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace dovra {

// (platform/DateTime.h is not included here: moc cannot parse <compare>.)
class DateTime;

class TY_DateGetForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_DateGetForm(QWidget* owner = nullptr);
    ~TY_DateGetForm() override;

    // Shows the dialog modally starting on pToday (today when no date) and
    // returns the chosen date in PDate, no date when it was closed without
    // choosing. The dialog frees itself when it closes.
    void DateGet(DateTime pToday, DateTime& PDate);

    QCalendarWidget* MonthCalendar1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;  // "設定"

    // "yyyy/mm/dd（曜）" as the edit shows a date.
    static QString DateText(DateTime d);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Choose();
    void Edit1Change();
};

extern TY_DateGetForm* Y_DateGetForm;
// The starting date handed in and the chosen date handed back.
extern DateTime DateGet_Today;
extern DateTime DateGet_Result;

// Creates the dialog (owned by `owner`) into Y_DateGetForm and runs DateGet.
DateTime PickDate(DateTime start, QWidget* owner = nullptr);

// The "･･･" button beside a date box: the picker opens on the box's date
// (no date when the box holds none); a chosen date is written into the box
// as date text and the box takes the focus with its tenth character (the
// day's last figure) selected. Returns whether a date was chosen.
bool PickDateInto(QLineEdit* box, QWidget* owner);

// Wires a date box to its "･･･" button: a click opens the picker (owned by
// `owner`) on the box's date, no date when the box holds none, and a chosen
// date replaces the box's text; closed without a choice, the box is left
// as it was. Ctrl+Enter in the box presses the button (CtrlEnterPresses).
// A button whose click does more keeps its own handler and takes only
// CtrlEnterPresses.
void ConnectDatePicker(QLineEdit* box, QAbstractButton* button, QWidget* owner);

}  // namespace dovra
