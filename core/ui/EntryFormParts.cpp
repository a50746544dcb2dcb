#include "core/ui/EntryFormParts.h"

#include "core/VTFunc.h"
#include "core/ZipLookup.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/TplButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

QLineEdit* EntryEdit(const char* name, QWidget* parent, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

QComboBox* EntryDayCombo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFixedWidth(70);
    return c;
}

QComboBox* EntryStateCombo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems({QStringLiteral("終了"), QStringLiteral("継続中")});
    c->setFocusPolicy(Qt::ClickFocus);
    c->setFixedWidth(90);
    return c;
}

namespace {
// A memo that its layout makes as high as it was made where there is room
// (its size hint and maximum), and lower, down to kEntryMemoMinLines lines
// of its text (its minimum), where there is not. Its frame is FramedMemo's.
class EntryMemoEdit : public FramedMemo {
public:
    EntryMemoEdit(QWidget* parent, int width, int height) : FramedMemo(parent) {
        setFixedWidth(width);
        setMaximumHeight(height);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {maximumWidth(), maximumHeight()}; }
    QSize minimumSizeHint() const override {
        const QMargins m = contentsMargins() + viewportMargins();
        const int text = kEntryMemoMinLines * fontMetrics().lineSpacing() +
                         2 * qCeil(document()->documentMargin()) + m.top() + m.bottom();
        return {maximumWidth(), qMin(text, maximumHeight())};
    }
};
}  // namespace

QPlainTextEdit* EntryMemo(const char* name, QWidget* parent, int width, int height) {
    auto* m = new EntryMemoEdit(parent, width, height);
    m->setObjectName(name);
    return m;
}

TplButton* EntryButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new TplButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void BuildPostalButtons(QWidget* parent, TplButton*& search, TplButton*& zipToAddress, TplButton*& addressToZip) {
    search = EntryButton(QStringLiteral("･･･"), "plButton_ZIP", parent);
    zipToAddress = EntryButton(QStringLiteral("〒→住所"), "ZipCodeToAddressplButton", parent);
    addressToZip = EntryButton(QStringLiteral("住所→〒"), "AddressToZipCodeplButton", parent);
}

void BuildContactRows(EntryGrid& grid, QWidget* page, const QString& prefix, const ContactSlots& c) {
    auto edit = [&](const char* field, int width) {
        QLineEdit* e = EntryEdit("", page, width);
        e->setObjectName(prefix + QLatin1String(field));
        return e;
    };
    c.postNo = edit("_POSTNO_Edit", 100);
    BuildPostalButtons(page, c.search, c.zipToAddress, c.addressToZip);
    grid.Row(QStringLiteral("郵便番号："), {c.postNo, c.search, c.zipToAddress, c.addressToZip});
    c.address1 = edit("_ADS1_Edit", 380);
    grid.Row(QStringLiteral("住所上段："), {c.address1});
    c.address2 = edit("_ADS2_Edit", 380);
    grid.Row(QStringLiteral("住所下段："), {c.address2});
    c.tel = edit("_TEL_Edit", 220);
    grid.Row(QStringLiteral("TEL："), {c.tel});
    c.fax = edit("_FAX_Edit", 220);
    grid.Row(QStringLiteral("FAX："), {c.fax});
    c.mail = edit("_MAIL_Edit", 380);
    grid.Row(QStringLiteral("メールアドレス："), {c.mail});
}

QLabel* EntryFieldLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QStackedWidget* BuildPagedBody(QWidget* body, std::initializer_list<QPushButton**> buttons) {
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* side = new QFrame(body);
    side->setObjectName("Panel_Page");
    side->setFixedWidth(150);
    side->setStyleSheet(QStringLiteral("#Panel_Page { background: #e2f3e2; border-right: 1px solid #b5d3b5; }"
                                       "#Panel_Page QPushButton { text-align: left; padding: 6px 4px; border: none; background: transparent; }"));
    auto* sideLay = new QVBoxLayout(side);
    sideLay->setContentsMargins(6, 12, 6, 12);
    int n = 0;
    for (QPushButton** slot : buttons) {
        auto* b = new QPushButton(side);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(++n));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sideLay->addWidget(b);
        *slot = b;
    }
    sideLay->addStretch(1);
    outer->addWidget(side);

    auto* pages = new QStackedWidget(body);
    pages->setObjectName("PageControl1");
    outer->addWidget(pages, 1);
    return pages;
}

void MarkPageButtons(std::initializer_list<QPushButton*> buttons, const QString* captions, int index) {
    int i = 0;
    for (QPushButton* b : buttons) {
        const bool active = i == index;
        b->setText((active ? QStringLiteral("■") : QStringLiteral("□")) + captions[i]);
        // A page that cannot be opened yet (a new row's amounts) reads grey.
        b->setStyleSheet(active ? QStringLiteral("QPushButton { color: red; font-weight: bold; }")
                                : QStringLiteral("QPushButton { color: black; font-weight: normal; }"
                                                 " QPushButton:disabled { color: rgb(160,160,164); }"));
        ++i;
    }
}

QVBoxLayout* BuildHeadedPage(QWidget* page, QLabel*& name, const char* nameObject, QToolButton* help) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 10, 16, 10);
    auto* head = new QHBoxLayout;
    name = new QLabel(page);
    name->setObjectName(nameObject);
    QFont nf = name->font();
    nf.setBold(true);
    nf.setPointSizeF(nf.pointSizeF() * 1.15);
    name->setFont(nf);
    head->addWidget(name, 1);
    if (help) {
        help->setParent(page);
        head->addWidget(help);
    }
    v->addLayout(head);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);
    return v;
}

EntryGrid::EntryGrid(QWidget* page, QVBoxLayout* v, int rowSpacing) : page_(page), v_(v), g_(new QGridLayout) {
    g_->setHorizontalSpacing(8);
    g_->setVerticalSpacing(rowSpacing);
    g_->setColumnStretch(1, 1);
}

void EntryGrid::Row(const QString& caption, std::initializer_list<QWidget*> widgets) {
    g_->addWidget(EntryFieldLabel(caption, page_), row_, 0);
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget* w : widgets) h->addWidget(w);
    h->addStretch(1);
    g_->addLayout(h, row_, 1);
    ++row_;
}

void EntryGrid::MemoRow(const QString& caption, QPlainTextEdit* memo) {
    auto* label = EntryFieldLabel(caption, page_);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    g_->addWidget(label, row_, 0);
    g_->addWidget(memo, row_, 1, Qt::AlignLeft);
    ++row_;
}

void EntryGrid::Finish() {
    v_->addLayout(g_);
    v_->addStretch(1);
}

void PostalSetAddress(const PostalFields& f, const QString& address) {
    QStringList parts;
    SplitByWidth(address, f.width, parts, 2);
    f.address1->setText(parts.value(0));
    f.address2->setText(parts.value(1));
}

void PostalSearch(const PostalFields& f) {
    QString zip, address;
    if (!ZipToAddress(zip, address)) return;
    f.postNo->setText(zip);
    PostalSetAddress(f, address);
}

void PostalZipToAddress(const PostalFields& f) {
    QString zip = f.postNo->text();
    QString address = f.address1->text() + f.address2->text();
    if (!ZipToAddress(zip, address)) return;
    f.postNo->setText(zip);
    PostalSetAddress(f, address);
}

void PostalAddressToZip(const PostalFields& f) {
    const QString typed = f.address1->text();
    QString address = typed;
    QString zip = f.postNo->text();
    if (!AddressToZip(address, zip)) return;
    f.postNo->setText(zip);
    if (address != typed) PostalSetAddress(f, address);
}

}  // namespace dovra
