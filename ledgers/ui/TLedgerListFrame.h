// The ledger lists (customers, goods, workers, jobs): the list frame with the
// five ledger commands driven by a descriptor of the ledger instead of being
// written per ledger.
//
//   追加 (add)    : LastID = 0, the form in "I", reload all, the new row current
//   開く (open)   : still there? the form in "R", reload, the row current again
//   複製 (copy)   : LastID = 0, still there? the form in "C", reload all, the
//                   new row (else the row before) current
//   削除 (delete) : work area only; the question, the lock-holder check, the
//                   checked delete, reload
//   取込 (take)   : picker only; still there? read it into the record image,
//                   the picked flag set, the picker closed
//
// "Still there?" shows kMsgDeletedByOther and reloads when the row is gone.
// The reload after the form keeps the title-click sort the list showed.
#pragma once

#include "core/ui/TListFrame.h"

#include <functional>

namespace dovra {

struct LedgerDescriptor {
    QString lockProcess;                          // kHAI_… of the ledger's entry form
    std::function<bool(int id)> exists;           // CheckExsist_XX
    std::function<bool(int id)> read;             // DataGet_XX (the picker takes the row)
    std::function<bool(int id, QString& msg)> remove;  // TableDelete_XX
    // Opens the entry form modally in "I", "R" or "C" for `id`; returns when it
    // is closed (a saved row's ID is then in *lastId).
    std::function<void(QWidget* owner, const QString& mode, int id)> openForm;
    int* lastId = nullptr;        // &LastID_XX
    bool* picked = nullptr;       // &Kensaku_XX_OK
};

class TLedgerListFrame : public TListFrame {
    Q_OBJECT
public:
    TLedgerListFrame(const Options& options, LedgerDescriptor ledger, QWidget* owner = nullptr);

    // Prepares the instance for mode "D" or "K" (the picked flag cleared);
    // loads nothing (callers press SpeedButton_ALL afterwards).
    void FormFieldClear(const QString& pKbn);

    const LedgerDescriptor& ledger() const { return ledger_; }

protected:
    void DoInsert() override;
    void DoUpdate() override;
    void DoDelete() override;
    void DoCopy() override;
    void DoRef() override;

private:
    void openForm(const QString& mode, int id);
    // True when the row still exists; otherwise the message and a reload.
    bool stillExists(int id);
    void reloadAll();

    LedgerDescriptor ledger_;
};

// A picker dialog of one ledger: the list frame made by `makeFrame` in mode
// "K", loaded with every row at each showing.
class TLedgerPickerDialog : public TListPickerDialog {
    Q_OBJECT
public:
    TLedgerPickerDialog(std::function<TLedgerListFrame*(QWidget* owner)> makeFrame, QWidget* parent = nullptr);

protected:
    TListFrame* CreateFrame() override;
    void StartFrame(TListFrame* frame) override;

private:
    std::function<TLedgerListFrame*(QWidget*)> makeFrame_;
};

}  // namespace dovra
