// The routines of the walk test (WalkTest.cpp): what a user does on the
// screens of the running program, written once and driven by tables of
// screens and steps.
//
// Every window a step opens runs its own exec(); the walk answers it from
// inside with the shared helper (tests/support/ModalHelpers.h). The
// self-closing confirmations ("保存しました。") are noted and closed with
// Escape as they come; a window nobody answers within a while is a failure
// that names it and closes it, so a fault never hangs the walk.
#pragma once

#include <QMessageBox>
#include <QWidget>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QTimer;
class QWidget;

namespace dovra {
class TA_QXR_MAINForm;
class TListFrame;
class TEntryFormBase;
class TStringGrid;
class TplPrevForm1;
}  // namespace dovra

namespace dovra::walk {

// What a user sees of a window: its class, object name, title and, for a
// message box, its text.
QString Describe(QWidget* w);

// The object named `name` below `root` (any kind), failing the test when
// there is none.
QWidget* FindWidget(QWidget* root, const QString& name);
template <class W>
W* Find(QWidget* root, const QString& name) {
    return qobject_cast<W*>(FindWidget(root, name));
}

// The walk's watch over modal windows for as long as it lives: the
// program's message boxes, confirmations noted and closed, windows left
// unanswered failed and closed.
class ModalWatch {
public:
    ModalWatch();
    ~ModalWatch();
    // The self-closing confirmations seen so far, in order.
    QStringList notices;
    // Confirmations seen since the last call, and forgotten.
    QStringList TakeNotices();

private:
    QTimer* timer_;
    QPointer<QWidget> top_;
    QPointer<QWidget> loose_;  // an active dialog not in the modal stack, seen once
    qint64 topSince_ = 0;
    void* previousHandler_ = nullptr;
    QSet<QString> seen_;  // the classes of the modal windows met
};

// ---- single user actions --------------------------------------------------------

// A mouse click on a button the user can see and use: fails the test when
// it is hidden or disabled, and does not click it then. True when clicked.
bool Click(QAbstractButton* b, const QString& what = {});
// A key pressed in the window (sent to the focused widget inside it, else to
// the window itself).
void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Keys typed into the focused widget `w`: Latin characters as key presses,
// Japanese as the input method commits them.
void TypeKeys(QWidget* w, const QString& text);
// Typing into an edit: focus, select all, the keys of `text`, then Tab.
void Type(QLineEdit* e, const QString& text);
// A click on a cell of a grid, and on a column title.
void ClickCell(TStringGrid* g, int col, int row);
void ClickTitle(TStringGrid* g, int col);
// A double click on data row `row` of a grid (a cell of the first visible column).
void DoubleClickRow(TStringGrid* g, int row);
// Makes data row `row` of a grid current as a click on it does.
void ClickRow(TStringGrid* g, int row);
// Typing into a grid cell: the cell clicked, F2, the keys, then Tab (the
// next cell). False when no editor opened.
bool TypeCell(TStringGrid* g, int col, int row, const QString& text);
// The data row whose column `col` reads `text` (-1 when none).
int RowWith(const TStringGrid* g, int col, const QString& text);
// Whether any cell of the grid reads `text`.
bool GridHas(const TStringGrid* g, const QString& text);

// ---- windows that open ----------------------------------------------------------------

// Runs `trigger`; a new modal window must open while it runs, and `answer`
// runs inside its exec() (answer must close it). Fails the test, naming
// `what`, when none opened. True when the window opened and was answered.
bool Modal(const QString& what, const std::function<void()>& trigger,
           const std::function<void(QWidget*)>& answer);
// Windows that open one after the other while `trigger` runs (a choice,
// then the form it leads to): each answer must close its window, and the
// next window must open after it. True when all of them opened.
bool Modals(const QString& what, const std::function<void()>& trigger,
            const std::vector<std::function<void(QWidget*)>>& answers);
// A form that asks something as it opens (a message, then a picker):
// `trigger` opens it; `first` answer the windows that come over it, in
// order; then `answer` runs on the form itself. True when all came.
bool ModalAfter(const QString& what, const std::function<void()>& trigger,
                const std::vector<std::function<void(QWidget*)>>& first, const std::function<void(QWidget*)>& answer,
                int required = -1);
// Windows that open by themselves (a form asking at its start): the event
// loop turns until all of `answers` have run, at most five seconds.
bool WaitForModals(const QString& what, const std::vector<std::function<void(QWidget*)>>& answers);
// A message box must open whose text contains `text`; it is answered with
// `button` (Yes, No or Ok). True when it came and read so.
bool Box(const QString& what, const std::function<void()>& trigger, const QString& text,
         QMessageBox::StandardButton button);
// The answer to a message box (for nesting inside Modal): checks the text,
// presses the button.
std::function<void(QWidget*)> Answer(const QString& text, QMessageBox::StandardButton button);

// The print preview: pages forward, to the last page, back to the first,
// then closes it. Fails unless it shows at least `minPages` pages.
void WalkPreview(QWidget* w, int minPages = 1);

// A save dialog of a CSV export: the file `path` is chosen. Returns the
// answer for Modal; afterwards the file must exist.
std::function<void(QWidget*)> SaveFileAs(const QString& path);
// A file dialog cancelled.
void CancelDialog(QWidget* w);

// ---- any window ------------------------------------------------------------------------------

// How a window that opens is answered: its choice taken (a date 設定, a row
// 取込, ＯＫ) or the window left without one (Escape, キャンセル, 閉じる).
enum class Way { Take, Cancel };

// Answers the window `w` the usual way for its kind: a picker takes its
// first row, the date picker 設定, a preview is paged and closed, a message
// box Yes or OK, a file dialog is cancelled, anything else its ＯＫ/設定/決定
// button (Take) or Escape (Cancel). It must be closed afterwards.
void Operate(QWidget* w, Way way);

// Runs `trigger` (a click) and answers every window that opens while it
// runs, one after the other and nested, with Operate. Returns the class
// names of the windows answered, in order; fails the test when none opened
// and `expect` says one must.
QStringList Poke(const QString& what, const std::function<void()>& trigger, Way way, bool expect = true,
                 const std::function<void(QWidget*)>& first = {});
// The button `name` of `root` clicked, its windows answered (Poke).
QStringList PokeButton(QWidget* root, const QString& name, Way way, bool expect = true,
                       const std::function<void(QWidget*)>& first = {});

// One control of a screen to try: the page shown first, the button, how its
// windows are answered, whether one must open and a kind that must be among
// them ("TplPrevForm1").
struct PokeStep {
    const char* page = nullptr;
    const char* button = nullptr;
    Way way = Way::Take;
    bool window = true;
    const char* expect = nullptr;
    // Steps inside the first window that opens, before it is closed (Cancel)
    // or taken (Take) the usual way.
    std::vector<PokeStep> inside;
    // A known fault this step meets (Skipped): the step is left out until
    // the fault is mended.
    const char* fault = nullptr;
    // Done first (a period chosen, a row clicked).
    std::function<void(QWidget* root)> prepare;
};
// A step that only does `prepare` on the screen.
PokeStep Do(std::function<void(QWidget* root)> prepare);
// A row of the grid `grid` of the screen clicked (as a step's prepare);
// without a name the first grid shown.
std::function<void(QWidget*)> ClickGridRow(const char* grid, int row = 1);
// Whether steps that meet a known fault are walked anyway
// (DOVRA_WALK_FAULTS=1); otherwise they are left out and noted.
bool WalkKnownFaults();
// Notes a step left out for `fault` (printed once per fault at the end of
// the test); true when the step is to be left out.
bool Skipped(const char* fault);
// The faults whose steps were left out so far, and forgetting them.
QStringList SkippedFaults();
void ClearSkipped();
void RunPokes(QWidget* root, const std::vector<PokeStep>& steps);
// Buttons that must stay hidden on `root`.
void ExpectHidden(QWidget* root, const std::vector<const char*>& names);

// The folder the file dialogs save into when taken.
void SetSaveFolder(const QString& dir);

// ---- an entry form ------------------------------------------------------------------------

// How one entry form is walked once the list opened it.
struct FormSteps {
    // The edit that is typed into after 編集（F2） (object name).
    QString field;
    // Reads the stored value of that field for the record `id` ("" when none).
    std::function<QString(int id)> stored;
    // Fills a new record (追加) so that it saves; empty when the defaults do.
    std::function<void(QWidget* form)> fillNew;
    // The windows a new record's form opens by itself as it starts (a
    // message, a picker), answered in order before fillNew.
    std::vector<std::function<void(QWidget*)>> startNew;
    // How many of them must come (the rest may: a question about what an
    // earlier round left behind); -1 all.
    int startNewRequired = -1;
    // Fills what a copy (複製) leaves to the user before it saves.
    std::function<void(QWidget* form)> fillCopy;
    // The form opened by 開く is in view mode and 編集（F2） switches it to
    // change (false: it opens for change at once).
    bool opensForView = true;
    // Controls tried while editing (pages, pickers, prints, dialogs), and
    // buttons that stay hidden.
    std::vector<PokeStep> pokes;
    std::vector<const char*> hidden;
    // Done after the pokes, before the field is typed (back to the first page ...).
    std::function<void(QWidget* form)> afterPokes;
};

// 保存（F5） pressed on a form; the windows the save opens (a period to
// choose, a confirmation) are answered the taking way.
void SaveKey(QWidget* form);
// A form that must be open now (`form`): 編集（F2）, with `tryControls` its
// controls tried (FormSteps::pokes), `text` typed into the field,
// 保存（F5）. It must close. True when it closed.
bool EditAndSave(QWidget* form, const FormSteps& steps, const QString& text, bool tryControls = false);
// 編集（F2）, something typed, 中止 answered No (the form stays) then Yes
// (it closes).
void CancelBothWays(QWidget* form, const FormSteps& steps);
// Escape closes the form (a question on the way is answered Yes).
void CloseByEscape(QWidget* form);
// The close box closes it (the question answered Yes).
void CloseByCloseBox(QWidget* form);

// ---- a list ---------------------------------------------------------------------------------

struct ListSteps {
    QString name;        // for messages: "顧客"
    FormSteps form;
    // The record of the generated office that is opened, changed and tried
    // (its pages show data), and what brings it into the list (a day typed).
    std::function<int()> existing;
    std::function<void(QWidget* frame, int id)> showExisting;
    // The confirmation of 削除 (contains).
    QString askDelete = QStringLiteral("削除しますか");
    // A known fault that 追加 meets (Skipped): 追加, 複製 and 削除 are left out
    // and the list's own controls are tried on the record of the office.
    const char* addFault = nullptr;
    // The record ID of a data row (column 0 by default).
    int idCol = 0;
    // Where the list shows the field typed into the form (-1: not shown).
    int shownCol = -1;
    // The copy and delete are walked (false where the list has none).
    bool copy = true, remove = true, csv = true;
    // The list's table and key, to count rows.
    QString table, key;
    // The ID given to the record saved last (LastID_XX).
    std::function<int()> lastId;
    // Controls of the list itself tried after the form steps.
    std::vector<PokeStep> pokes;
};

// What the walk uses of a list screen: its grid, its command buttons and the
// record ID of the current row.
struct ListHandle {
    QWidget* frame = nullptr;
    TStringGrid* grid = nullptr;
    QAbstractButton *insert = nullptr, *open = nullptr, *copy = nullptr, *remove = nullptr, *csv = nullptr;
    std::function<int()> currentId;
};
// The handle of a list built on the list base.
ListHandle HandleOf(TListFrame* list);
// The handle of another list screen: the buttons by their object names
// (Insert_SpeedButton ...), the ID in column `idCol` of the current row.
ListHandle HandleOf(QWidget* frame, TStringGrid* grid, int idCol = 0);

// The whole of one list: 追加 (a new record saved), 開く with 編集（F2）, a field
// typed and 保存（F5）, the stored value read back and shown in the list,
// 開く again with 中止 both ways, by Escape and by the close box, 複製 and
// 削除 of the copy (No, then Yes), CSV (cancelled, then written). `csvDir`
// takes the files.
// Returns the ID of the record 追加 stored (the office's record when 追加 is
// left out; 0 when none).
int WalkList(const ListHandle& list, const ListSteps& steps, const QString& csvDir, int round);

// The rows a query gives, as text ("" when none).
QString Scalar(const QString& sql);
int Count(const QString& sql);

}  // namespace dovra::walk
