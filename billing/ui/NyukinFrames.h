// The expected receipts list and the receipt matching list of the billing
// tab. Both show one month range of expected receipt dates as customer rows
// (and job rows under them when "工事明細表示" is ticked) with a total row.
#pragma once

#include "billing/Nyukin.h"
#include "core/ui/TListFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace dovra {

// Common look of the two lists: the billing title bar, the grid headers and
// the row colours (customer rows light blue in detail mode, the total row
// light blue from row 2).
class TNyukinListFrame : public TListFrame {
    Q_OBJECT
public:
    TNyukinListFrame(const QString& heading, QWidget* owner);

    QCheckBox* CheckBox1;      // 工事明細表示
    QLineEdit* CM_NAME_Edit;   // 請求先
    QLineEdit* KM_NAME_Edit;   // never shown: the empty job-name condition

    // Loads the list that matches CheckBox1 (ListReload_...); then the year
    // takes the focus, unless a change of the conditions started the reload.
    virtual void ListReload() = 0;
    bool DataReadSet(int pMode, const QString& pWord) override;

protected:
    // After the list base's initialisation: only this frame's commands and conditions.
    void HideListCommands();
    QComboBox* MakeYearBox(const QString& name);
    QComboBox* MakeMonthBox(const QString& name, bool withEmpty = false);
    void AddCondition(QWidget* w);
    // Any condition change: one reload after `ms`, which leaves the focus
    // where the user is (RunConditionReload).
    void RestartReload(int ms);
    // The first `kept` rows are in the grid already (a first part shown while the rest was read).
    void ShowRows(std::vector<QStringList> rows, const std::vector<bool>& customerRow, bool hasRows, int kept = 0);
    // A load that failed leaves neither rows nor totals (LoadOrClear).
    void ClearFigures() override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    QString CellText(int col, int row) const override;
    Qt::Alignment ColAlign(int col) const override;
    virtual int NameCol0() const = 0;        // the name column (0 or 3)
    virtual int CenterCol() const { return -1; }
    virtual void HeaderForDetail() = 0;

    std::vector<bool> customerRow_;
};

class TFRM_WK_USN_NyukinYoteiFrame : public TNyukinListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_USN_NyukinYoteiFrame(QWidget* owner = nullptr);
    ~TFRM_WK_USN_NyukinYoteiFrame() override;

    QToolButton* List_SpeedButton;  // 一覧印刷
    QComboBox *WkYY_ComboBox, *WkMM_ComboBox;
    QLabel* Label_TTLKIN;
    TStringGrid* StringGrid1;       // = SStringGrid

    void FormFieldClear();
    void ListLoad_NyukinYotei();
    void ListLoadDetail_NyukinYotei();
    void ListReload() override;
    NyukinYoteiConditions Conditions() const;

public slots:
    void List_SpeedButtonClick();

protected:
    int NameCol0() const override { return 0; }
    void HeaderForDetail() override;
    void ClearFigures() override;
    QString CsvFileName() const override;
    QList<int> CsvCols() const override { return {0, 1, 2, 3, 4, 5, 6}; }

private:
    void loadYotei(bool detail);
};

class TFRM_WK_USN_NyukinKeshikomiFrame : public TNyukinListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_USN_NyukinKeshikomiFrame(QWidget* owner = nullptr);
    ~TFRM_WK_USN_NyukinKeshikomiFrame() override;

    QComboBox *WkYY_ComboBox, *WkMM_ComboBox, *WkYY_TO_ComboBox, *WkMM_TO_ComboBox;
    QCheckBox *CheckBox2, *CheckBox4;
    QComboBox *SeikyuYYYY_ComboBox, *SeikyuMM_ComboBox;
    TStringGrid* StringGrid1;

    void FormFieldClear();
    void ListLoad_NyukinKeshikomi();
    void ListLoadDetail_NyukinKeshikomi();
    void ListReload() override;
    NyukinKeshikomiConditions Conditions() const;

public slots:
    // 入金消込 and the grid's double-click: the receipt entry for the current row.
    void Update_SpeedButtonClick();

protected:
    int NameCol0() const override { return 3; }
    int CenterCol() const override { return 7; }
    void HeaderForDetail() override;
    void GridDoubleClick() override { Update_SpeedButtonClick(); }
    QString CsvFileName() const override;
    QList<int> CsvCols() const override { return {3, 4, 5, 6, 7}; }

private:
    void loadMatching(const NyukinKeshikomiConditions& c);
};

extern TFRM_WK_USN_NyukinYoteiFrame* FRM_WK_USN_NyukinYoteiFrame;
extern TFRM_WK_USN_NyukinKeshikomiFrame* FRM_WK_USN_NyukinKeshikomiFrame;

}  // namespace dovra
