// The job search by customer: the continuing jobs of one billing customer,
// to take one of them, or to add, copy or open a job through the job form.
// Execute(customer) returns the job taken (0 none); Kensaku_KM_OK and
// dtMaster_Kouji carry it as the job picker does.
#pragma once

#include "core/ui/TDialogBase.h"

class QLabel;
class QStatusBar;
class QToolButton;

namespace dovra {

class TStringGrid;

class TMaster_Kouji_Serch_ByCMForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TMaster_Kouji_Serch_ByCMForm(QWidget* owner = nullptr);
    ~TMaster_Kouji_Serch_ByCMForm() override;

    int Execute(int pCmID);

    int StCmID = 0;
    int RetKmID = 0;
    TStringGrid* Gr1;
    QLabel* Label_CmNAME;
    QToolButton *Insert_SpeedButton, *Copy_SpeedButton, *Update_SpeedButton, *Ref_SpeedButton;
    QStatusBar* StatusBar1;

    void DataRead();  // the continuing jobs of StCmID
    void Take();
    void Add();
    void Open();
    void Copy();
    QString StatusText(int panel) const;

protected:
    void showEvent(QShowEvent* e) override;
    // Enter on the list takes the selected job, as a double click does.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool SelectId(int id);
    int CurrentId() const;
    bool first_ = true;
    QLabel* status_[2] = {nullptr, nullptr};
};

extern TMaster_Kouji_Serch_ByCMForm* Master_Kouji_Serch_ByCMForm;

// The continuing jobs of customer `cmId` by reading then ID: KM_ID, KM_CODE,
// KM_NAME, CM_NAME, KM_SEKOUSYA_NAME per row.
QList<QStringList> KoujiRowsOfCustomer(int cmId);

}  // namespace dovra
