// The two hubs of the maintenance tools and help documents: the system hub
// of the home menu (three pages chosen by the buttons on its left) and its
// smaller twin, the info hub of the info menu. Each page lies in a scroll
// area (platform/ui/ScrollingPage.h): in a low or narrow work area it keeps
// its headings and buttons apart and scrolls.
#pragma once

#include "core/ui/TWorkFrame.h"

#include <QMap>

class QStackedWidget;
class QToolButton;

namespace dovra {

class THubFrame : public TWorkFrame {
    Q_OBJECT
public:
    explicit THubFrame(QWidget* owner);
    // A control of the hub by its name.
    QToolButton* Button(const QString& name) const { return buttons_.value(name); }

    // Handlers shared by both hubs.
    void BackupClick();
    void RestoreClick();
    void NetworkClick();
    void LockClearClick();

protected:
    // A button with its caption, handler and status-bar hint.
    QToolButton* AddButton(QWidget* parent, const QString& name, const QString& caption,
                           const std::function<void()>& click, const QString& hint = {});

private:
    QMap<QString, QToolButton*> buttons_;
};

class TFRM_WK_Home_System_NEWFrame : public THubFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Home_System_NEWFrame(QWidget* owner = nullptr);
    QStackedWidget* PageControl1;
    QToolButton *SpeedButton5, *SpeedButton7, *SpeedButton8;  // page selectors
    // Hides the sheet tabs, shows page 1 and selects its button.
    void FormFieldClear();
    void SelectPage(int page);
};

class TFRM_WK_INF_MAINFrame : public THubFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_INF_MAINFrame(QWidget* owner = nullptr);
    void FormFieldClear() {}
};

}  // namespace dovra
