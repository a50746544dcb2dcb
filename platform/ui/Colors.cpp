#include "platform/ui/Colors.h"

#include <QHash>

namespace dovra {

QString MapFontFamily(const QString& windowsName) {
    static const QHash<QString, QString> table = {
        {"Meiryo UI", "IPAPGothic"},
        {"メイリオ", "IPAPGothic"},
        {"Meiryo", "IPAPGothic"},
        {"Yu Gothic UI", "IPAPGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS PMincho", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},
        {"ＭＳ ＵＩ Ｇｏｔｈｉｃ", "IPAPGothic"},
        {"Tahoma", "DejaVu Sans"},
        {"Arial", "DejaVu Sans"},
        {"Segoe UI", "DejaVu Sans"},
    };
    auto it = table.find(windowsName.trimmed());
    return it != table.end() ? it.value() : QStringLiteral("IPAPGothic");
}

QFont MappedFont(const QString& windowsName, int pointSize) {
    QFont f(MapFontFamily(windowsName));
    if (pointSize > 0) f.setPointSize(pointSize);
    return f;
}

}  // namespace dovra
