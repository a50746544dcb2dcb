// The look of the title bars: the named frame across the top of a list, a
// form or a dialog, with its title and its command buttons (a list's 追加,
// 開 く, 削除 …; a form's 保存 and 中止). A button that cannot be pressed
// now (another machine edits the record, the list's work panel is open, a
// total beyond the range) reads greyed in its bar's disabled colour, as the
// push buttons beside it do: a 保存 in the enabled caption colour that does
// nothing when clicked looks broken. F5 and F3 pass a disabled button by
// (DialogFunctionKey, core/ui/VTFuncUI.h).
//
// The rules name the bar by its object name: they reach the bar's own
// buttons and labels only, never a frame or window of the same classes
// elsewhere on the form.
#pragma once

#include <QString>

class QFrame;

namespace dovra {

// A bar of flat buttons with white bold captions.
struct TitleBarLook {
    QString background;   // a style-sheet background
    QString disabled;     // the caption of a disabled button
    bool hover = true;    // the captions turn orange (RGB 255,128,64) under the mouse
    bool labels = false;  // the bar's labels (its title) white and bold as well
};
void SetTitleBarLook(QFrame* bar, const TitleBarLook& look);
// The list screens' bars: captions orange under the mouse, labels untouched.
void SetTitleBarLook(QFrame* bar, const QString& background, const QString& disabled);

// The billing lists' bar (the invoice list): RGB 0,128,192, disabled
// captions RGB 150,180,210.
TitleBarLook BillingTitleBarLook();
// The same on the billing forms (the invoice change forms, the receipt
// entry): their title white and bold, the captions not lit under the mouse.
TitleBarLook BillingFormTitleBarLook();

// The banner of the entry forms (TEntryFormBase) and of the text-list
// editor: green, white labels, raised buttons with dark captions on a light
// face that turns peach under the mouse; a disabled button's caption greyed
// (#9aa89b).
void SetEntryBannerLook(QFrame* bar);

}  // namespace dovra
