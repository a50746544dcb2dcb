// The transfer schedule "振込予定": the month's payment totals per expected
// transfer date and worker in six day bands, the band totals and the month
// total; the worker filter, CSV and the list print.
#pragma once

#include "core/ui/TListFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TFRM_WK_SS_ShiharaiYoteiFrame : public TListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_SS_ShiharaiYoteiFrame(QWidget* owner = nullptr);
    ~TFRM_WK_SS_ShiharaiYoteiFrame() override;

    QComboBox *WkYY_ComboBox, *WkMM_ComboBox;
    QToolButton *KensakuAdd_Btn, *List_SpeedButton;
    QLineEdit* SM_NAME_Edit;
    QLabel* Label_TTLKIN;

    void FormFieldClear();
    bool DataReadSet(int pMode, const QString& pWord) override;
    void Load();
    void PrintList();
    void ExportYoteiCsv();

protected:
    // A load that failed leaves neither rows nor totals (LoadOrClear).
    void ClearFigures() override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    QString CellText(int col, int row) const override;

private:
    QList<QWidget*> own_;
};

extern TFRM_WK_SS_ShiharaiYoteiFrame* FRM_WK_SS_ShiharaiYoteiFrame;

}  // namespace dovra
