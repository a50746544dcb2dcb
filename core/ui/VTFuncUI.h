// Shared screen routines: the program's message boxes, input-field set-up
// (hint, maximum length, input-method mode), focus colours, the read-only
// switch of a form, string-grid row operations and the striped cell painter,
// input-method control and reading capture, and the screen-zoom passes.
#pragma once

#include "core/Messages.h"
#include "platform/ui/StringGrid.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

class QAbstractButton;
class QKeyEvent;

namespace dovra {

// ---- messages ---------------------------------------------------------------------
// Message boxes for the running program: captions default to AppTitle;
// questions open near the top-right corner of the asking window; notices
// close themselves after one second. Install with SetMessageHandler.
class WidgetMessageHandler : public MessageHandler {
public:
    void message(const QString& text, const QString& caption) override;
    bool question(const QString& text, const QString& caption, bool defaultNo) override;
    void notice(const QString& text) override;
};
// The program's instance (for SetMessageHandler(&ProgramMessages())).
WidgetMessageHandler& ProgramMessages();

// The window a message box opens over: the active window, or, when that one
// has already closed (a notice that closed itself and is freed soon after),
// the nearest open window it belongs to. A box made the child of a closed
// window would be freed with it while still open.
// When no window is active (the click that asked came before the window
// manager activated the window), the open modal dialog, else the main window.
QWidget* MessageOwner();

// ---- windows -------------------------------------------------------------------------
// The program's main window: the first QMainWindow among `w` and its parents,
// else a visible top-level QMainWindow; nullptr when there is none.
QWidget* MainWindowOf(QWidget* w);
// The total under a list ("請求金額合計：…"): bold, named Label_TTLKIN, with
// the margins that keep it off the frame's right edge; the caller lays it out
// at the right.
QLabel* NewListTotalLabel(const QString& text, QWidget* parent);

// The dialogs' function keys: F5 clicks the save button, F3 the cancel button
// (F2 the change button where one is given) while that button is shown and
// enabled. True when the key was one of them (the caller stops there).
bool DialogFunctionKey(QWidget* dialog, QKeyEvent* e, QAbstractButton* save, QAbstractButton* cancel,
                       QAbstractButton* change = nullptr);

// ---- input fields -------------------------------------------------------------------
// The read-only grey 15329256 and the focus colour 13756668 as Qt colours.
QColor ReadOnlyColor();
QColor FocusColor();
// Sets the field colour unless the field shows the read-only grey.
void SetInputColor(QLineEdit* edit, const QColor& color);   // edits and masked edits
void SetInputColor(QComboBox* combo, const QColor& color);
void SetInputColor(QFrame* panel, const QColor& color);
void SetInputColor(QTextEdit* memo, const QColor& color);
void SetInputColor(QPlainTextEdit* memo, const QColor& color);
// The view-mode colouring of a field that FormReadOnlyColor does not reach
// (combo boxes, panels): the read-only grey when on, the window colour when
// off, whatever the field showed before.
void SetReadOnlyColor(QWidget* field, bool readOnly);
// The field colour as SetInputColor and FormReadOnlyColor see it.
QColor InputColorOf(const QWidget* w);
// A field whose text is only shown (a computed amount, a header's name, a
// code given by the program): read-only, and Tab passes it by, yet a click
// gives it the focus, so that what is typed after the click goes nowhere and
// never into the field the focus was left in (a date changed unseen). With
// `shownOnly` false it is typed in again and a tab stop once more. Its colour
// is the caller's.
void SetShownOnlyField(QLineEdit* edit, bool shownOnly = true);

// Input-method modes as far as Qt reaches them (see ImeModeOf):
//   "H"/"S" open (Japanese input allowed), "C" closed (Latin preferred),
//   "D" disabled (no input method at all for the field).
// Kind "Integer" is a number: a field of figures (SetFigureField), the
// input method closed.
// The maximum length counts UTF-16 units, as the database columns do; a
// character of two units (𠮷, 😀) that does not fit whole is left out whole
// (SetWholeCharMaxLength), never kept in half.
void SetupEditField(const QString& label, QLineEdit* edit, int maxLen, const QString& kind);
void SetupMaskEditField(const QString& label, QLineEdit* maskEdit, int maxLen, const QString& kind);
void SetupComboField(const QString& label, QComboBox* combo, int maxLen, const QString& kind);
// A memo without a length limit: the hint as given ("見積内容：桁数無制限"), hiragana input.
void SetupMemoField(const QString& hint, QPlainTextEdit* memo);
// A memo's text as the database keeps it: lines ended by CR-LF, as every
// other writer of the memo columns ends them (the lists drop CR-LF pairs).
QString StoredMemoText(const QPlainTextEdit* memo);
// An amount field that shows thousands separators: at most `maxLen`
// characters are typed, the separators not counted, and an amount the
// program puts into the field is never cut ("234,250,000" in a field of 9;
// a plain length limit would keep "234,250,0"). It is a field of figures
// (SetFigureField): full-width figures typed are taken in half width.
void SetAmountLimit(QLineEdit* edit, int maxLen);
// SetupEditField for such a field: its hint ("合計金額：数値9字") and
// input method, with the limit of SetAmountLimit.
void SetupAmountField(const QString& label, QLineEdit* edit, int maxLen, const QString& kind);
// The text of an editable combo box with the list's current item following
// it, so that Up and Down go on from the text shown: the item of the same
// text, else of the same number ("08" shows item "8"), else none.
void SetComboText(QComboBox* combo, const QString& text);
// The program's own move of the focus into a field (after a message, after
// a pick): as with Tab, an edit or an editable combo box comes with its
// whole text selected, so that what is typed next replaces it (a masked
// edit with the caret at its start, to type over). Without that the caret
// sat after the old text, and what was typed was added to it and cut by
// the length limit ("2026" stayed "2026" when "2027" was typed). Other
// widgets (grids, buttons) just take the focus.
void FocusField(QWidget* field);
// The hint the set-up routines gave (also the tool tip and status tip).
QString FieldHint(const QWidget* w);
// Gives a field a hint of its own ("消費税率：数値入力"), as the set-up routines give theirs.
void SetFieldHint(QWidget* w, const QString& hint);
// "open-hiragana", "open-hankaku-kana", "closed", "disabled" or "" (untouched).
QString ImeModeOf(const QWidget* w);

// Every edit, masked edit and memo of the form (unless shown in the button
// face colour) becomes read-only and grey, or editable and white; toolbar
// button panels (class TplButton) are disabled or enabled.
void FormReadOnlyColor(QWidget* form, bool readOnly);

// ---- input method -------------------------------------------------------------------
void ImeHiragana(QWidget* control, bool open);
void ImeHankakuKana(QWidget* control, bool open);

// Watches a field's input-method events and keeps the reading of the text
// last committed: the kana preedit seen before the commit (before the user
// converted it), or the committed text itself when it is all kana.
class ImeReadingTracker : public QObject {
    Q_OBJECT
public:
    explicit ImeReadingTracker(QWidget* field);
    // The half-width katakana reading of the last commit (empty when none);
    // taking it clears it.
    QString takeReading();
    QString reading() const { return reading_; }

signals:
    // After each commit with a reading (half-width katakana).
    void readingCommitted(const QString& kana);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lastKanaPreedit_;
    QString reading_;
};
// The tracker of a field (created on first use; set-up with kind "H" creates it).
ImeReadingTracker* ImeReadingTrack(QWidget* field);
// The reading of the text just committed in the edit, as half-width katakana;
// empty when the input method gave none.
void ImeReadingGet(QLineEdit* edit, QString& kana);

// ---- string grids ----------------------------------------------------------------------
void GridInsertRows(TStringGrid* grid, int index, int count);
void GridDeleteRows(TStringGrid* grid, int rowA, int rowB);
void GridSortRows(TStringGrid* grid, int keyCol1, int keyCol2, bool ascending);
// How a zoomed column width loses its fraction.
enum class ZoomFraction { Cut, Round };
// A right click on the grid offers "拡張（×1.5）", "拡張（×2）" and "縮小（×0.5）"
// for the column under the mouse, the menu at the pointer.
void InstallGridColumnZoom(TStringGrid* grid, ZoomFraction fraction = ZoomFraction::Cut);
// The width of `col` times `factor`, the fraction cut or rounded.
void GridColumnZoom(TStringGrid* grid, int col, double factor, ZoomFraction fraction = ZoomFraction::Cut);
// "fullup", "up", "down", "fulldown"; anything else does nothing.
void GridRowMove(const QString& mode, TStringGrid* grid);
// Cell painter for TStringGrid::SetDrawCellHook bodies: odd rows `oddColor`,
// even rows `evenColor`, the selected row in the selection colour; fixed
// cells are left to the grid (returns false for them).
bool DrawGridCellStriped(TStringGrid* grid, QPainter* painter, unsigned state, const QRect& rect, int col,
                         int row, const QColor& oddColor, const QColor& evenColor);

// ---- screen zoom -------------------------------------------------------------------------
void ZoomGrid(TStringGrid* grid);
void ZoomFormSize(QWidget* form);
void ZoomFormLayout(QWidget* form, QWidget* refEdit);
void ZoomDialog(QWidget* form, QWidget* refEdit);
void ZoomFrameLayout(QWidget* frame, QWidget* refEdit);

}  // namespace dovra
