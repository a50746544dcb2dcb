// Answers the slip lookup by work-slip code as a user does: each code typed
// in turn and searched (the dialog stays open on a code it does not find), then the
// close box when the dialog is still open. The dialog's caption and symbol
// are noted in `captions`.
#pragma once

#include "core/ui/Y_Denpyo_GetForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace dovra::test {

inline void AnswerSlipLookup(TY_Denpyo_GetForm* d, const QStringList& typed, QStringList& captions) {
    captions << d->windowTitle() + " " + d->Label_Symbol->text();
    for (const QString& code : typed) {
        d->Edit1->setText(code);
        d->Button_Kensaku->click();
    }
    if (d->isVisible()) d->close();
}

}  // namespace dovra::test
