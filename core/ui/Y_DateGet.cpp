#include "core/ui/Y_DateGet.h"

#include "core/ui/ScreenFit.h"
#include "platform/DateTime.h"

#include "core/VTFunc.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/QtJapanese.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovra {

TY_DateGetForm* Y_DateGetForm = nullptr;
DateTime DateGet_Today;
DateTime DateGet_Result;

namespace {

DateTime FromQDate(const QDate& q) {
    auto d = DateTime::fromYMD(q.year(), q.month(), q.day());
    return d ? *d : DateTime{};
}

QDate ToQDate(DateTime d) { return QDate(d.year(), d.month(), d.day()); }

}  // namespace

TY_DateGetForm::TY_DateGetForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_DateGetForm");
    setWindowTitle(QStringLiteral("日付の選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(260, 253);

    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName("MonthCalendar1");
    MonthCalendar1->setAttribute(Qt::WA_InputMethodEnabled, false);
    MonthCalendar1->setLocale(JapaneseLocale());  // month and weekday headings  // month and weekday headings
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    MonthCalendar1->setSelectedDate(QDate::currentDate());

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setAlignment(Qt::AlignCenter);
    QFont f(MapFontFamily(QStringLiteral("Meiryo UI")));
    f.setPixelSize(15);
    Edit1->setFont(f);
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    Edit1->setPalette(p);

    Button1 = new QPushButton(QStringLiteral("設定"), this);
    Button1->setObjectName("Button1");
    Button1->setToolTip(QStringLiteral("日付をダブルクリックでも設定できます。"));
    Button1->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(MonthCalendar1, 1);
    lay->addWidget(Edit1);
    lay->addWidget(Button1);

    connect(MonthCalendar1, &QCalendarWidget::clicked, this,
            [this](const QDate& d) { Edit1->setText(DateText(FromQDate(d))); });
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this,
            [this] { Edit1->setText(DateText(FromQDate(MonthCalendar1->selectedDate()))); });
    connect(MonthCalendar1, &QCalendarWidget::activated, this, [this](const QDate&) { Choose(); });
    connect(Button1, &QPushButton::clicked, this, &TY_DateGetForm::Choose);
    connect(Edit1, &QLineEdit::textChanged, this, &TY_DateGetForm::Edit1Change);

    PlaceAtMainWindowCorner(this);
}

TY_DateGetForm::~TY_DateGetForm() {
    if (Y_DateGetForm == this) Y_DateGetForm = nullptr;
}

QString TY_DateGetForm::DateText(DateTime d) {
    if (d.isEmpty()) return {};
    return QString::fromStdString(d.toDateString()) + QStringLiteral("（") + DayOfWeekName(2, d) +
           QStringLiteral("）");
}

void TY_DateGetForm::DateGet(DateTime pToday, DateTime& PDate) {
    DateGet_Result = DateTime{};
    DateGet_Today = pToday;
    exec();  // freed once back in the event loop
    PDate = DateGet_Result;
    if (Y_DateGetForm == this) Y_DateGetForm = nullptr;
}

void TY_DateGetForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QDate start = DateGet_Today.isEmpty() ? QDate::currentDate() : ToQDate(DateGet_Today);
    MonthCalendar1->setSelectedDate(start);
    Edit1->setText(DateText(FromQDate(MonthCalendar1->selectedDate())));
}

void TY_DateGetForm::Choose() {
    DateGet_Result = FromQDate(MonthCalendar1->selectedDate());
    accept();
}

void TY_DateGetForm::Edit1Change() {
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Text, Edit1->text().contains(QStringLiteral("日")) ? Qt::red : Qt::black);
    Edit1->setPalette(p);
}

DateTime PickDate(DateTime start, QWidget* owner) {
    auto* f = new TY_DateGetForm(owner);
    Y_DateGetForm = f;
    DateTime r;
    f->DateGet(start, r);
    return r;
}

bool PickDateInto(QLineEdit* box, QWidget* owner) {
    if (!box) return false;
    const DateTime d = PickDate(SafeStrToDate(box->text().trimmed(), DateTime()), owner);
    if (d.isEmpty()) return false;
    box->setText(SafeDateToStr(d));
    box->setFocus();
    box->setSelection(9, 1);
    return true;
}

void ConnectDatePicker(QLineEdit* box, QAbstractButton* button, QWidget* owner) {
    if (!box || !button) return;
    QObject::connect(button, &QAbstractButton::clicked, owner ? static_cast<QObject*>(owner) : button,
                     [box = QPointer<QLineEdit>(box), owner] {
                         if (!box) return;
                         const DateTime d = PickDate(SafeStrToDate(box->text().trimmed(), DateTime()), owner);
                         if (!d.isEmpty() && box) box->setText(SafeDateToStr(d));
                     });
    CtrlEnterPresses(box, button);
}

}  // namespace dovra
