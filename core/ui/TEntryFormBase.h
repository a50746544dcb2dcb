// The base of the ledger entry forms (customers, goods, workers, jobs): the
// mode letter, the banner with Save / Cancel / "編集（F2）", the keys F5, F3
// and F2, read-only and editable states, the close question, the edit lock
// taken from a one-shot timer after the form shows (falling back to view
// mode when refused), the status bar with its two hint panels and the
// one-point help.
//
// A subclass builds its fields into Body(), lists them once with BindFields
// (core/ui/EntryFields.h), then supplies the virtuals. Activation (first
// showing, and after every mode change):
//   FormFieldClear(); by mode: Update/View FormDataLoad(); Copy FormDataLoad()
//   then FormCopyPrepare() and the mode becomes Insert; title; read-only in
//   View (editable otherwise); FormFocusFirst() unless View; every single-line
//   field but the one with the focus shows its text from the start
//   (ShowTextsFromStart); in Update the
//   lock timer starts when FormLockOptions() names a target. A closed record
//   (FormRecordClosed) asked for in Update stays in View.
// In View no field takes the focus and no "required" explanation is shown.
#pragma once

#include "core/MessageTexts.h"
#include "core/ui/EntryFields.h"
#include "core/ui/EntryFormParts.h"

#ifndef Q_MOC_RUN
#include "core/ui/EditLockGuard.h"
#endif

#include "core/ui/TDialogBase.h"
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <vector>

class QAbstractButton;
class QFrame;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace dovra {

class EditLockGuard;
class FieldFocusHints;

// The modes of an entry form. Callers pass the letters "I" new, "U" change,
// "R" view, "C" copy (becomes Insert once prepared).
enum class EntryMode { Insert, Update, View, Copy };
EntryMode EntryModeFromLetter(const QString& letter);  // anything else: View
QString EntryModeLetter(EntryMode mode);

// What a ledger form tells the base of its record (DescribeRecord): the
// titles of the modes, the process of the edit lock of Update and the check
// whether the record still exists ("編集（F2）").
struct EntryRecordFacts {
    QString newTitle;   // Insert and Copy
    QString editTitle;  // Update
    QString viewTitle;  // View
    QString lockProcess;
    std::function<bool(int id)> exists;
};

class TEntryFormBase : public TDialogBase {
    Q_OBJECT
public:
    explicit TEntryFormBase(QWidget* owner = nullptr);
    ~TEntryFormBase() override;

    EntryMode Mode = EntryMode::Insert;

    QFrame* plButton1 = nullptr;     // banner
    QLabel* Title_Label = nullptr;   // form title on the banner
    QLabel* Caption_Label = nullptr; // banner caption ("[ 編集中 ]" while editable)
    QToolButton* Save_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    QToolButton* Update_SpeedButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Status-bar panels 0 (field hint) and 1 (explanation).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // Runs the activation steps now (the form runs them on its first showing).
    void FormActivate();
    // Switches the read-only state (also used by the activation).
    void SetFormReadOnly(bool readOnly);
    bool IsFormReadOnly() const { return readOnly_; }

    void Save_SpeedButtonClick();
    void Cancel_SpeedButtonClick();
    void Update_SpeedButtonClick();

    EditLockGuard* LockGuard() const { return guard_; }
    // A closing run that some machine holds (the form's closing process):
    // its message is shown and true returned. False when none runs or the
    // form has none.
    bool ClosingRunRefuses() const;
    // The bound fields in tab order (BindFields).
    const std::vector<FieldBinding>& Fields() const { return fields_; }
    // The input fields the view mode reaches: the bound fields, then the
    // edits, memos and combo boxes given the entry behaviour by
    // InstallFieldHint alone (a date beside its picker button). In view
    // mode none of them is a tab stop.
    std::vector<QWidget*> InputFields() const;

protected:
    // ---- supplied by the subclass ----
    // The title of the banner (by default from the described record).
    virtual QString FormTitle(EntryMode mode) const;
    // Empties the fields (by default every bound field).
    virtual void FormFieldClear() { ClearFields(); }
    // Loads the record into the fields; false when it no longer exists.
    virtual bool FormDataLoad() = 0;
    // "C": the loaded record becomes a new one (ID 0, code "新規登録中" ...).
    virtual void FormCopyPrepare() {}
    // Checks and saves; true when saved (the form then closes).
    virtual bool FormSave() = 0;
    // Whether the record still exists ("編集（F2）"): the described check
    // (a database error counts as gone), true without one.
    virtual bool FormRecordExists();
    // "編集（F2）" accepted, before the re-activation (reset page flags ...).
    virtual void FormBeforeEdit() {}
    // Whether the loaded record is closed (an invoice or a payment notice
    // that a closing run, on any machine, has closed). A closed record is
    // only viewed: change asked for ("編集（F2）", mode "U") shows it as it
    // now stands, read-only, says kMsgClosedNoChange and takes no edit lock.
    // Never by default.
    virtual bool FormRecordClosed() const { return false; }
    // The same read from the database now, once the edit lock is taken (a
    // closing run may have finished after the load): the lock is given
    // back and the record shown as above. The loaded state by default.
    virtual bool FormRecordClosedNow() { return FormRecordClosed(); }
    // Whether view mode offers "編集（F2）". A form whose caller decides that
    // the record may change (the slips of an invoice or a notice) opens in
    // change mode when it may, and a view stays a view.
    virtual bool FormViewMayEdit() const { return true; }
    // Whether the banner reads "[ 編集中 ]" while a new record or a copy is
    // typed; a stored record being changed always shows it.
    virtual bool FormEditCaptionWhenNew() const { return false; }
    // Fields beyond edits and memos (combo boxes, grids), and fields that
    // stay read-only whatever the state.
    virtual void FormReadOnlyExtra(bool /*readOnly*/) {}
    virtual void FormFocusFirst() {}
    // The lock denied: the form shows its first page before view mode.
    virtual void FormShowFirstPage() {}
    // The edit lock of Update: process, target (empty: no lock) and, for the
    // invoice and payment forms, the closing process that denies it. By
    // default the described process on the record's ID (none while it is 0).
    virtual EditLockGuard::Options FormLockOptions() const;
    // The form is closing (after the question was answered Yes).
    virtual void FormClosing() {}

