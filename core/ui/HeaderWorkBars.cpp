#include "core/ui/HeaderWorkBars.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace dovra {

namespace {

QToolButton* AddButton(QWidget* parent, const char* name, const QString& text, const HeaderWorkLook& look,
                       const HintInstaller& hint, const QString& hintText) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    if (look.pointingHand) b->setCursor(Qt::PointingHandCursor);
    parent->layout()->addWidget(b);
    hint(b, hintText);
    return b;
}

// A group of the work panel's row: its design width where the row has room,
// no less than its contents where it has not.
class WorkGroup : public QWidget {
public:
    WorkGroup(QWidget* parent, int width) : QWidget(parent), width_(width) {}
    QSize sizeHint() const override {
        QSize s = QWidget::sizeHint();
        s.setWidth(std::max(width_, minimumSizeHint().width()));
        return s;
    }

private:
    int width_;
};

// Escape that reaches the panel (its controls leave it alone) presses "×".
class WorkPanelEscape : public QObject {
public:
    WorkPanelEscape(QWidget* panel, QAbstractButton* cancel) : QObject(panel), cancel_(cancel) {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier) return false;
        if (cancel_->isVisible() && cancel_->isEnabled()) cancel_->click();
        return true;
    }

private:
    QAbstractButton* cancel_;
};

}  // namespace

HeaderTitleButtons AddHeaderTitleButtons(QWidget* title, const HeaderWorkLook& look, const HintInstaller& hint) {
    auto titleButton = [&](const char* name, const QString& text, const QString& hintText) {
        QToolButton* b = AddButton(title, name, text, look, hint, hintText);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);  // as every button of the title bar
        return b;
    };
    HeaderTitleButtons t;
    t.close = titleButton("Close_SpeedButton", QStringLiteral("〆 締め処理"),
                          QStringLiteral("締め作業を実行すると") + look.data +
                              QStringLiteral("データを確定させることができます（編集・削除不可）。"
                                             "締めは任意に解除することもできます。"));
    const QString doc = look.document;
    t.document = titleButton(look.documentButton, doc,
                             doc + QStringLiteral("・宛名シール印刷を行います。処理日設定は") + doc +
                                 QStringLiteral("発行管理に使用頂けます（印刷日、送付日任意設定可能）"));
    return t;
}

HeaderWorkBars MakeHeaderWorkBars(QWidget* parent, const HeaderWorkLook& look, bool tightBars,
                                  const HintInstaller& hint) {
    // A bar button reached by Tab shows it by a dotted frame round its
    // caption, as the desktop marks the focused button; the frame is there,
    // unseen, on every button, so the buttons keep their size.
    const QString barStyle = QStringLiteral(
        "QFrame { background: rgb(0,128,192); }"
        "QToolButton { color: white; font-weight: bold; border: 1px solid transparent; padding: 1px 7px; }"
        "QToolButton:focus { border: 1px dotted white; }"
        "QToolButton:hover { color: rgb(255,128,64); }");
    auto bar = [&](const char* name) {
        auto* f = new QFrame(parent);
        f->setObjectName(name);
        f->setStyleSheet(barStyle);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(2, 0, 2, 0);
        if (tightBars) l->setSpacing(0);
        f->hide();
        return f;
    };
    const QString doc = look.document;
    HeaderWorkBars b;
    b.shimeBar = bar("Shime_plButton");
    b.shime = AddButton(b.shimeBar, "Shime_SpeedButton", QStringLiteral("締め処理"), look, hint,
                        QStringLiteral("締め作業を実行します。"));
    b.release = AddButton(b.shimeBar, "Release_SpeedButton", QStringLiteral("締め解除"), look, hint,
                          QStringLiteral("締めたデータの締め解除作業を実行します。"));
    b.printBar = bar("Print_plButton");
    b.print = AddButton(b.printBar, "Print_SpeedButton", doc + QStringLiteral("印刷"), look, hint,
                        doc + QStringLiteral("を印刷します。"));
    b.ymd = AddButton(b.printBar, "YMD_SpeedButton", QStringLiteral("処理日設定"), look, hint,
                      doc + QStringLiteral("の処理日を設定します。（処理日は") + doc +
                          QStringLiteral("発行管理に使用頂けます（印刷日、送付日任意設定可能）)"));
    b.tak = AddButton(b.printBar, "Tak_SpeedButton", QStringLiteral("宛名印刷"), look, hint,
                      QStringLiteral("宛名シールを印刷します。"));
    return b;
}

void ConnectHeaderWorkBars(QObject* context, const HeaderWorkBars& bars,
                           const std::function<void(const QString& mode)>& start) {
    const std::pair<QToolButton*, const char*> modes[] = {
        {bars.shime, "shime"}, {bars.release, "release"}, {bars.ymd, "ymdset"}, {bars.print, "print"}, {bars.tak, "tak"}};
    for (const auto& [b, mode] : modes)
        QObject::connect(b, &QToolButton::clicked, context, [start, m = QString::fromLatin1(mode)] { start(m); });
}

HeaderWorkPanel MakeHeaderWorkPanel(QWidget* owner, const QString& background) {
    HeaderWorkPanel w;
    w.panel = new QFrame(owner);
    w.panel->setObjectName("Wksyori_Panel");
    w.panel->setStyleSheet(QStringLiteral("#Wksyori_Panel { background: %1; }").arg(background));
    w.row = new QHBoxLayout(w.panel);
    w.row->setContentsMargins(6, 2, 6, 2);
    w.row->setSpacing(10);
    w.run = new QToolButton(w.panel);
    w.run->setObjectName("WK_BitBtn");
    QFont bold = w.run->font();
    bold.setBold(true);
    w.run->setFont(bold);
    w.row->addWidget(w.run);
    return w;
}

QWidget* AddHeaderWorkGroup(const HeaderWorkPanel& w, const char* name, const QString& caption, QWidget* field,
                            int width) {
    auto* g = new WorkGroup(w.panel, width);
    g->setObjectName(name);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* gl = new QHBoxLayout(g);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QLabel(caption, g));
    field->setParent(g);
    gl->addWidget(field);
    w.row->addWidget(g);
    return g;
}

void FinishHeaderWorkPanel(const HeaderWorkPanel& w, QBoxLayout* root, QWidget* after, QLabel*& caption,
                           QToolButton*& cancel) {
    caption = new QLabel(w.panel);
    caption->setObjectName("WK_Label");
    w.row->addWidget(caption);
    w.row->addStretch(1);
    cancel = new QToolButton(w.panel);
    cancel->setObjectName("Wkcancel_BitBtn");
    cancel->setText(QStringLiteral("×"));
    cancel->setStyleSheet(
        QStringLiteral("QToolButton { color: white; font-weight: bold; background: rgb(216,65,33); padding: 2px 8px; }"));
    w.row->addWidget(cancel);
    if (root) root->insertWidget(root->indexOf(after) + 1, w.panel);
    w.panel->setFixedHeight(0);
    w.panel->hide();
    InstallWorkPanelEscape(w.panel, cancel);
}

void InstallWorkPanelEscape(QWidget* panel, QAbstractButton* cancel) { new WorkPanelEscape(panel, cancel); }

void WorkPanelFocusBack(QWidget* panel, QWidget* list) {
    // The window's focus widget: the one that has the focus, or that gets it
    // back when a dialog on top closes.
    QWidget* focus = panel->window()->focusWidget();
    if (focus && panel->isAncestorOf(focus)) list->setFocus(Qt::OtherFocusReason);
}

}  // namespace dovra
