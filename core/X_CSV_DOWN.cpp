#include "core/X_CSV_DOWN.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace dovra {

namespace {

QString cleanCell(QString s) {
    // CR LF pairs inside a cell are removed twice, so that a pair the first
    // pass joins goes too; a lone CR or LF stays.
    s.remove(QStringLiteral("\r\n"));
    s.remove(QStringLiteral("\r\n"));
    return s;
}

QString writeErrorText(const QString& fileName) {
    return QFileInfo(fileName).fileName() + "\r\n" + QStringLiteral("ファイルの書込みが出来ません。") + "\r\n" +
           QStringLiteral("指定したファイルを開いている場合は閉じてください。");
}

// Characters that the converter's CP932 table lacks (it has none of these)
// and that Windows writes all the same, as its best fit for the JIS forms of
// these signs: the wave dash as ～, the minus sign as －, the yen sign as the
// byte 0x5C and so on. The yen sign is what the program itself makes of ￥
// in half width, so a value read from a CP932 file goes out again.
QByteArray windowsBestFitCp932(char32_t c) {
    switch (c) {
    case 0x301C: return QByteArray("\x81\x60");  // 〜 WAVE DASH
    case 0x2016: return QByteArray("\x81\x61");  // ‖ DOUBLE VERTICAL LINE
    case 0x2212: return QByteArray("\x81\x7C");  // − MINUS SIGN
    case 0x00A2: return QByteArray("\x81\x91");  // ¢ CENT SIGN
    case 0x00A3: return QByteArray("\x81\x92");  // £ POUND SIGN
    case 0x00AC: return QByteArray("\x81\xCA");  // ¬ NOT SIGN
    case 0x2014: return QByteArray("\x81\x5C");  // — EM DASH
    case 0x00A5: return QByteArray("\x5C");       // ¥ YEN SIGN
    case 0x203E: return QByteArray("\x7E");       // ‾ OVERLINE
    default: return {};
    }
}

// CP932 bytes of a line; unmappable characters become '?' and are counted.
QByteArray encodeCp932(const QString& text, int& replaced) {
    QStringEncoder enc("CP932");
    if (!enc.isValid()) enc = QStringEncoder("Shift_JIS");
    QByteArray out;
    out.reserve(text.size() * 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // 0x00-0x7F are the same bytes in the Windows code page; the
        // converter's table would swap 0x1A, 0x1C and 0x7F.
        if (text[i].unicode() < 0x80) {
            out += static_cast<char>(text[i].unicode());
            ++i;
            continue;
        }
        qsizetype len = (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
        QStringView ch(text.constData() + i, len);
        QStringEncoder one("CP932");
        QByteArray b = one.encode(ch);
        if (one.hasError() || b.isEmpty() || (b == "?" && ch != u"?")) {
            const QByteArray bestFit = len == 1 ? windowsBestFitCp932(ch[0].unicode()) : QByteArray();
            if (bestFit.isEmpty()) {
                out += '?';
                ++replaced;
            } else {
                out += bestFit;
            }
        } else {
            out += b;
        }
        i += len;
    }
    return out;
}

}  // namespace

QString CsvFileNamePart(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // The save dialog reads quotes in its name box as a list of names ("Q" of
    // 顧客_"Q".csv was saved as Q.csv) and * or ? as a filter: none of them
    // is left in a proposed name.
    for (QChar c : {QLatin1Char('"'), QLatin1Char('*'), QLatin1Char('?')}) s.replace(c, QLatin1Char('_'));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    return s;
}

QString CsvLine(const QStringList& fields, QChar sep) {
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i) line += sep;
        QString v = cleanCell(fields[i]);
        v.replace('"', QStringLiteral("\"\""));
        line += '"' + v + '"';
    }
    return line;
}

CsvResult CSV_Write(const CsvCellFn& cell, int rowCount, const QList<int>& cols, QChar sep,
                    const QString& fileName, const QString& header, const QString& footer) {
    CsvResult result;
    QString text;
    if (!header.isEmpty()) text += header + "\r\n";
    QStringList fields;
    for (int r = 0; r < rowCount; ++r) {
        fields.clear();
        for (int c : cols) fields << cell(c, r);
        text += CsvLine(fields, sep) + "\r\n";
    }
    if (!footer.isEmpty()) text += footer + "\r\n";
    QByteArray bytes = encodeCp932(text, result.replacedChars);
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw CsvWriteError(writeErrorText(fileName));
    return result;
}

void ShowCsvWritten(const CsvResult& result) {
    if (result.replacedChars > 0) ShowMsgBox(kMsgCsvCharsReplaced);
    ShowAutoCloseMsg(kMsgCreated);
}

QStringList YearListGet(DateTime insertYmd, DateTime today) {
    QStringList years;
    if (insertYmd.isEmpty() || insertYmd.datePart() > today.datePart()) return years;
    for (int y = today.year(); y >= insertYmd.year(); --y) years << QString::number(y);
    return years;
}

}  // namespace dovra
