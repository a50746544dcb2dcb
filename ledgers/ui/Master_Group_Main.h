// The group list form, one class for both twins ("品名　グループ リスト" /
// "作業者グループ リスト"): lists the groups above row 0, adds, renames and
// deletes them (checked delete), sets their display order (under the order
// lock "Goods_G_Sort" / "Supplier_G_Sort", target "1", held while the form
// is open), and, when opened from an input form, takes one group.
//
//   TMaster_Goods_GroupMainForm* f = new TMaster_Goods_GroupMainForm(owner);
//   f->GMG_INFO_GET(currentGroupId);   // 999999999: list only, no take
//   if (SelectedGMG_ID > 0) ... SelectedGMG_NAME ...
#pragma once

#include "ledgers/GroupLedger.h"
#include "platform/ui/StringGrid.h"

#include "core/ui/TDialogBase.h"

class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace dovra {

// Results of a take (0 = nothing taken).
extern int SelectedGMG_ID;
extern QString SelectedGMG_NAME;
extern int SelectedSMG_ID;
extern QString SelectedSMG_NAME;

// The value of the opener's group ID that hides the take.
inline constexpr int kGroupListOnly = 999999999;

class TMaster_Group_MainForm : public TDialogBase {
    Q_OBJECT
public:
    TMaster_Group_MainForm(const GroupKind& kind, int* selectedId, QString* selectedName, const QString& name,
                           QWidget* owner);
    ~TMaster_Group_MainForm() override;

    // Remembers the opener's group, clears the results and shows the form
    // modally (returns when it is closed).
    void INFO_GET(int groupId);
    // The same without showing (tests show the form themselves).
    void Prepare(int groupId);

    TStringGrid* SStringGrid = nullptr;  // 0 ID, 1 並び順 (hidden), 2 name
    QToolButton *Save_SpeedButton, *SpeedButton1, *SpeedButton2, *Ref_SpeedButton;  // 追加 編集 削除 取込
    QPushButton *FullUpBitBtn, *UpBitBtn, *DownBitBtn, *FullDownBitBtn;
    QLineEdit* KensakuWord_Edit = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    bool wHaitaBool = false;    // the order lock is another machine's: no reordering
    bool OrderChanged = false;  // the order was changed and not yet saved

    void Save_SpeedButtonClick();  // 追加
    void SpeedButton1Click();      // 編集
    void SpeedButton2Click();      // 削除
    void Ref_SpeedButtonClick();   // 取込
    void MoveRow(const QString& how);  // "fullup", "up", "down", "fulldown"
    // Asks to save a changed order and saves it on Yes.
    void SortSaveAsk();
    // Reloads the list for the search word.
    void DataReadSet();
    int CurrentID() const;
    bool SelectRowByID(int id);
    const GroupKind& Kind() const { return kind_; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    // A double click or Enter on a data row: the take when it is offered,
    // otherwise the group's edit.
    void RowChosen(int row);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OpenInput(const QString& mode, int id, const QString& name);
    void TakeLock();
    void ReleaseLock();
    void Take(bool checkExists);

    const GroupKind& kind_;
    int* selectedId_;
    QString* selectedName_;
    int groupId_ = 0;
    bool firstShow_ = true;
    bool locked_ = false;
};

class TMaster_Goods_GroupMainForm : public TMaster_Group_MainForm {
    Q_OBJECT
public:
    explicit TMaster_Goods_GroupMainForm(QWidget* owner = nullptr);
    void GMG_INFO_GET(int pGMG_ID) { INFO_GET(pGMG_ID); }
};

class TMaster_Supplier_GroupMainForm : public TMaster_Group_MainForm {
    Q_OBJECT
public:
    explicit TMaster_Supplier_GroupMainForm(QWidget* owner = nullptr);
    void SMG_INFO_GET(int pSMG_ID) { INFO_GET(pSMG_ID); }
};

}  // namespace dovra
