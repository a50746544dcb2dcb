// The payment list "支払一覧": notices of a payment month (=, 以降, 以前)
// with the closing-day, code, worker-group, name and memo conditions; delete
// of open notices, CSV, the list print; and the work panel (closing,
// release, processing date under the list lock "Shiharai_Close", notice
// print) over the notices ticked in column 3.
#pragma once

#include "core/ui/TListFrame.h"

#include <QSet>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TFRM_WK_SS_ShiharaiMain_SupplierFrame : public TListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_SS_ShiharaiMain_SupplierFrame(QWidget* owner = nullptr);
    ~TFRM_WK_SS_ShiharaiMain_SupplierFrame() override;

    QComboBox *SHR_SHIHARAIYM_ComboBox1, *SHR_SHIHARAIYM_ComboBox2, *kigo_ComboBox, *SM_SHIMEBI_ComboBox,
        *SMG_ComboBox;
    QLineEdit *SHR_CODE_YM_Edit, *SHR_CODE_RENBAN_Edit, *NAME_Edit, *SHR_MEMO_Edit;
    QToolButton *List_SpeedButton, *Close_SpeedButton, *Shiharai_SpeedButton;
    QLabel* Label_TTLKIN;
    // work panel
    QFrame* WK_Panel;
    QToolButton *Shime_SpeedButton, *Release_SpeedButton, *YMDSet_SpeedButton, *Print_SpeedButton,
        *Tak_SpeedButton;
    QToolButton *WK_BitBtn, *Wkcancel_BitBtn;
    QLineEdit* WK_YMD_Edit;
    QComboBox* ComboBox_YOSHIKI_KBN_SHR;
    QLabel* WK_Label;

    void FormFieldClear();
    bool DataReadSet(int pMode, const QString& pWord) override;
    bool DataReadSet_SHIHARAI();

    // The work panel's mode ("", "shime", "release", "ymdset", "print").
    QString Mode() const { return mode_; }
    bool Ticked(int row) const { return ticks_.contains(row); }
    void SetTicked(int row, bool on);
    void OpenPanel(const QString& mode);
    void ClosePanel();
    void RunPanel();
    void PrintList();

protected:
    void DoInsert() override;
    void DoUpdate() override;
    void DoCopy() override;
    void DoDelete() override;
    void GridDoubleClick() override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString CellText(int col, int row) const override;

private:
    void scheduleReload(int ms);
    bool CloseRunRefuses();
    void OpenNotice(const QString& mode, int id);
    QList<int> groupIds_;
    QList<QWidget*> ownSearch_;
    QSet<int> ticks_;
    QString mode_, lockTarget_;
};

extern TFRM_WK_SS_ShiharaiMain_SupplierFrame* FRM_WK_SS_ShiharaiMain_SupplierFrame;

}  // namespace dovra
