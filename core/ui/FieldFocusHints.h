// The entry behaviour of input fields, one mechanism for the entry forms
// (TEntryFormBase) and for the dialogs that type amounts beside a list (the
// invoice split and the bulk unit price): while a field has the focus it is
// drawn in the focus colour 13756668 and its hint (FieldHint) stands in
// status panel 0, its explanation in panel 1; left, it is white again and
// both panels are empty. A field in the read-only grey keeps its grey, one in
// the button face colour (display-only, a computed amount) keeps that. A box
// of a row of boxes colours its row (ColourPanel) instead of itself.
//
//   auto* hints = new FieldFocusHints(this, [this](int panel, const QString& t) { status_[panel]->setText(t); });
//   hints->Install(Rate_Edit);
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QEvent;
class QFrame;
class QWidget;

namespace dovra {

class FieldFocusHints : public QObject {
    Q_OBJECT
public:
    using StatusSink = std::function<void(int panel, const QString& text)>;
    FieldFocusHints(QObject* parent, StatusSink status);

    // No explanation in panel 1 while `quiet()` holds (a form in view mode:
    // what must be entered means nothing while nothing can be entered).
    void SetQuiet(std::function<bool()> quiet) { quiet_ = std::move(quiet); }

    // Gives `field` the behaviour, with `explain` for panel 1. Its focus
    // events reach Note through this object's own filter, or through
    // `watcher`, a form that filters its fields itself and passes their
    // events on (so that its other handling keeps its order).
    void Install(QWidget* field, const QString& explain = {}, QObject* watcher = nullptr);
    // Whether `w` has the behaviour, and its explanation.
    static bool Installed(const QWidget* w);
    static QString Explain(const QWidget* w);
    // `box` (a check box or radio button of a row) draws the focus colour
    // on `panel` rather than on itself.
    static void ColourPanel(QWidget* box, QFrame* panel);

    // A focus event of an installed field (a combo box's own edit counts as
    // the combo box).
    void Note(QObject* o, QEvent* e);
    // `w` drawn in the focus colour, the field drawn so before white again:
    // the focus can move on while the window is not the active one (a dialog
    // over it closing), and then the field it left hears nothing of it.
    void MarkFocusColoured(QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    StatusSink status_;
    std::function<bool()> quiet_;
    QPointer<QWidget> focusColoured_;
};

}  // namespace dovra
