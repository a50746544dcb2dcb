// What is pasted into a one-line field comes in as one line.
//
// A cell copied from a spreadsheet reaches the clipboard with the line
// break that ends it ("足場組立\r\n"), a range with tabs between its cells
// and a line break after each row. QLineEdit pastes those characters as
// they are: the field cannot show them, and the name or note was stored
// with them ("3\r\n" in a slip's cell) and went on into prints and CSV
// files. Here a key paste (Ctrl+V, Shift+Insert), or the 貼り付け of the
// edit's own context menu, into a line edit that
// takes input (an entry form's field, a grid's cell editor, the edit of an
// editable combo box) takes the clipboard's text without its trailing line
// breaks, each other run of line breaks and tabs made one space, and
// inserts it as the edit inserts a paste: its maximum length, its validator
// and its textEdited signal see it as they see a paste. A text without such
// characters is pasted by Qt itself, unchanged. Multi-line fields (memos)
// keep their line breaks.
#pragma once

class QCoreApplication;

namespace dovra {

// Installs the paste handling on the application (once; later calls do
// nothing).
void InstallOneLinePaste(QCoreApplication* app);

}  // namespace dovra
