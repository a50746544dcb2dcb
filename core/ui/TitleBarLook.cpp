#include "core/ui/TitleBarLook.h"

#include <QFrame>

namespace dovra {

namespace {

// The selector of the bar; a bar made without a name is given one, so that
// its rules reach it.
QString BarSelectorTitleBarLook(QFrame* bar) {
    if (bar->objectName().isEmpty()) bar->setObjectName(QStringLiteral("Panel_Title"));
    return QLatin1Char('#') + bar->objectName();
}

// Last, so that a disabled button under the mouse reads greyed as well.
QString DisabledRuleTitleBarLook(const QString& id, const QString& caption) {
    return QStringLiteral("%1 QToolButton:disabled { color: %2; }").arg(id, caption);
}

}  // namespace

void SetTitleBarLook(QFrame* bar, const TitleBarLook& look) {
    const QString id = BarSelectorTitleBarLook(bar);
    QString sheet = QStringLiteral("%1 { background: %2; }"
                                   "%1 QToolButton { color: white; font-weight: bold; padding: 2px 10px; border: none; }")
                        .arg(id, look.background);
    if (look.labels) sheet += QStringLiteral("%1 QLabel { color: white; font-weight: bold; }").arg(id);
    if (look.hover) sheet += QStringLiteral("%1 QToolButton:hover { color: rgb(255,128,64); }").arg(id);
    sheet += DisabledRuleTitleBarLook(id, look.disabled);
    bar->setStyleSheet(sheet);
}

void SetTitleBarLook(QFrame* bar, const QString& background, const QString& disabled) {
    SetTitleBarLook(bar, TitleBarLook{background, disabled});
}

TitleBarLook BillingTitleBarLook() {
    return TitleBarLook{QStringLiteral("rgb(0,128,192)"), QStringLiteral("rgb(150,180,210)")};
}

TitleBarLook BillingFormTitleBarLook() {
    TitleBarLook look = BillingTitleBarLook();
    look.hover = false;
    look.labels = true;
    return look;
}

void SetEntryBannerLook(QFrame* bar) {
    const QString id = BarSelectorTitleBarLook(bar);
    bar->setStyleSheet(
        QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5b9d62, stop:1 #3f7a46); }"
                       "%1 QLabel { color: white; }"
                       "%1 QToolButton { color: #1e3d22; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #ffffff, stop:1 #d8e8d8); border: 1px solid #2f5a34; border-radius: 3px;"
                       " padding: 2px 6px; }"
                       "%1 QToolButton:enabled:hover { background: #fce8d1; }")
            .arg(id) +
        DisabledRuleTitleBarLook(id, QStringLiteral("#9aa89b")));
}

}  // namespace dovra
