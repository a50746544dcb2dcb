#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"

#include "core/VTFunc.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_DateGet.h"
#include "jobs/SagyoTerm.h"
#include "platform/DateTime.h"
#include "platform/ui/Colors.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TSagyo_Denpyo_Input_TorokuForm* Sagyo_Denpyo_Input_TorokuForm = nullptr;

namespace {
QString gWorkDay;
TSagyoTerm gTerm;

const QColor kPanelOn = BgrColor(14480885);

QLineEdit* DateEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("9999/99/99; "));
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setFixedWidth(100);
    return e;
}

bool IsDate(const QLineEdit* e) { return !SafeStrToDate(e->text().trimmed(), DateTime()).isEmpty(); }
}  // namespace

TSagyo_Denpyo_Input_TorokuForm::TSagyo_Denpyo_Input_TorokuForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Sagyo_Denpyo_Input_TorokuForm");
    // No title bar and no cancel: the dialog closes through "保存".
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* title = new QLabel(QStringLiteral("■登録期間"), frame);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    RadioButton_Nashi = new QRadioButton(QStringLiteral("当日のみ"), frame);
    RadioButton_Nashi->setObjectName("RadioButton_Nashi");
    RadioButton_Ari = new QRadioButton(QStringLiteral("期間設定"), frame);
    RadioButton_Ari->setObjectName("RadioButton_Ari");

    Panel_Kikan = new QFrame(frame);
    Panel_Kikan->setObjectName("Panel_Kikan");
    Panel_Kikan->setAutoFillBackground(true);
    MaskEdit_KIKAN1 = DateEdit(Panel_Kikan, "MaskEdit_KIKAN1");
    MaskEdit_KIKAN2 = DateEdit(Panel_Kikan, "MaskEdit_KIKAN2");
    plButton_KIKAN1 = new QToolButton(Panel_Kikan);
    plButton_KIKAN1->setText(QStringLiteral("･･･"));
    plButton_KIKAN2 = new QToolButton(Panel_Kikan);
    plButton_KIKAN2->setText(QStringLiteral("･･･"));
    const char* names[7] = {"CheckBox_MON", "CheckBox_TUE", "CheckBox_WED", "CheckBox_THU",
                            "CheckBox_FRI", "CheckBox_SAT", "CheckBox_SUN"};
    const char* captions[7] = {"月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日", "日曜日"};
    for (int i = 0; i < 7; ++i) {
        week_[i] = new QCheckBox(QString::fromUtf8(captions[i]), Panel_Kikan);
        week_[i]->setObjectName(names[i]);
    }
    CheckBox_MON = week_[0];
    CheckBox_TUE = week_[1];
    CheckBox_WED = week_[2];
    CheckBox_THU = week_[3];
    CheckBox_FRI = week_[4];
    CheckBox_SAT = week_[5];
    CheckBox_SUN = week_[6];

    auto* pl = new QGridLayout(Panel_Kikan);
    auto* dates = new QHBoxLayout;
    dates->addWidget(MaskEdit_KIKAN1);
    dates->addWidget(plButton_KIKAN1);
    dates->addWidget(new QLabel(QStringLiteral("～"), Panel_Kikan));
    dates->addWidget(MaskEdit_KIKAN2);
    dates->addWidget(plButton_KIKAN2);
    dates->addStretch(1);
    pl->addLayout(dates, 0, 0, 1, 4);
    for (int i = 0; i < 7; ++i) pl->addWidget(week_[i], 1 + i / 4, i % 4);

    Save_Button = new QPushButton(QStringLiteral("保存"), frame);
    Save_Button->setObjectName("Save_Button");
    // Enter answers "保存" wherever the focus is (the radio buttons, the
    // dates and the weekday boxes let it through to the dialog).
    Save_Button->setAutoDefault(false);
    Save_Button->setDefault(true);

    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(title);
    fl->addWidget(RadioButton_Nashi);
    fl->addWidget(RadioButton_Ari);
    fl->addWidget(Panel_Kikan);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Save_Button);
    fl->addLayout(bottom);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(frame);

    connect(RadioButton_Nashi, &QRadioButton::clicked, this, &TSagyo_Denpyo_Input_TorokuForm::RadioButton_NashiClick);
    connect(RadioButton_Ari, &QRadioButton::clicked, this, &TSagyo_Denpyo_Input_TorokuForm::RadioButton_AriClick);
    connect(Save_Button, &QPushButton::clicked, this, &TSagyo_Denpyo_Input_TorokuForm::Save_ButtonClick);
    ConnectDatePicker(MaskEdit_KIKAN1, plButton_KIKAN1, this);
    ConnectDatePicker(MaskEdit_KIKAN2, plButton_KIKAN2, this);

    PlaceAtMainWindowCorner(this);
}

