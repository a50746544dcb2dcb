// The one-point help window: a short HTML page about a screen, shown beside
// the form that asked for it. One instance lives for the whole run. Showing
// it leaves the keys with the form; Escape or the close box hides it and
// gives the keys back to the form.
#pragma once

#include <QString>
#include <QWidget>


class QTextBrowser;

namespace dovra {

class TY_OnePointHelpForm : public QWidget {
    Q_OBJECT
public:
    explicit TY_OnePointHelpForm(QWidget* parent = nullptr);

    // Shows the page pRCname (names compared without regard to case) with the
    // width mode pHaba (1 narrow 480, 2 wide 740). A name without a page shows
    // "このページのヘルプはありません。".
    void Execute(const QString& pRCname, int pHaba);
    // Hides the window when it is visible.
    void OnePointHide();
    // Whether the help is in front: shown or brought back by its button, or
    // clicked into. A click into another of the program's windows (the
    // form) puts that one in front.
    bool InFront() const { return inFront_; }

    // Whether a page of that name is bundled.
    static bool HasPage(const QString& name);
    // The bundled page's resource path, empty when there is none.
    static QString PagePath(const QString& name);

    QTextBrowser* WebBrowser1 = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool inFront_ = false;
    void ApplyPendingLayout();
    void CloseByUser();
    void ShowBeside();
    int Haba_ = 1;
    bool PendingLayout_ = false;
};

extern TY_OnePointHelpForm* Y_OnePointHelpForm;

}  // namespace dovra
