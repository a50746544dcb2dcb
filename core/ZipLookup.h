// Postal-code and address lookup on the table ZIP: the direct lookups the
// input forms call, and the searches of the lookup dialog.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace dovra {

// One row of the table ZIP as the lookup shows it.
struct ZipRow {
    int kenId = 0;
    QString code;        // seven digits, no hyphen
    QString address;
    QString officeName;  // empty for area rows
};

// The lookup dialog, shown modally: mode 1 searches by code, 2 by address.
// True when the user took a row (the three values are then that row's code
// without hyphen, address and office name); false leaves them unchanged.
// The widget layer installs the real dialog; without one the pick is refused.
using ZipPicker = std::function<bool(int mode, QString& code, QString& address, QString& name)>;
ZipPicker SetZipPicker(ZipPicker picker);  // returns the previous one

// Address from a postal code ("123-4567" or "1234567").
bool ZipToAddress(QString& zip, QString& address);
bool ZipToAddressEx(QString& zip, QString& address, QString& officeName);
// Postal code ("123-4567") from an address.
bool AddressToZip(QString& address, QString& zip);
bool AddressToZipEx(QString& address, QString& zip, QString& officeName);

// The dialog's searches: codes that begin with `prefix`, addresses that
// contain `text`, ordered by prefecture and code. nullopt when the search
// text is empty or the read failed (the dialog then keeps its grid).
std::optional<std::vector<ZipRow>> ZipSearchByCode(const QString& prefix);
std::optional<std::vector<ZipRow>> ZipSearchByAddress(const QString& text);

// "1234567" -> "123-4567" (a hyphen after the third character).
QString ZipWithHyphen(const QString& code);

}  // namespace dovra