    // The area below the banner that the subclass fills. It lies in a
    // scroll area (BodyScroll) that scrolls when the form is made smaller
    // than the body's minimum size, so that the form's own minimum is that
    // of its banner and status bar.
    QWidget* Body() const { return body_; }
    QScrollArea* BodyScroll() const { return bodyScroll_; }

    // ---- bound fields ----
    // Lists the fields once, in tab order: sets limits, hints and input
    // kinds, installs the entry and exit behaviour and the tab order.
    void BindFields(std::vector<FieldBinding> fields);
    // The same from single fields and lists of fields (ContactFields ...).
    struct FieldGroup {
        FieldGroup(FieldBinding f) : fields{std::move(f)} {}
        FieldGroup(std::vector<FieldBinding> v) : fields(std::move(v)) {}
        std::vector<FieldBinding> fields;
    };
    void BindFields(std::initializer_list<FieldGroup> groups);
    void ClearFields();
    template <class R>
    void LoadFields(const R& rec) {
        for (const FieldBinding& f : fields_)
            if (f.load && f.record && *f.record == typeid(R)) f.load(&rec);
    }
    template <class R>
    void CollectFields(R& rec) const {
        for (const FieldBinding& f : fields_)
            if (f.collect && f.record && *f.record == typeid(R) && !(f.options & kNoCollect)) f.collect(&rec);
    }
    // A record with the bound fields collected into it.
    template <class R>
    R CollectedRecord() const {
        R rec;
        CollectFields(rec);
        return rec;
    }
    // The single-line fields (edits, editable combo boxes) show their texts
    // from the start, as desktop edit boxes do once loaded: the cursor goes to
    // the start, where setting a text leaves it at the end and a long text
    // shows only its end (in view mode, the fields disabled, for good). The
    // field with the focus keeps its cursor and selection. The activation
    // runs it after the load; a form that fills fields later may run it too.
    void ShowTextsFromStart();
    // `read()` with a database error taken as false (the record is gone).
    static bool QuietRead(const std::function<bool()>& read);
    // The explanation a bound field shows on entry ("登録には入力が必須です。" ...).
    QString FieldExplain(const QWidget* w) const;

    // Focus behaviour of an input field: focus colour and its hint in panel 0
    // (and `explain` in panel 1) on entry; white and both panels cleared on exit.
    // An edit, memo or combo box given it is one of InputFields().
    void InstallFieldHint(QWidget* field, const QString& explain = {});
    // A row of boxes (check boxes, radio buttons) on `panel`: while one of
    // them has the focus the panel shows the focus colour, white again when
    // the focus leaves; each box writes its hint (if any) into panel 0. The
    // panel's view-mode grey is the form's (SetReadOnlyColor) and is kept.
    void InstallPanelColour(QFrame* panel, std::initializer_list<QWidget*> boxes);
    // Mouse over `w`, or the focus in it, writes `hint` into panel 1; leaving clears it.
    void InstallHoverHint(QWidget* w, const QString& hint);
    // The one-point help: ShowOnePointHelp and OnePointButton (TDialogBase);
    // a page's button goes beside its heading (BuildHeadedPage). The help of
    // the whole form goes on the banner, left of its buttons, where it stays
    // usable whatever the form disables.
    QToolButton* BannerOnePointButton(const char* name, const QString& page, int haba);

