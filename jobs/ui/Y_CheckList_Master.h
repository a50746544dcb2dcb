// The check-list dialog ("リストの選択"): the submitted documents of a job,
// of which the user checks some to take them into a work slip.
//   QString docs = (new TY_CheckList_MasterForm(this))->ListGet(1, kmId, jobName);
// returns the checked names joined by one full-width space, or "" when the
// dialog was closed without "取込". The dialog frees itself.
#pragma once

#include "core/ui/TDialogBase.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace dovra {

class TY_CheckList_MasterForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_CheckList_MasterForm(QWidget* owner = nullptr);
    QString ListGet(int pSyori, int pID, const QString& pName);
    // Shows nothing: fills the list as the first activation does (tests).
    void Fill();

    QLabel *Label_Title, *Label1;
    QListWidget* CheckListBox1;
    QPushButton* SpeedButton1;
    QString Result;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int syori_ = 0, id_ = 0;
    QString name_;
    bool first_ = true;
};

}  // namespace dovra
