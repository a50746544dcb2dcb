#include "ledgers/ui/Master_Group_Input.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/WholeCharLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

TMaster_Group_InputForm::TMaster_Group_InputForm(const GroupKind& kind, const QString& name, QWidget* owner)
    : TToolDialog(name, kind.captionInsert, owner),
      kind_(kind),
      tr_(UBRAData ? &UBRAData->UbraIBDatabase : nullptr),
      q_(UBRAData ? &UBRAData->UbraIBDatabase : nullptr, &tr_) {
    setModal(true);
    Code_Label = new QLabel(this);
    Code_Label->setObjectName("Code_Label");
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(kind.nameLabel, this);
    NameEdit = new QLineEdit(this);
    SetWholeCharMaxLength(NameEdit, 50);
    NameEdit->setMinimumWidth(360);
    NameEdit->setToolTip(kind.nameHint);
    row->addWidget(label);
    row->addWidget(NameEdit, 1);
    Body->addWidget(Code_Label);
    Body->addLayout(row);
    Body->addStretch(1);
    resize(560, 200);
}

void TMaster_Group_InputForm::Prepare(const QString& mode, int id, const QString& name) {
    mode_ = mode;
    id_ = id;
    name_ = name;
    stored_ = false;
}

void TMaster_Group_InputForm::Main(const QString& mode, int id, const QString& name) {
    Prepare(mode, id, name);
    exec();
}

void TMaster_Group_InputForm::FirstActivate() {
    Code_Label->clear();
    NameEdit->clear();
    const bool insert = mode_ == QLatin1String("I");
    const QString caption = insert ? kind_.captionInsert : kind_.captionEdit;
    setWindowTitle(caption);
    Title_Label->setText(caption);
    if (!insert) NameEdit->setText(name_);
    ImeHiragana(NameEdit, true);
    if (!insert && id_ > 0) {
        guard_ = new EditLockGuard(this, {kind_.rowLock, QString::number(id_), HaitaWording::Save});
        guard_->onDenied = [this] { Save_SpeedButton->setEnabled(false); };
        guard_->arm();
    }
    NameEdit->setFocus();
    SetStatusText(kind_.nameHint);
}

void TMaster_Group_InputForm::Save_SpeedButtonClick() {
    const QString name = NameEdit->text();
    if (name.isEmpty()) {
        ShowMsgBox(QStringLiteral("グループ名の入力が必要です。"));
        FocusField(NameEdit);
        return;
    }
    // A new group already inserted by an earlier attempt is updated.
    const bool insert = mode_ == QLatin1String("I") && !stored_;
    int id = id_;
    if (!insert && kind_.lastId) *kind_.lastId = id;
    const SaveStatus st = kind_.save(insert, id, name, tr_, q_);
    if (insert && id > 0) {
        id_ = id;
        stored_ = true;
        if (kind_.lastId) *kind_.lastId = id;
    }
    if (st != SaveStatus::Saved) return;
    Cancel_SpeedButton->hide();
    close();
}

bool TMaster_Group_InputForm::CloseQuery() {
    if (Cancel_SpeedButton->isVisible() && !AskYesNo(kMsgCancelEdit)) return false;
    if (guard_) guard_->release();
    return true;
}

TMaster_Goods_Group_InputForm::TMaster_Goods_Group_InputForm(QWidget* owner)
    : TMaster_Group_InputForm(GoodsGroupKind(), QStringLiteral("Master_Goods_Group_InputForm"), owner) {
    GMG_NAME_Edit = NameEdit;
    GMG_NAME_Edit->setObjectName("GMG_NAME_Edit");
}

TMaster_Supplier_Group_InputForm::TMaster_Supplier_Group_InputForm(QWidget* owner)
    : TMaster_Group_InputForm(SupplierGroupKind(), QStringLiteral("Master_Supplier_Group_InputForm"), owner) {
    SMG_NAME_Edit = NameEdit;
    SMG_NAME_Edit->setObjectName("SMG_NAME_Edit");
}

}  // namespace dovra
