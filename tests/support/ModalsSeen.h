// What a list screen put up while the object lives, every window answered
// so that none hangs the test: the program's message boxes open for real
// (ProgramMessageBoxes) and each is accepted, its text kept in `told`; a
// print preview keeps the texts of all its pages in `printed`, in drawing
// order, and is closed with its close button; any other window keeps its
// class name in `opened` and is closed.
#pragma once

#include "core/ui/TListFrame.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace dovra::test {

class ModalsSeen {
public:
    ModalsSeen() = default;
    ModalsSeen(const ModalsSeen&) = delete;
    ModalsSeen& operator=(const ModalsSeen&) = delete;

    QStringList told;     // message texts, in the order shown
    QStringList printed;  // texts of the pages previewed
    QStringList opened;   // class names of the other windows

private:
    ProgramMessageBoxes boxes_;
    AnswerModals answer_{[this](QWidget* w) {
        if (auto* m = qobject_cast<QMessageBox*>(w)) {
            told << m->text();
            m->accept();
        } else if (auto* p = qobject_cast<TplPrevForm1*>(w)) {
            for (const PrintPage& page : p->plPrev1.document().pages) printed << TextsOf(page);
            p->CloseButton->click();
        } else {
            opened << w->metaObject()->className();
            w->close();
        }
    }};
};

// How often a list asked where to save a file while `act` ran, each ask
// answered with no file.
inline int SaveDialogsAsked(const std::function<void()>& act) {
    int asked = 0;
    const auto before = TListFrame::SetSaveDialogHook([&](const QString&) {
        ++asked;
        return QString();
    });
    act();
    TListFrame::SetSaveDialogHook(before);
    return asked;
}

}  // namespace dovra::test
