// Helpers of the print tests: the golden page dumps and the texts a page
// draws with their places.
//
// DOVRA_UPDATE_GOLDEN=1 makes ExpectGolden rewrite the golden file.
#pragma once

#include "platform/print/PrintTypes.h"
#include "platform/print/TextMeasurer.h"
#include "printing/PrintRequest.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>

namespace dovra::test {

// The measurer of the print tests: every character of a fixed width.
inline const FixedMeasurer fixed;

// Compares a dump with tests/printing/golden/`name`.
inline void ExpectGolden(const QString& name, const QString& dump) {
    const QString path = SourceDir() + QStringLiteral("/tests/printing/golden/") + name;
    if (qEnvironmentVariableIntValue("DOVRA_UPDATE_GOLDEN") == 1) WriteFile(path, dump.toUtf8());
    EXPECT_EQ(QString::fromUtf8(ReadFile(path)).toStdString(), dump.toStdString()) << name.toStdString();
}

// A drawn text: place, font height and text.
struct TextAt {
    int x, y, height;
    QString text;
    bool operator==(const TextAt&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const TextAt& t) {
    return os << "(" << t.x << "," << t.y << ",h" << t.height << ",\"" << t.text.toStdString() << "\")";
}

// The texts a page draws, in drawing order.
inline QStringList TextsOf(const PrintPage& page) {
    QStringList out;
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOpKind::Text) out << op.text;
    return out;
}

// The texts of a page in drawing order, with their places.
inline QList<TextAt> Texts(const PrintPage& page) {
    QList<TextAt> out;
    for (const PrintOp& op : page.ops)
        if (op.kind == PrintOpKind::Text) out << TextAt{op.x1, op.y1, op.font.height, op.text};
    return out;
}
inline bool HasText(const PrintPage& page, const QString& text) {
    for (const TextAt& t : Texts(page))
        if (t.text == text) return true;
    return false;
}
// The first text equal to `text`; x, y and height -1 when there is none.
inline TextAt FindText(const PrintPage& page, const QString& text) {
    for (const TextAt& t : Texts(page))
        if (t.text == text) return t;
    return {-1, -1, -1, text};
}

// The request printed on 2025/04/01.
inline TPrintRequest Dated(TPrintRequest r) {
    r.PrintDate = *DateTime::fromYMD(2025, 4, 1);
    return r;
}

// A grid row of `cols` empty cells with `cells` filled.
inline QStringList Row(int cols, const QList<std::pair<int, QString>>& cells) {
    QStringList r;
    for (int c = 0; c < cols; ++c) r << QString();
    for (const auto& [c, t] : cells) r[c] = t;
    return r;
}

// An invoice-list grid row (21 columns) of April 2025.
inline QStringList SeikyuRow(const QString& code, const QString& cust, const QString& job, const QString& amount,
                             const QString& memo = {}) {
    return Row(21, {{0, "1"}, {8, code}, {9, "2025/04"}, {10, "末日"}, {11, cust}, {12, job}, {13, amount},
                    {14, "2025/04/30"}, {15, memo}, {16, "2025/05/02"}, {19, "2025/05/10"}});
}

// A work-list grid row (15 columns): slip ID, job, customer, builder, area,
// times, place, work, notes and papers.
inline QStringList SagyoRow(int id, const QString& job, const QString& place) {
    return Row(15, {{0, QString::number(id)}, {5, job}, {6, "佐藤建設"}, {7, "北工務店"}, {8, "北区"},
                    {9, "08:00"}, {10, "17:00"}, {11, place}, {12, "型枠解体"}, {13, "安全帯着用"}, {14, "作業日報"}});
}

// A worker grid row of the work sheets (19 columns): slip, worker, class and
// comment.
inline QStringList WorkerRow(int sgyId, int smId, const QString& cls, const QString& comment = {}) {
    return Row(19, {{0, QString::number(sgyId)}, {1, QString::number(smId)}, {3, cls}, {7, comment}});
}

}  // namespace dovra::test
