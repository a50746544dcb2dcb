// The about box and the developers' test-mail form.
#pragma once

#include "core/ui/TDialogBase.h"

class QLabel;
class QPushButton;

namespace dovra {

// "2013" in 2013, "2013-YYYY" after it.
QString AboutYearText(int year);

class TAboutBox : public TDialogBase {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    QLabel *ProgramIcon, *ProductName, *Version, *Copyright, *Comments;
    QPushButton *OKButton, *Button1;
};

class TSampleMailForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSampleMailForm(QWidget* owner = nullptr);
    QPushButton* Button1;
    void Button1Click();
};

extern TAboutBox* AboutBox;
extern TSampleMailForm* SampleMailForm;

}  // namespace dovra
