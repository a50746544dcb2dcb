// An editable combo box opens its list on the entry its text shows.
//
// Qt keeps an editable combo's current entry apart from its edit text: a box
// whose text was set with setEditText() or typed over still has its old
// current entry, and its list opened on that one ("12" shown, "1" lit), so
// Enter in the list put the old entry back. Here, just before an editable
// combo opens its list (a click on the box, Alt+Down, Alt+Up or F4 on the
// box or its edit), its current entry becomes the one whose text is exactly
// the text shown, with the box's signals held: no change handler runs and
// the text stays as it is. A text no entry has leaves the box as it was.
#pragma once

class QComboBox;
class QCoreApplication;

namespace dovra {

// Installs the watch on the application (once; later calls do nothing).
void InstallComboPopupAtText(QCoreApplication* app);

// Makes the entry whose text is the box's edit text its current entry,
// quietly; nothing when the box is not editable or no entry matches.
void SyncComboIndexToText(QComboBox* box);

}  // namespace dovra
