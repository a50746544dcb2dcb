// The group input dialog, one class for both twins ("品名　グループの登録" /
// "作業者グループの登録"): a new group ("I") or a new name for a group ("U",
// which takes the group's row lock 50 ms after opening; when another machine
// holds it the name can be read but not saved). Saving writes the group
// through its GroupKind and closes the dialog; LastID_GMG / LastID_SMG then
// holds the saved ID.
#pragma once

#include "core/ui/TToolDialog.h"
#include "ledgers/GroupLedger.h"
#include "platform/db/Database.h"

class QLabel;
class QLineEdit;

namespace dovra {

class EditLockGuard;

class TMaster_Group_InputForm : public TToolDialog {
    Q_OBJECT
public:
    TMaster_Group_InputForm(const GroupKind& kind, const QString& name, QWidget* owner);

    // "I" (ID 0, empty name) or "U" (the group's ID and current name); shows
    // the dialog modally and returns when it is closed.
    void Main(const QString& mode, int id, const QString& name);
    // The same without showing (tests show the dialog themselves).
    void Prepare(const QString& mode, int id, const QString& name);

    QLabel* Code_Label = nullptr;
    QLineEdit* NameEdit = nullptr;  // GMG_NAME_Edit / SMG_NAME_Edit
    EditLockGuard* LockGuard() const { return guard_; }
    const GroupKind& Kind() const { return kind_; }

    void Save_SpeedButtonClick() override;

protected:
    void FirstActivate() override;
    bool CloseQuery() override;

private:
    const GroupKind& kind_;
    QString mode_ = QStringLiteral("I");
    int id_ = 0;
    QString name_;
    bool stored_ = false;  // a new group was inserted under id_
    EditLockGuard* guard_ = nullptr;
    db::Transaction tr_;
    db::Query q_;
};

// The goods-group twin (name field GMG_NAME_Edit, lock "Goods_G").
class TMaster_Goods_Group_InputForm : public TMaster_Group_InputForm {
    Q_OBJECT
public:
    explicit TMaster_Goods_Group_InputForm(QWidget* owner = nullptr);
    QLineEdit* GMG_NAME_Edit = nullptr;
};

// The worker-group twin (name field SMG_NAME_Edit, lock "Supplier_G").
class TMaster_Supplier_Group_InputForm : public TMaster_Group_InputForm {
    Q_OBJECT
public:
    explicit TMaster_Supplier_Group_InputForm(QWidget* owner = nullptr);
    QLineEdit* SMG_NAME_Edit = nullptr;
};

}  // namespace dovra
