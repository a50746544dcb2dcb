// The fields of an entry form, listed once: widget, record member, caption,
// limit, input kind, whether input is required and an extra explanation.
// TEntryFormBase walks the list for set-up (limit, hint, input method),
// entry and exit behaviour, clear, load, collect, tab order and the
// read-only state.
//
//   BindFields({
//       EditField(CM_NAME_Edit, &TMaster_Cust::CM_NAME, "顧客名：", 30, "H", kRequiredField),
//       EditField(CM_TEL_Edit, &TMaster_Cust::CM_TEL, "TEL：", 30, "C"),
//       MemoField(CM_MEMO_Memo, &TMaster_Cust::CM_MEMO, "顧客メモ："),
//       IndexComboField(CM_STATE_ComboBox, &TMaster_Cust::CM_STATE, kNoTabStop),
//   });
//   LoadFields(dtMaster_Cust);  CollectFields(rec);
//
// Kinds as SetupEditField takes them: "H" hiragana input, "C" half-width
// (ASCII, half-width kana), "D" digits, "Integer" a number.
#pragma once

#include "core/ui/VTFuncUI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace dovra {

enum FieldOption : unsigned {
    kFieldPlain = 0,
    kRequiredField = 1,   // the status bar explains "登録には入力が必須です。" on entry
    kNoTabStop = 2,       // not in the tab order (clicked only, or on another page)
    kNoCollect = 4,       // shown only: never collected into the record (a code made from the ID)
    kNoHintFilter = 8,    // no entry/exit behaviour (colour, hints)
    kSeparatedAmount = 16,  // an amount shown with thousands separators: the limit
                            // counts what is typed without them (SetAmountLimit)
    kHintAsIs = 32,       // the caption is the whole hint (a memo of its own limits: "作業内容：70字　3行",
                          // a rate: "消費税率：数値入力"); the limit still holds
    kShownOnly = 64,      // a line edit never typed in (a code made from the ID): taken by a click only,
                          // read-only in the read-only colour whatever the state
    kTypedLimit = 128,    // the limit holds for what is typed only (SetTypedMaxLength): a longer text the
                          // program puts there (loaded, taken from a list, a list item chosen) is kept whole
    kFigures = 256,       // a number read from the text (a rate, a count): full-width figures are taken in
                          // half width (SetFigureField); an amount (kSeparatedAmount) is one already
};

struct FieldBinding {
    QWidget* widget = nullptr;
    QString caption;   // "顧客名：" (hint "顧客名：30字")
    int limit = 0;     // characters, 0 = no limit
    QString kind;      // input kind ("H", "C", "D", "Integer"; empty: none)
    unsigned options = kFieldPlain;
    QString explain;   // explanation in the status bar on entry (after the required text)
    const std::type_info* record = nullptr;  // the record type of load/collect
    std::function<void()> clear;
    std::function<void(const void* rec)> load;
    std::function<void(void* rec)> collect;
};

// A line edit on a text member.
template <class R>
FieldBinding EditField(QLineEdit* e, QString R::*m, const QString& caption, int limit, const QString& kind,
                       unsigned options = kFieldPlain, const QString& explain = {}) {
    FieldBinding f{e, caption, limit, kind, options, explain, &typeid(R)};
    f.clear = [e] { e->clear(); };
    f.load = [e, m](const void* r) { e->setText(static_cast<const R*>(r)->*m); };
    f.collect = [e, m](void* r) { static_cast<R*>(r)->*m = e->text(); };
    return f;
}

// A multi-line memo on a text member (no limit).
template <class R>
FieldBinding MemoField(QPlainTextEdit* p, QString R::*m, const QString& caption, unsigned options = kFieldPlain) {
    FieldBinding f{p, caption, 0, QStringLiteral("H"), options, {}, &typeid(R)};
    f.clear = [p] { p->clear(); };
    f.load = [p, m](const void* r) { p->setPlainText(static_cast<const R*>(r)->*m); };
    f.collect = [p, m](void* r) { static_cast<R*>(r)->*m = StoredMemoText(p); };
    return f;
}

