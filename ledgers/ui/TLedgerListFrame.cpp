#include "ledgers/ui/TLedgerListFrame.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/X_HAITA_Hanyo.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace dovra {

TLedgerListFrame::TLedgerListFrame(const Options& options, LedgerDescriptor ledger, QWidget* owner)
    : TListFrame(options, owner), ledger_(std::move(ledger)) {}

void TLedgerListFrame::FormFieldClear(const QString& pKbn) {
    if (ledger_.picked) *ledger_.picked = false;
    FormFieldClearBase(pKbn);
    FollowLayoutTabOrder();  // the ledger's own search boxes stand in the search line
}

void TLedgerListFrame::openForm(const QString& mode, int id) {
    if (ledger_.openForm) ledger_.openForm(this, mode, id);
}

bool TLedgerListFrame::stillExists(int id) {
    if (!ledger_.exists || ledger_.exists(id)) return true;
    ShowMsgBox(kMsgDeletedByOther);
    ReloadCurrent();
    return false;
}

void TLedgerListFrame::reloadAll() { LoadAll(); }

void TLedgerListFrame::DoInsert() {
    if (ledger_.lastId) *ledger_.lastId = 0;
    openForm(QStringLiteral("I"), 0);
    ReloadKeepingSort([this] { reloadAll(); });
    if (!SelectRowByID(ledger_.lastId ? *ledger_.lastId : 0)) IndexFocusBox()->setFocus();
}

void TLedgerListFrame::DoUpdate() {
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    openForm(QStringLiteral("R"), id);
    ReloadKeepingSort([this] { ReloadCurrent(); });
    SelectRowByID(id);
}

void TLedgerListFrame::DoCopy() {
    if (ledger_.lastId) *ledger_.lastId = 0;
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    const int rowBefore = SStringGrid->Row();
    openForm(QStringLiteral("C"), id);
    ReloadKeepingSort([this] { reloadAll(); });
    if (!SelectRowByID(ledger_.lastId ? *ledger_.lastId : 0) && rowBefore < SStringGrid->RowCount()) {
        SStringGrid->SetRow(rowBefore);
        GridFocused = true;
        SStringGrid->setFocus();
    }
}

void TLedgerListFrame::DoDelete() {
    if (SaveDK != QLatin1String("D") || !ledger_.remove) return;
    const int id = CurrentID();
    if (id == 0) return;
    const QString name = SStringGrid->Cells(NameCol(), SStringGrid->Row());
    if (!AskYesNo(MsgAskDelete(name))) return;
    QString holder;
    if (HAITA_GetHolder(ledger_.lockProcess, QString::number(id), holder)) {
        ShowMsgBox(HAITA_MsgDelete(holder));
        return;
    }
    QString msg;
    if (ledger_.remove(id, msg)) ReloadCurrent();
    else ShowMsgBox(msg);
}

void TLedgerListFrame::DoRef() {
    if (SaveDK != QLatin1String("K")) return;
    const int id = CurrentID();
    if (id == 0) return;
    if (!stillExists(id)) return;
    if (ledger_.read && !ledger_.read(id)) return;
    if (ledger_.picked) *ledger_.picked = true;
    if (auto* dlg = qobject_cast<QDialog*>(window())) dlg->accept();
}

// ---- picker ---------------------------------------------------------------------------

TLedgerPickerDialog::TLedgerPickerDialog(std::function<TLedgerListFrame*(QWidget*)> makeFrame, QWidget* parent)
    : TListPickerDialog(parent), makeFrame_(std::move(makeFrame)) {
    setModal(true);
}

TListFrame* TLedgerPickerDialog::CreateFrame() { return makeFrame_(this); }

void TLedgerPickerDialog::StartFrame(TListFrame* frame) {
    auto* f = static_cast<TLedgerListFrame*>(frame);
    f->FormFieldClear(QStringLiteral("K"));
    f->SpeedButton_ALL->click();
}

}  // namespace dovra
