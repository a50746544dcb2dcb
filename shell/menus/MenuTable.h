// The buttons of a menu frame as a table: each menu lists its buttons once
// (members, object names, caption, place, hint, the screen it opens or the
// action it runs) and these routines make, connect and highlight them.
#pragma once

#include "core/ui/MenuButtonPanel.h"
#include "core/ui/ShellPort.h"
#include "platform/ui/Colors.h"

#include <QColor>
#include <QString>
#include <QToolButton>

#include <cstring>
#include <span>

namespace dovra {

// Opens the screen-table frame `id` in the work area of `tab` (FrameDown of
// the tab first), the menu frame as owner. Nothing without a main window.
void OpenMenuWorkFrame(const char* tab, const char* id, QWidget* menu);

enum MenuButtonFlag : unsigned {
    kMenuHidden = 1u,    // made but never shown
    kMenuDisabled = 2u,  // made disabled
};

// One button of a menu frame of class F. With `panel` set it is a gradient
// button panel at (left, top, width x height) of the menu; without, a plain
// tool button (the hidden buttons some menus keep).
template <class F>
struct MenuButton {
    TMenuButtonPanel* F::*panel;  // nullptr: plain tool button
    QToolButton* F::*button;      // nullptr: the button has no member
    const char* panelName;
    const char* buttonName;
    const char* caption;
    int left = 0;
    const char* hint = nullptr;       // status-bar hint
    const char* workFrame = nullptr;  // screen-table id the click opens
    void (F::*run)() = nullptr;       // the click runs this instead
    unsigned flags = 0;
};

// A menu frame's table and its look.
template <class F>
struct MenuTable {
    const char* tab;  // work-area key the frames open in
    QColor normal;    // panels not pressed
    QColor pressed;   // the pressed panel
    std::span<const MenuButton<F>> buttons;
    int top = 6, width = 120, height = 60;
    int fontPt = 0;                       // 0: the panel's own font
    void (F::*afterSelect)() = nullptr;   // runs after the highlight, before opening

    const MenuButton<F>* find(const char* buttonName) const {
        for (const MenuButton<F>& b : buttons)
            if (std::strcmp(b.buttonName, buttonName) == 0) return &b;
        return nullptr;
    }

    // Highlights `panel` among all panels of the table.
    void select(F* menu, TMenuButtonPanel* panel) const {
        QList<TMenuButtonPanel*> group;
        for (const MenuButton<F>& b : buttons)
            if (b.panel) group << menu->*b.panel;
        TMenuFrame::SelectButton(group, panel, normal, pressed);
        if (afterSelect) (menu->*afterSelect)();
    }
    void select(F* menu, const MenuButton<F>& d) const {
        if (d.panel) select(menu, menu->*d.panel);
    }

    // What a click on the button does, its own action aside: highlight, then
    // open its screen-table frame.
    void open(F* menu, const MenuButton<F>& d) const {
        select(menu, d);
        if (d.workFrame) OpenMenuWorkFrame(tab, d.workFrame, menu);
    }
    void open(F* menu, const char* buttonName) const {
        if (const MenuButton<F>* d = find(buttonName)) open(menu, *d);
    }

    // Makes the buttons in table order, sets the members and connects the clicks.
    void build(F* menu) const {
        for (const MenuButton<F>& d : buttons) {
            QToolButton* b;
            if (d.panel) {
                TMenuButtonPanel* p = menu->addButton(d.panelName, d.buttonName, QString::fromUtf8(d.caption),
                                                      d.left, top, width, height);
                p->setColor(normal);
                menu->*d.panel = p;
                b = p->button();
                if (fontPt) b->setFont(MappedFont("Meiryo UI", fontPt));
            } else {
                b = new QToolButton(menu);
                b->setObjectName(d.buttonName);
                b->setText(QString::fromUtf8(d.caption));
            }
            if (d.button) menu->*d.button = b;
            if (d.run)
                QObject::connect(b, &QToolButton::clicked, menu, d.run);
            else if (d.workFrame)
                QObject::connect(b, &QToolButton::clicked, menu, [this, menu, &d] { open(menu, d); });
            if (d.hint) ShellInstallStatusHint(b, QString::fromUtf8(d.hint));
            QWidget* shown = d.panel ? static_cast<QWidget*>(menu->*d.panel) : b;
            if (!d.panel || (d.flags & kMenuHidden)) shown->hide();
            if (d.flags & kMenuDisabled) shown->setEnabled(false);
        }
    }
};

}  // namespace dovra