// An editable combo box whose text is the value; cleared to `items`, nothing chosen.
template <class R>
FieldBinding ComboTextField(QComboBox* c, QString R::*m, const QStringList& items, const QString& caption,
                            int limit, const QString& kind, unsigned options = kFieldPlain,
                            const QString& explain = {}) {
    FieldBinding f{c, caption, limit, kind, options, explain, &typeid(R)};
    f.clear = [c, items] {
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    f.load = [c, m](const void* r) { c->setEditText(static_cast<const R*>(r)->*m); };
    f.collect = [c, m](void* r) { static_cast<R*>(r)->*m = c->currentText(); };
    return f;
}

// A choice list whose index is the value, the first item standing for
// `first` (0 or 1). A value out of range chooses nothing; nothing chosen is
// collected as 0.
template <class R>
FieldBinding IndexComboField(QComboBox* c, int R::*m, unsigned options = kFieldPlain, int first = 0) {
    FieldBinding f{c, {}, 0, {}, options | kNoHintFilter, {}, &typeid(R)};
    f.clear = [c] { c->setCurrentIndex(-1); };
    f.load = [c, m, first](const void* r) {
        const int i = static_cast<const R*>(r)->*m - first;
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    };
    f.collect = [c, m, first](void* r) { static_cast<R*>(r)->*m = std::max(0, c->currentIndex() + first); };
    return f;
}

// The days a closing or payment day is chosen from ("5" ... "末").
inline const QStringList& EntryDayItems() {
    static const QStringList items{"5", "10", "15", "20", "25", QStringLiteral("末")};
    return items;
}

// A day combo (EntryDayCombo): two characters typed or a day chosen.
template <class R>
FieldBinding DayComboField(QComboBox* c, QString R::*m, const QString& caption, unsigned options = kFieldPlain) {
    return ComboTextField(c, m, EntryDayItems(), caption, 2, QStringLiteral("C"), options);
}

// Any widget with its own clear, load and collect (a code list, a date ...).
template <class R>
FieldBinding CustomField(QWidget* w, std::function<void()> clear, std::function<void(const R&)> load,
                         std::function<void(R&)> collect, const QString& caption = {}, unsigned options = kFieldPlain,
                         const QString& explain = {}) {
    FieldBinding f{w, caption, 0, {}, options, explain, &typeid(R)};
    f.clear = std::move(clear);
    f.load = [load](const void* r) { if (load) load(*static_cast<const R*>(r)); };
    f.collect = [collect](void* r) { if (collect) collect(*static_cast<R*>(r)); };
    return f;
}

// A line edit with its own load and collect (a value the record keeps as a
// number: a rate shown in percent ...); cleared to empty. Either may be
// empty where the form reads or writes the value itself.
template <class R>
FieldBinding LineField(QLineEdit* e, std::function<void(const R&)> load, std::function<void(R&)> collect,
                       const QString& caption, int limit, const QString& kind, unsigned options = kFieldPlain,
                       const QString& explain = {}) {
    FieldBinding f = CustomField<R>(
        e, [e] { e->clear(); }, std::move(load), std::move(collect), caption, options, explain);
    f.limit = limit;
    f.kind = kind;
    return f;
}

// An amount line edit that shows thousands separators, with its own clear,
// load and collect: `limit` characters typed, the separators not counted.
template <class R>
FieldBinding AmountField(QLineEdit* e, std::function<void(const R&)> load, std::function<void(R&)> collect,
                         const QString& caption, int limit, const QString& kind, unsigned options = kFieldPlain,
                         const QString& explain = {}) {
    return LineField<R>(e, std::move(load), std::move(collect), caption, limit, kind, options | kSeparatedAmount,
                        explain);
}

// The set-up of one bound field: its limit, its hint (the caption and the
// limit, "顧客名：30字"; the caption alone with kHintAsIs) and its input
// method. TEntryFormBase::BindFields runs it for every field it lists; a
// dialog without that base runs it for its own fields.
void SetupBoundField(const FieldBinding& f);

}  // namespace dovra
