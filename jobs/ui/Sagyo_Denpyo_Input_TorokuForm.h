// The period dialog of a new work slip ("■登録期間"): the work day only, or
// chosen weekdays over a period (jobs/SagyoTerm.h).
#pragma once

#include "core/ui/TDialogBase.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dovra {

struct TSagyoTerm;

class TSagyo_Denpyo_Input_TorokuForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSagyo_Denpyo_Input_TorokuForm(QWidget* owner = nullptr);
    ~TSagyo_Denpyo_Input_TorokuForm() override;

    // Shows the dialog modally for the slip form's work day (its text) and
    // returns the period chosen; a dialog closed otherwise than by "保存"
    // returns a period of no day. Frees itself when closed.
    void TermGet(const QString& workDayText, TSagyoTerm& term);

    QRadioButton* RadioButton_Nashi = nullptr;  // 当日のみ
    QRadioButton* RadioButton_Ari = nullptr;    // 期間設定
    QFrame* Panel_Kikan = nullptr;
    QLineEdit* MaskEdit_KIKAN1 = nullptr;
    QLineEdit* MaskEdit_KIKAN2 = nullptr;
    QToolButton* plButton_KIKAN1 = nullptr;
    QToolButton* plButton_KIKAN2 = nullptr;
    QCheckBox* CheckBox_MON = nullptr;
    QCheckBox* CheckBox_TUE = nullptr;
    QCheckBox* CheckBox_WED = nullptr;
    QCheckBox* CheckBox_THU = nullptr;
    QCheckBox* CheckBox_FRI = nullptr;
    QCheckBox* CheckBox_SAT = nullptr;
    QCheckBox* CheckBox_SUN = nullptr;
    QPushButton* Save_Button = nullptr;  // 保存

    // Keeps the work day and clears the result (TermGet does this first).
    void Prepare(const QString& workDayText);
    void RadioButton_NashiClick();
    void RadioButton_AriClick();
    // "保存": checks the period and closes the dialog with it; a bad period
    // is refused with a message and the dialog stays open.
    void Save_ButtonClick();
    // The result so far.
    void Result(TSagyoTerm& term) const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QCheckBox* week_[7] = {};
};

extern TSagyo_Denpyo_Input_TorokuForm* Sagyo_Denpyo_Input_TorokuForm;

}  // namespace dovra
