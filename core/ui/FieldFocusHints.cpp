#include "core/ui/FieldFocusHints.h"

#include "core/ui/VTFuncUI.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace dovra {

namespace {
const char* const kFocusExplainProp = "dovraEntryExplain";
const char* const kFocusPanelProp = "dovraEntryColourPanel";

void paintFieldFocus(QWidget* w, const QColor& c) {
    // A field shown in the button face colour is display-only (a computed
    // amount), as FormReadOnlyColor takes it: focused by the program after a
    // message, it keeps its colour.
    const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    if (text && InputColorOf(w) == QApplication::palette().color(QPalette::Button)) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) SetInputColor(e, c);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) SetInputColor(cb, c);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) SetInputColor(p, c);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) SetInputColor(t, c);
    else if (auto* f = qobject_cast<QFrame*>(w)) SetInputColor(f, c);  // a row of boxes
}

// What the focus colour of `w` is drawn on: the panel of a box in a row of
// boxes, else the field itself.
QWidget* focusColouredPart(QWidget* w) {
    if (QWidget* panel = qobject_cast<QWidget*>(w->property(kFocusPanelProp).value<QObject*>())) return panel;
    return w;
}
}  // namespace

FieldFocusHints::FieldFocusHints(QObject* parent, StatusSink status) : QObject(parent), status_(std::move(status)) {}

void FieldFocusHints::Install(QWidget* field, const QString& explain, QObject* watcher) {
    if (!field) return;
    field->setProperty(kFocusExplainProp, explain.isEmpty() ? QVariant(QString()) : QVariant(explain));
    field->installEventFilter(watcher ? watcher : this);
}

bool FieldFocusHints::Installed(const QWidget* w) { return w && w->property(kFocusExplainProp).isValid(); }

QString FieldFocusHints::Explain(const QWidget* w) {
    return w ? w->property(kFocusExplainProp).toString() : QString();
}

void FieldFocusHints::ColourPanel(QWidget* box, QFrame* panel) {
    box->setProperty(kFocusPanelProp, QVariant::fromValue<QObject*>(panel));
}

void FieldFocusHints::Note(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return;
    auto* w = qobject_cast<QWidget*>(o);
    // A combo's own edit: the combo's hint and colours.
    if (auto* le = qobject_cast<QLineEdit*>(o);
        le && qobject_cast<QComboBox*>(le->parentWidget()) && !Installed(le) && Installed(le->parentWidget()))
        w = le->parentWidget();
    if (!Installed(w)) return;
    if (e->type() == QEvent::FocusIn) {
        MarkFocusColoured(focusColouredPart(w));
        if (status_) {
            status_(0, FieldHint(w));
            status_(1, quiet_ && quiet_() ? QString() : Explain(w));
        }
    } else {
        QWidget* coloured = focusColouredPart(w);
        if (focusColoured_ == coloured) focusColoured_ = nullptr;
        paintFieldFocus(coloured, QColor(Qt::white));
        if (status_) {
            status_(0, {});
            status_(1, {});
        }
    }
}

void FieldFocusHints::MarkFocusColoured(QWidget* w) {
    if (focusColoured_ && focusColoured_ != w) paintFieldFocus(focusColoured_, QColor(Qt::white));
    focusColoured_ = w;
    paintFieldFocus(w, FocusColor());
}

bool FieldFocusHints::eventFilter(QObject* o, QEvent* e) {
    Note(o, e);
    return QObject::eventFilter(o, e);
}

}  // namespace dovra
