#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace dovra {

namespace {
constexpr const char* kCp932 = "windows-31j";

// ICU's table for this code page swaps the control codes 0x1A, 0x1C and 0x7F
// (an IBM convention); Windows keeps all of 0x00-0x7F as they are, so the
// slow paths below write that range directly.
bool hasSwappedControl(QStringView s) {
    for (QChar c : s)
        if (c == u'\x1A' || c == u'\x1C' || c == u'\x7F') return true;
    return false;
}
bool hasSwappedControl(QByteArrayView b) {
    for (char c : b)
        if (c == '\x1A' || c == '\x1C' || c == '\x7F') return true;
    return false;
}

QByteArray encodeStrict(QStringView text, bool& ok) {
    QStringEncoder enc(kCp932, QStringConverter::Flag::Stateless);
    QByteArray out = enc.encode(text);
    ok = enc.isValid() && !enc.hasError();
    return out;
}

QString decodeStrict(QByteArrayView bytes, bool& ok) {
    QStringDecoder dec(kCp932, QStringConverter::Flag::Stateless);
    QString out = dec.decode(bytes);
    ok = dec.isValid() && !dec.hasError();
    return out;
}

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
}  // namespace

QByteArray ToCp932(const QString& text, bool* lossless) {
    bool ok = false;
    QByteArray out = encodeStrict(text, ok);
    if (ok && !hasSwappedControl(QStringView(text))) {
        if (lossless) *lossless = true;
        return out;
    }
    // Character by character: ASCII as it is, "?" for each character that
    // cannot be held (a surrogate pair counts as one character).
    bool all = true;
    out.clear();
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        bool one = false;
        QByteArray b = encodeStrict(QStringView(text).mid(i, n), one);
        if (one) out += b;
        else {
            out += '?';
            all = false;
        }
        i += n - 1;
    }
    if (lossless) *lossless = all;
    return out;
}

QString FromCp932(const QByteArray& bytes, bool* lossless) {
    bool ok = false;
    QString out = decodeStrict(bytes, ok);
    if (ok && !hasSwappedControl(QByteArrayView(bytes))) {
        if (lossless) *lossless = true;
        return out;
    }
    bool all = true;
    // Character by character: ASCII as it is, U+FFFD for every bad sequence
    // (the converter itself would write U+001A for some of them).
    out.clear();
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        qsizetype n = 1;
        if (isLeadByte(b)) {
            if (i + 1 >= bytes.size() || !isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                out += QChar(0xFFFD);
                all = false;
                ++i;
                continue;
            }
            n = 2;
        }
        bool one = false;
        QString c = decodeStrict(QByteArrayView(bytes.constData() + i, n), one);
        if (one && c.size() == 1 && c[0] != u'\x1A') {
            out += c;
        } else {
            out += QChar(0xFFFD);
            all = false;
        }
        i += n;
    }
    if (lossless) *lossless = all;
    return out;
}

bool IsCp932Safe(const QString& text) {
    bool ok = false;
    ToCp932(text, &ok);
    return ok;
}

}  // namespace dovra
