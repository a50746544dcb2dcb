// The pick-list editor: one list of stock phrases (core/PickList.h) edited
// as plain text, one item per line. Saving is allowed only while this
// machine holds the list's edit lock ("list", the list number).
//
//   Y_TextFileEditor_ForTABLEForm = new TY_TextFileEditor_ForTABLEForm(this);
//   Y_TextFileEditor_ForTABLEForm->Main(kList_Area.id, kList_Area.keta, kList_Area.title);
//   ListLoad_Combo(kList_Area.id, SGY_AREA_ComboBox);   // reload afterwards
#pragma once

#include "core/ui/TDialogBase.h"
#include <QString>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace dovra {

class EditLockGuard;
struct PickListKind;

class TY_TextFileEditor_ForTABLEForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_TextFileEditor_ForTABLEForm(QWidget* owner = nullptr);
    ~TY_TextFileEditor_ForTABLEForm() override;

    // Edits list PListID whose items may be Pketa characters long (a number
    // as text; 0 when it is not one) under the title PTitle; shows the
    // editor modally. The editor frees itself when it closes.
    void Main(int PListID, const QString& Pketa, const QString& PTitle);

    // The list number, the maximum item length and the texts of this opening.
    int ListID() const { return listId_; }
    int MaxLength() const { return maxLen_; }

    QLabel* Title_Label = nullptr;  // PTitle + "リスト の編集"
    QLabel* Guide_Label = nullptr;  // Pketa + "字以内で登録してください。"
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* Save_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    EditLockGuard* LockGuard() const { return guard_; }

    void Save_SpeedButtonClick();
    void Cancel_SpeedButtonClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int listId_ = 0;
    int maxLen_ = 0;
    QString title_, guide_;
    bool activated_ = false;
    EditLockGuard* guard_ = nullptr;
};

extern TY_TextFileEditor_ForTABLEForm* Y_TextFileEditor_ForTABLEForm;

// Creates the editor (owned by `owner`) into Y_TextFileEditor_ForTABLEForm
// and runs Main for one of the lists in use.
void EditPickList(const PickListKind& kind, QWidget* owner);

}  // namespace dovra
