// What the lists of the numbered headers (invoices, payment notices) share
// on their title bar and their work panel: the closing and the document
// title buttons, the two bars of work buttons (close / release; print /
// date / address labels) and the work panel's run and cancel buttons. Each
// list keeps its document's name ("請求書", "支払書"), its colours, where its
// bars lie and what its work panel holds.
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace dovra {

using HintInstaller = std::function<void(QWidget*, const QString&)>;

struct HeaderWorkLook {
    QString document;          // "請求書"
    QString data;              // "請求": the text "…データを確定させる…"
    const char* documentButton; // the document button's object name
    bool pointingHand = false; // the buttons show the pointing hand
};

// The title bar's "〆 締め処理" and document buttons, added to `title`.
struct HeaderTitleButtons {
    QToolButton *close, *document;
};
HeaderTitleButtons AddHeaderTitleButtons(QWidget* title, const HeaderWorkLook& look, const HintInstaller& hint);

// The two bars (hidden) with their buttons, children of `parent`.
struct HeaderWorkBars {
    QFrame *shimeBar, *printBar;
    QToolButton *shime, *release, *print, *ymd, *tak;
};
HeaderWorkBars MakeHeaderWorkBars(QWidget* parent, const HeaderWorkLook& look, bool tightBars,
                                  const HintInstaller& hint);
// Each bar button starts its work mode ("shime", "release", "ymdset", "print", "tak").
void ConnectHeaderWorkBars(QObject* context, const HeaderWorkBars& bars,
                           const std::function<void(const QString& mode)>& start);

// The work panel (named "Wksyori_Panel", its background `background`) with
// its bold run button first in its row.
struct HeaderWorkPanel {
    QFrame* panel;
    QHBoxLayout* row;
    QToolButton* run;
};
HeaderWorkPanel MakeHeaderWorkPanel(QWidget* owner, const QString& background);
// A group of the panel's row: `caption` and `field` side by side (the field
// moved into the group). It is `width` wide (0: as wide as its contents)
// where the row has room; where it has not, as at a display scale of
// 125 %, it gives way down to its contents' width before the panel's
// caption is cut.
QWidget* AddHeaderWorkGroup(const HeaderWorkPanel& w, const char* name, const QString& caption, QWidget* field,
                            int width = 0);
// The panel's end: the caption label, the red "×" button; the panel put
// into `root` after `after`, closed (height 0, hidden). Escape on the
// panel's controls presses "×" (InstallWorkPanelEscape).
void FinishHeaderWorkPanel(const HeaderWorkPanel& w, QBoxLayout* root, QWidget* after, QLabel*& caption,
                           QToolButton*& cancel);

// Escape on a control of the open panel `panel` (one that leaves the key
// alone: a button, a box, a closed choice list) presses `cancel`, so the
// panel closes as by its "×" (which closes it without asking).
void InstallWorkPanelEscape(QWidget* panel, QAbstractButton* cancel);

// For a list closing its work panel: the focus that is in the panel goes to
// `list` (the grid whose rows the panel worked on), so that it stays seen
// and Tab goes on from the list; a focus elsewhere stays where it is. Also
// when a dialog of the panel's run is still on top: the list then has the
// focus once the window is active again.
void WorkPanelFocusBack(QWidget* panel, QWidget* list);

}  // namespace dovra