TSagyo_Denpyo_Input_TorokuForm::~TSagyo_Denpyo_Input_TorokuForm() {
    if (Sagyo_Denpyo_Input_TorokuForm == this) Sagyo_Denpyo_Input_TorokuForm = nullptr;
}

void TSagyo_Denpyo_Input_TorokuForm::Prepare(const QString& workDayText) {
    gWorkDay = workDayText;
    gTerm = TSagyoTerm{};
}

void TSagyo_Denpyo_Input_TorokuForm::TermGet(const QString& workDayText, TSagyoTerm& term) {
    Prepare(workDayText);
    exec();  // freed once back in the event loop
    term = gTerm;
}

void TSagyo_Denpyo_Input_TorokuForm::Result(TSagyoTerm& term) const { term = gTerm; }

void TSagyo_Denpyo_Input_TorokuForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    RadioButton_NashiClick();
}

void TSagyo_Denpyo_Input_TorokuForm::keyPressEvent(QKeyEvent* e) {
    // No cancel: Escape does not close the dialog, only "保存" does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    TDialogBase::keyPressEvent(e);
}

void TSagyo_Denpyo_Input_TorokuForm::RadioButton_NashiClick() {
    RadioButton_Nashi->setChecked(true);
    MaskEdit_KIKAN1->clear();
    MaskEdit_KIKAN2->clear();
    for (QCheckBox* c : week_) c->setChecked(false);
    Panel_Kikan->setEnabled(false);
    const QColor face = palette().color(QPalette::Button);
    SetInputColor(Panel_Kikan, face);
    SetInputColor(MaskEdit_KIKAN1, face);
    SetInputColor(MaskEdit_KIKAN2, face);
}

void TSagyo_Denpyo_Input_TorokuForm::RadioButton_AriClick() {
    RadioButton_Ari->setChecked(true);
    Panel_Kikan->setEnabled(true);
    SetInputColor(Panel_Kikan, kPanelOn);
    SetInputColor(MaskEdit_KIKAN1, Qt::white);
    SetInputColor(MaskEdit_KIKAN2, Qt::white);
    const DateTime first = SafeStrToDate(gWorkDay.trimmed(), DateTime());
    MaskEdit_KIKAN1->setText(gWorkDay);
    MaskEdit_KIKAN2->setText(first.isEmpty() ? gWorkDay : QString::fromStdString(first.addDays(7).toDateString()));
    for (int i = 0; i < 7; ++i) week_[i]->setChecked(i < 6);
}

void TSagyo_Denpyo_Input_TorokuForm::Save_ButtonClick() {
    TSagyoTerm t;
    if (RadioButton_Ari->isChecked()) {
        for (QLineEdit* e : {MaskEdit_KIKAN1, MaskEdit_KIKAN2}) {
            if (!IsDate(e)) {
                ShowMsgBox(kSagyoTermInvalidMsg);
                FocusField(e);
                return;
            }
        }
        std::array<bool, 7> week{};
        for (size_t i = 0; i < 7; ++i) week[i] = week_[i]->isChecked();
        t = SagyoTermPeriod(SafeStrToDate(MaskEdit_KIKAN1->text().trimmed(), DateTime()),
                            SafeStrToDate(MaskEdit_KIKAN2->text().trimmed(), DateTime()), week);
        // A period that stores no slip is refused here, the dialog stays open.
        const QString problem = SagyoTermProblem(t);
        if (!problem.isEmpty()) {
            ShowMsgBox(problem);
            FocusField(problem == kSagyoTermInvalidMsg ? MaskEdit_KIKAN2 : static_cast<QWidget*>(CheckBox_MON));
            return;
        }
    } else {
        t = SagyoTermToday(SafeStrToDate(gWorkDay.trimmed(), DateTime()));
    }
    gTerm = t;
    accept();
}

}  // namespace dovra
