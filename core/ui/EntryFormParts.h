// Building blocks the ledger entry forms share: their edits and labels, the
// page list on the left with the stacked pages, the heading of a page (the
// record's name and the one-point help), the two-column field grid and the
// postal lookups of an address block.
#pragma once

#include "core/ui/EntryFields.h"

#include <QString>

#include <initializer_list>

class QColor;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace dovra {

class TplButton;

// A line edit of a fixed width.
QLineEdit* EntryEdit(const char* name, QWidget* parent, int width);
// An editable day combo ("5" … "末" typed or chosen), 70 wide.
QComboBox* EntryDayCombo(const char* name, QWidget* parent);
// The trading-state combo ("終了" / "継続中"), chosen by click only.
QComboBox* EntryStateCombo(const char* name, QWidget* parent);
// A panel button.
TplButton* EntryButton(const QString& caption, const char* name, QWidget* parent);
// The postal buttons of an address block: "･･･" (plButton_ZIP), "〒→住所"
// (ZipCodeToAddressplButton) and "住所→〒" (AddressToZipCodeplButton).
void BuildPostalButtons(QWidget* parent, TplButton*& search, TplButton*& zipToAddress, TplButton*& addressToZip);
// A caption right-aligned before its field.
QLabel* EntryFieldLabel(const QString& text, QWidget* parent);
// A memo `width` wide and `height` high where its page has room. On a page
// lower than its fields need (a low screen, a large display scale) the memo
// gives up height first, down to kEntryMemoMinLines lines of text; only a
// page lower still scrolls (the entry form's body).
QPlainTextEdit* EntryMemo(const char* name, QWidget* parent, int width, int height);
inline constexpr int kEntryMemoMinLines = 3;

// Fills `body` with the page list on the left ("Panel_Page": one flat button
// per entry of `buttons`, named SpeedButton1, SpeedButton2 …) and the stacked
// pages ("PageControl1") right of it, which it returns. The caller connects
// the buttons and adds the pages.
QStackedWidget* BuildPagedBody(QWidget* body, std::initializer_list<QPushButton**> buttons);
// Marks the button of the shown page "■" in bold red, the others "□"; the
// captions follow the marks.
void MarkPageButtons(std::initializer_list<QPushButton*> buttons, const QString* captions, int index);

// The layout of a page of fields with its heading: the record's name in
// bold with the one-point help button (TDialogBase::OnePointButton; none:
// no button) on its right, over a line.
QVBoxLayout* BuildHeadedPage(QWidget* page, QLabel*& name, const char* nameObject, QToolButton* help = nullptr);

// The fields of a page in two columns: captions right-aligned, each row's
// widgets left to right, `rowSpacing` apart.
class EntryGrid {
public:
    EntryGrid(QWidget* page, QVBoxLayout* v, int rowSpacing = 6);
    void Row(const QString& caption, std::initializer_list<QWidget*> widgets);
    // A memo with its caption at the top.
    void MemoRow(const QString& caption, QPlainTextEdit* memo);
    // Adds the grid to the page (the rest of the page stays empty).
    void Finish();
    // The grid, for a page that places it itself.
    QGridLayout* Grid() const { return g_; }

private:
    QWidget* page_;
    QVBoxLayout* v_;
    QGridLayout* g_;
    int row_ = 0;
};

// An address block: postal code and two address lines of `width` each.
struct PostalFields {
    QLineEdit* postNo = nullptr;
    QLineEdit* address1 = nullptr;
    QLineEdit* address2 = nullptr;
    int width = 22;
};
// "･･･": searches a postal code or address and takes both.
void PostalSearch(const PostalFields& f);
// "〒→住所": the address of the typed postal code.
void PostalZipToAddress(const PostalFields& f);
// "住所→〒": the postal code of the typed first line (the lines are rewritten
// only when the lookup changed the address).
void PostalAddressToZip(const PostalFields& f);
// Splits an address over the two lines.
void PostalSetAddress(const PostalFields& f, const QString& address);

// The contact rows of a ledger's basic page, one below the other: postal
// code with the postal buttons (BuildPostalButtons), the two address lines,
// TEL, FAX and mail address. The slots are the form's own members.
struct ContactSlots {
    QLineEdit *&postNo, *&address1, *&address2, *&tel, *&fax, *&mail;
    TplButton *&search, *&zipToAddress, *&addressToZip;
    PostalFields Postal() const { return {postNo, address1, address2}; }
};
// Builds the rows into `grid`, the edits named after the record's prefix
// ("CM" → CM_POSTNO_Edit, CM_ADS1_Edit ... CM_MAIL_Edit).
void BuildContactRows(EntryGrid& grid, QWidget* page, const QString& prefix, const ContactSlots& c);
// The contact fields in tab order, bound to their members of R.
template <class R>
std::vector<FieldBinding> ContactFields(const ContactSlots& c, QString R::*postNo, QString R::*address1,
                                        QString R::*address2, QString R::*tel, QString R::*fax, QString R::*mail) {
    return {
        EditField(c.postNo, postNo, QStringLiteral("郵便番号："), 10, QStringLiteral("C")),
        EditField(c.address1, address1, QStringLiteral("住所上段："), 22, QStringLiteral("H")),
        EditField(c.address2, address2, QStringLiteral("住所下段："), 22, QStringLiteral("H")),
        EditField(c.tel, tel, QStringLiteral("TEL："), 30, QStringLiteral("C")),
        EditField(c.fax, fax, QStringLiteral("FAX："), 30, QStringLiteral("C")),
        EditField(c.mail, mail, QStringLiteral("メールアドレス："), 100, QStringLiteral("C")),
    };
}

}  // namespace dovra
