// The summary work frames of the "集 計" tab: the invoice and payment
// rankings, sales and payments by goods (with the job-category dialog), the
// invoice trend and sales by billing customer. Each reads its period, calls
// one load of summaries/ and shows the result.
#pragma once

#include "summaries/SumCustomer.h"
#include "summaries/SumGoods.h"
#include "summaries/SumRanking.h"
#include "summaries/SumTrend.h"
#include "summaries/ui/TSumFrame.h"

#include "core/ui/TDialogBase.h"

#include <functional>

class QCheckBox;
class QRadioButton;

namespace dovra {

// ---- rankings ----------------------------------------------------------------------

class TFRM_WK_Sum_RankFrame : public TSumFrame {
    Q_OBJECT
public:
    TFRM_WK_Sum_RankFrame(SumRankKind kind, QWidget* owner = nullptr);
    const SumRankKind Kind;
    QLabel* Label_TTLKIN;
    SumRankResult Result;  // the last load

protected:
    void InitFrame() override;
    void LoadSummary() override;
    void ClearFigures() override;
    void AfterReload() override;
    QString CsvFileName() const override;
};

// ---- sales and payments by goods -----------------------------------------------------

class TFRM_WK_Sum_GoodsFrame : public TSumFrame {
    Q_OBJECT
public:
    TFRM_WK_Sum_GoodsFrame(SumGoodsKind kind, QWidget* owner = nullptr);
    const SumGoodsKind Kind;
    QCheckBox* CheckBox_Group;
    QToolButton* KensakuAdd_Btn;
    QFrame* Goods_KensakuPanel;  // object name "Kensaku_Panel"
    QComboBox* KensakuItem1_ComboBox;
    QLineEdit* NAME_Edit;
    QToolButton *KM_plButton, *plButton2;
    SumGoodsFilter Filter;
    SumGoodsResult Result;  // the last load that ran

public slots:
    void CheckBox_GroupClick();
    void KensakuAdd_BtnClick();
    void KensakuItem1_ComboBoxChange();
    void KM_plButtonClick();
    void plButton2Click();

protected:
    void InitFrame() override;
    void LoadSummary() override;
    void ClearFigures() override;
    // The from date, its caret at the start with one character selected.
    void FirstFocus() override;
    QString CsvFileName() const override;
    // Leaving the grid, the CSV or the reload button shows the formula again.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void clearFilter();
    QString resultSearchName_;  // NAME_Edit as it was for the load of Result
};

// The job-category dialog ("工事の区分選択").
class TY_KoujiKbn_SelectForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_KoujiKbn_SelectForm(QWidget* owner = nullptr);
    // Shows the dialog modally: the chosen code (1 to 8) with its caption in
    // pStr, 0 and an empty pStr when closed without "取込".
    int KoujiKbnGet(QString& pStr);
    QList<QRadioButton*> RadioButtons;  // RadioButton1 .. RadioButton8
    QToolButton* SpeedButton1;          // "取込"

public slots:
    void SpeedButton1Click();

private:
    int code_ = 0;
    QString caption_;
};

// ---- invoice trend ---------------------------------------------------------------------

class TFRM_WK_Sum_GRAPH01Frame : public TSumFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Sum_GRAPH01Frame(QWidget* owner = nullptr);
    QLabel* Label_SEIKIN;
    SumTrendResult Result;

protected:
    void InitFrame() override;
    void LoadSummary() override;
    void AfterLoad() override;
    void ClearFigures() override;
    QString CsvFileName() const override;
};

// ---- sales by billing customer ------------------------------------------------------------

class TFRM_WK_Sum_KikanSyukeiFrame : public TSumFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Sum_KikanSyukeiFrame(QWidget* owner = nullptr);
    SumCustResult Result;

protected:
    void InitFrame() override;
    void LoadSummary() override;
    void ClearFigures() override;
    void AfterReload() override;
    // The from year, its text selected: a year typed replaces it.
    void FirstFocus() override;
    QString CsvFileName() const override;
};

}  // namespace dovra
