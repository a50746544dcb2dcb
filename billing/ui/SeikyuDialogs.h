// The small dialogs of the invoice road: the addressee pattern of a new
// invoice, the print pattern of a sales line, the job order of a customer
// invoice with job totals, and the invoice title sample.
#pragma once

#include "billing/SeikyuJobOrder.h"

#include "core/ui/TDialogBase.h"
#include <QStringList>

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QToolButton;

namespace dovra {

class TStringGrid;

// "請求書の宛先": 1 customer, 2 job site, 4 customer with job totals; 9 when
// closed without a choice.
class TSEIKYU_Yoshiki_SelectForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_Yoshiki_SelectForm(QWidget* owner = nullptr);
    // Shows the dialog modally; the answer in pPTN. Frees itself when closed.
    void Main(int& pPTN);
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *plButton4, *Cancel_SpeedButton;
    QToolButton* SpeedButton13;  // one-point help (hidden again when the dialog closes)
    QLabel* StatusLabel;  // status panel 0
    int Answer = 9;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "印字の調節": the print pattern of one line; paper kind 1 the invoice
// wording, any other the payment-notice wording.
class TWrite_PTNForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TWrite_PTNForm(QWidget* owner = nullptr);
    // Shows the dialog modally; "ＯＫ" answers the checked pattern ("1" when
    // none), closing answers pWiteKbn as it came. Frees itself when closed.
    void Get(int pWiteKbn, int pPeperKbn, QString& pRet);
    // The dialog's state for the pattern and paper kind (done by Get).
    void Prepare(int pWiteKbn, int pPeperKbn);
    QString AnswerOk() const;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QPushButton* SpeedButton2;  // "ＯＫ", the default: Enter presses it
};

// "請求書 工事の並び替え": the order of the jobs of a pattern-4 invoice.
class TSEIKYU_SORT_PTN4Form : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_SORT_PTN4Form(QWidget* owner = nullptr);
    // Loads the jobs (IDs and heading texts at the same positions) and shows
    // the dialog modally. Frees itself when closed.
    void Main(int pSeiID, const QString& pCmName, const QStringList& pSL1, const QStringList& pSL2);
    // The loading step of Main, without showing.
    void Prepare(int pSeiID, const QString& pCmName, const QStringList& pSL1, const QStringList& pSL2);
    TStringGrid* Gr1;
    QLabel* CmName_Label;
    QToolButton *Save_SpeedButton, *Cancel_SpeedButton, *FullUpBitBtn, *UpBitBtn, *DownBitBtn, *FullDownBitBtn,
        *SortBitBtn;
    void SortByFirstDate();
    // Writes the order; false (the dialog stays open) when the save failed.
    bool Save();
    bool Saved = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<JobOrderRow> rowsFromGrid() const;
    void fill(const std::vector<JobOrderRow>& rows);
    int seiId_ = 0;
    bool closing_ = false;
};

// "請求書の表題設定": the sample invoice page with the three titles and the
// two print choices; stores nothing.
class TSEIKYU_Format_SetupForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSEIKYU_Format_SetupForm(QWidget* owner = nullptr);
    void Main(int PCM_ID);
    void FormInit();
    QLineEdit *SEI_TITLE01_Edit, *SEI_TITLE02_Edit, *SEI_TITLE03_Edit;
    QRadioButton *SEI_PRINT01_IKBN_RadioButton1, *SEI_PRINT01_IKBN_RadioButton0, *SEI_PRINT02_IKBN_RadioButton1,
        *SEI_PRINT02_IKBN_RadioButton0;
    QToolButton *Save_SpeedButton, *Cancel_SpeedButton;
    int CmID = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace dovra