    // ---- behaviour the forms share ----
    // Focuses the first field and shows its entry behaviour at once (also
    // while the window is not active yet). `before` takes the focus first so
    // that `w` sees a fresh entry. The field drawn in the focus colour until
    // now gets its white back: `w` is the only one.
    void FocusFirstField(QWidget* w, QWidget* before = nullptr);
    // A code made from the ID: shown only, in the read-only colour, and
    // passed by Tab.
    static void SetShownOnly(QLineEdit* e);
    // The kana field: half-width kana input while it has the focus, the text
    // made half width when it is left, the input method back to hiragana when
    // the form closes; with the kana capture setting on, the reading of what
    // the input method commits in `name` is appended (up to `limit`).
    void InstallKanaField(QLineEdit* kana, QLineEdit* name, int limit);
    // Tab (without modifiers) in `from` moves to `to` (a memo back to the
    // name); while Tab cannot reach `to` (disabled, hidden, a field in view
    // mode) Tab moves as usual.
    void InstallTabTo(QWidget* from, QWidget* to);
    // Puts `next` (buttons, check boxes and radio buttons that are not bound
    // fields) right after the field `after` in the tab order, in that order.
    void TabAfter(QWidget* after, std::initializer_list<QWidget*> next);
    // Puts `w` right before the field `before` in the tab order.
    void TabBefore(QWidget* before, QWidget* w);
    // Delete and Backspace empty the choice of a combo box.
    void InstallClearKeys(QComboBox* combo);
    // A picker button that must not be left without its choice (the
    // customer of a new invoice, the worker of a new notice): when the user
    // takes the focus from `button` to another field of the form (Tab,
    // Shift+Tab, a click) while `missing()` holds, `ask` runs once the focus
    // has moved (the message, then the picker). Nothing is asked when the
    // focus goes because a dialog opens over the form, another window is
    // activated or the form closes, nor when the form moves the focus
    // itself (back to the button after the picker was cancelled), nor in
    // view mode.
    void InstallLeaveAsk(QWidget* button, std::function<bool()> missing, std::function<void()> ask);
    // The postal buttons of an address block with their hover hints:
    // "･･･" search (`searchHint`; empty: none), "〒→住所" and "住所→〒".
    void InstallPostalButtons(const PostalFields& f, QAbstractButton* search, QAbstractButton* zipToAddress,
                              QAbstractButton* addressToZip,
                              const QString& searchHint = QStringLiteral("郵便番号・住所を検索して取り込みます。"));
    void InstallPostalButtons(const ContactSlots& c);
    // ---- the record across saves ----
    // The record's titles, lock and existence check; `id` is the form's
    // record ID (it outlives the base's use of it: a member of the form).
    void DescribeRecord(EntryRecordFacts facts, int& id);
    // Sets the mode from its letter ("I", "U", "R", "C"); nothing is stored yet.
    void PrepareMode(const QString& mode);
    // The same, and the described record ID becomes `id`.
    void PrepareMode(const QString& mode, int id);
    // Whether a save inserts: Insert mode and no earlier attempt of this
    // form has stored the new record.
    bool SaveInserts() const { return Mode == EntryMode::Insert && !recordStored_; }
    // After a save that inserted the record as `id` (> 0): later saves update
    // it, `recordId` takes the ID and `codeField` shows it.
    void NoteStored(bool inserted, int id, int& recordId, QLineEdit* codeField);
    // A copy is a new record again.
    void ForgetStored() { recordStored_ = false; }

    // A check failed before a save: its message, then the first page with
    // the field at fault focused (none: the focus stays).
    void ShowCheckFailure(const QString& message, QWidget* field);
    // "入力設定": the kana capture settings, with its hover hint (empty: none).
    void InstallKanaSettingsButton(QAbstractButton* b,
                                   const QString& hint = QStringLiteral("カナ入力補助機能の設定を行います。"));

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Made lower than its pages when it opens (a small screen), the form is
    // widened by the vertical scroll bar where the screen has room, so that
    // the pages do not scroll sideways as well.
    void MakeRoomForScrollBar();
    void LockDenied();
    void LockTaken();
    // A picker button left (InstallLeaveAsk) by `e`.
    void LeaveAskNote(QObject* o, QEvent* e);

    struct LeaveAsk {
        QPointer<QWidget> button;
        std::function<bool()> missing;
        std::function<void()> ask;
    };
    std::vector<LeaveAsk> leaveAsks_;
    bool leaveAskPending_ = false;

    QWidget* body_ = nullptr;
    QScrollArea* bodyScroll_ = nullptr;
    std::vector<FieldBinding> fields_;
    std::vector<QPointer<QLineEdit>> kanaFields_;
    std::vector<QPointer<QWidget>> hintedFields_;  // InstallFieldHint, in call order
    QLabel* statusPanel_[2] = {nullptr, nullptr};
    EntryRecordFacts facts_;
    int* recordId_ = nullptr;  // the described record ID
    EditLockGuard* guard_ = nullptr;  // child of the form
    bool firstActivate_ = true;
    bool recordStored_ = false;
    bool readOnly_ = false;
    // The focus colour and the hints of the input fields.
    FieldFocusHints* fieldHints_ = nullptr;
};

// The code and name of a record not stored yet.
inline const QString kEntryNewRecord = QStringLiteral("新規登録中");

// The messages every entry form shares (core/MessageTexts.h).
inline const QString& kEntryMsgCancelEdit = kMsgCancelEdit;
inline const QString& kEntryMsgDeleted = kMsgDeletedByOther;

}  // namespace dovra
