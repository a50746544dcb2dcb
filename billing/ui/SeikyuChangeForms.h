// The invoice change dialogs: the change choice, the split / billing-month
// change form with its month dialog, the bulk unit-price form, and the
// work-slip import picker of the sales-slip form. Each takes the invoice ID
// (the picker: the job and the slip being edited), so that the invoice list
// and the sales-slip form only open them:
//
//   int kind = TSEIKYU_Change_SelectForm(this).Main();           // 1, 2, 3 or 9
//   kind 1/3: (new TSEIKYU_BunkatuForm(this))->Main(seiId, ptn, kind);
//   kind 2:   (new TUriage_ChangeForm(this))->Main(seiId, ptn);
//   import:   TSagyo_Denpyo_List_ForUriageForm f(this);
//             if (f.Main(kmId, sgyId, saved, kmName, cmName)) take f.Rows(),
//             f.SagyoDay(), f.SagyoID() into the slip form.
#pragma once

#include "billing/SagyoTorikomi.h"
#include "billing/SeikyuBunkatu.h"
#include "billing/UriageChange.h"
#include "platform/ui/StringGrid.h"

#include "core/ui/TDialogBase.h"
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace dovra {

class FieldFocusHints;

// The four amount fields of one invoice side with the manual box. Typed by
// hand (the box ticked) they are white, and each shows the focus colour and
// its hint ("消費税率：数値入力") through the form's FieldFocusHints while it
// has the focus, its amount without separators; computed they are read-only
// in the button face colour.
class TAmountArea : public QWidget {
    Q_OBJECT
public:
    explicit TAmountArea(QWidget* parent = nullptr);
    QCheckBox* Manual_CheckBox;
    QLineEdit *Goukei_Edit, *Rate_Edit, *Zei_Edit, *Seikyu_Edit;
    void Show(const BunkatuAmounts& a);
    BunkatuAmounts Read() const;
    QLineEdit* Field(BunkatuField f) const;
    void SetManual(bool on);
    // The focus colour and the hints of the four fields, in the form's status bar.
    void InstallHints(FieldFocusHints* hints);
signals:
    void manualChanged(bool on);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TSEIKYU_Change_SelectForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_Change_SelectForm(QWidget* owner = nullptr);
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *Cancel_SpeedButton;
    QStatusBar* StatusBar1;
    // 1 split, 2 bulk unit price, 3 billing month, 9 closed without a choice.
    int Main();
    int Choice() const { return choice_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int choice_ = 9;
};

class TSEIKYU_Bunkatu_Sub01Form : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_Bunkatu_Sub01Form(QWidget* owner = nullptr);
    QComboBox *YY_ComboBox, *MM_ComboBox;
    QPushButton *OK_Button, *Cancel_Button;
    // Preset: the month after the source's; the choice in Target() (kind New
    // or Existing) when accepted.
    bool Main(const TSeikyu& source);
    // The source and the preset without showing the dialog.
    void SetSource(const TSeikyu& source);
    const MonthTarget& Target() const { return target_; }
    void OK_ButtonClick();

private:
    TSeikyu source_;
    MonthTarget target_;
};

class TSEIKYU_BunkatuForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_BunkatuForm(QWidget* owner = nullptr);
    ~TSEIKYU_BunkatuForm() override;
    QLabel *Title_Label, *LeftCode_Label, *RightCode_Label, *RightHeading_Label;
    // Header rows: billing month, job ("*****" without one; hidden on pattern 1), customer.
    QLineEdit *SEI_SEIKYUYM_Edit, *SEI_KMID_Edit, *SEI_CMID_Edit;
    QLabel* KmCaption_Label;
    TStringGrid *StringGrid1, *StringGrid2;
    TAmountArea *LeftAmounts, *RightAmounts;
    QPushButton *IdoBitBtn, *ReturnBitBtn, *BitBtn1;
    QToolButton *Save_SpeedButton, *Cancel_SpeedButton;
    QToolButton* SpeedButton13;  // one-point help of the split or of the month change
    QStatusBar* StatusBar1;
    // Status-bar panels 0 (the hint of the amount being typed) and 1 (the
    // buttons' texts, the selected line's slip and job).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    int Main(int pSEI_ID, int pPTN, int pMode);
    // Without the modal loop (tests): opens, locks and (mode 3) asks the month.
    void Prepare(int pSEI_ID, int pPTN, int pMode);
    void IdoBitBtnClick();
    void ReturnBitBtnClick();
    void Save_SpeedButtonClick();
    const BunkatuRequest& Request() const { return req_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void open();
    void openGuarded();
    void showSides();
    void showRecomputed();
    void moveSlip(bool back);
    void fillGrid(TStringGrid* g, const std::vector<TUriage>& lines);
    void stop(const QString& message);
    bool lock(int seiId);
    void unlockAll();

    int seiId_ = 0, ptn_ = 1, mode_ = 1;
    QLabel* status_[2] = {nullptr, nullptr};
    TSeikyu source_;
    BunkatuRequest req_;
    QList<int> locked_;
    QHash<int, QString> jobNames_;
};

class TUriage_ChangeForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TUriage_ChangeForm(QWidget* owner = nullptr);
    ~TUriage_ChangeForm() override;
    QLabel* Label_Hinmei;
    // Header rows: billing month, job ("*****" without one; hidden on pattern
    // 1), customer; the invoice code and the pattern text.
    QLineEdit *SEI_SEIKYUYM_Edit, *SEI_KMID_Edit, *SEI_CMID_Edit, *L_SEI_CODE_Edit, *Edit_PTN_L;
    QLabel* KmCaption_Label;
    TStringGrid* StringGrid1;
    TAmountArea* Amounts;
    QStatusBar* StatusBar1;
    // Status-bar panels 0 (the hint of the amount being typed) and 1.
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    QLineEdit* TankaEdit;
    QPushButton *BitBtn1, *BitBtn2;
    QToolButton *Save_SpeedButton, *Cancel_SpeedButton;
    QToolButton* SpeedButton13;  // one-point help

    int Main(int pSEI_ID, int pPTN);
    void Prepare(int pSEI_ID, int pPTN);
    void BitBtn2Click();  // OK
    void Save_SpeedButtonClick();
    const std::vector<BulkPriceLine>& Lines() const { return lines_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void load();
    void loadGuarded();
    void fill();
    void rowSelected(int row);
    void setApplying(bool on);
    int seiId_ = 0, ptn_ = 1;
    QLabel* status_[2] = {nullptr, nullptr};
    bool locked_ = false;
    std::vector<BulkPriceLine> lines_;
    QHash<int, QString> jobNames_;
};

class TSagyo_Denpyo_List_ForUriageForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSagyo_Denpyo_List_ForUriageForm(QWidget* owner = nullptr);
    QLabel *Label_Kouji, *Label_Cust;
    QLineEdit *DateFrom_Edit, *DateTo_Edit;
    QToolButton *SpeedButton_Prev, *SpeedButton_Fow;
    TStringGrid *StringGrid1, *StringGrid3;
    QToolButton *Get_SpeedButton, *Cancel_SpeedButton;

    // True when a work slip was taken; its rows, date and ID then stand in
    // Rows(), SagyoDay() and SagyoID().
    bool Main(int pKmID, int pSGYID, bool pSumi, const QString& pKmName, const QString& pCmName, bool slipSaved);
    void Prepare(int pKmID, int pSGYID, bool pSumi, const QString& pKmName, const QString& pCmName, bool slipSaved);
    void Reload();
    void Get_SpeedButtonClick();
    const std::vector<SlipRow>& Rows() const { return rows_; }
    DateTime SagyoDay() const { return day_; }
    int SagyoID() const { return taken_; }

private:
    void selectSlip(int row);
    int kmId_ = 0, sgyId_ = 0;
    TorikomiTarget slip_;
    std::vector<TorikomiSlipRow> slips_;
    std::vector<TSagyo_Uriage> planned_;
    std::vector<SlipRow> rows_;
    DateTime day_;
    int taken_ = 0;
};

}  // namespace dovra
