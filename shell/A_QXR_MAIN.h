// The main window: tab bar, menu strip, work area, status bar and the
// slide-in side panel, and the navigation through which the menu frames put
// their work frames into the work area.
#pragma once

#include "core/TVTDBClass.h"

#include <memory>

#include "core/ui/ScreenRegistry.h"
#include "core/ui/ShellPort.h"
#include "core/ui/TWorkFrame.h"

#include <QFrame>
#include <QMainWindow>
#include <QString>

#include <functional>

class QLabel;
class QStatusBar;
class QTimer;
class QToolButton;

namespace dovra {

class RefitWhenFramed;
class TMenuButtonPanel;
class TFRM_WK_ClearFrame;
class TFRM_Menu_HomeFrame;
class TFRM_Menu_BookFrame;
class TFRM_Menu_USNFrame;
class TFRM_Menu_SSFrame;
class TFRM_Menu_IRAIFrame;
class TFRM_Menu_SUMFrame;
class TFRM_Menu_INFFrame;

// One tab of the tab bar: a panel with a gradient image under a caption.
// The image and label let the mouse through, so entering, leaving or
// clicking any of the three reaches the panel.
class TTabPanel : public QFrame {
    Q_OBJECT
public:
    TTabPanel(const QString& name, const QString& caption, QWidget* parent = nullptr);
    QLabel* image() const { return image_; }
    QLabel* label() const { return label_; }

signals:
    void clicked();
    void entered();
    void left();

protected:
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QLabel* image_;
    QLabel* label_;
};

class TA_QXR_MAINForm : public QMainWindow, public TShellPort {
    Q_OBJECT
public:
    // The lowest the work area gets (the window's minimum height is the
    // tab bar, the menu strip, this and the status bar).
    static constexpr int kWorkAreaMinHeight = 300;

    explicit TA_QXR_MAINForm(QWidget* parent = nullptr);
    ~TA_QXR_MAINForm() override;
    // Whether the window has its design size on the screen; where the free
    // area is smaller, it has that area's size and opens maximised.
    bool FitsAsDesigned() const { return fitsAsDesigned_; }

    // ---- components -------------------------------------------------------
    QFrame* Panel2;  // tab bar
    // The tabs, left to right: ホーム, 台 帳, 作業依頼, 請求・入金, 支 払, 集 計.
    TTabPanel *TabPanel_Home, *TabPanel_Book, *TabPanel_IRAI, *TabPanel_USN, *TabPanel_SS, *TabPanel_SUM;
    QLabel *TabImage_Home, *TabImage_Book, *TabImage_IRAI, *TabImage_USN, *TabImage_SS, *TabImage_SUM;
    QLabel *TabLabel_Home, *TabLabel_Book, *TabLabel_IRAI, *TabLabel_USN, *TabLabel_SS, *TabLabel_SUM;
    QLabel* Panel_NwSt;     // network-mode text
    QLabel* Label_PCNAME;   // "フルコンピュータ名：" on a child machine
    QLabel* Panel_Version;  // "Version 21.1.0"
    QFrame* Panel_Menu;     // menu strip
    QFrame *Panel_Menu_Home, *Panel_Menu_Book, *Panel_Menu_USN, *Panel_Menu_SS, *Panel_Menu_IRAI,
        *Panel_Menu_SUM, *Panel_Menu_INF;
    TMenuButtonPanel* plButton_SI;
    QToolButton* SpeedButton_SI;
    QFrame* Panel_DPI;  // screen-zoom reference, design width 100
    QFrame* Panel_Wk;   // work area, parent of every work frame
    QFrame* Panel28;    // maintenance notice
    QLabel* Label_Panel28;
    QStatusBar* StatusBar1;
    QFrame* Panel_R;  // side panel
    QToolButton *SpeedButton2, *SpeedButton8, *SpeedButton9, *SpeedButton24, *SpeedButton21,
        *SpeedButton3, *SpeedButton_about;
    QTimer* Timer1;  // slides Panel_R
    QTimer *FormActiveTimer = nullptr, *UpdateCheckTimer = nullptr, *MainActiveTimer = nullptr;  // start-up chain

    // ---- state --------------------------------------------------------------
    bool Animate_Flg_RIGHT = false;  // the side panel is opening
    bool ciRestartSW = false;        // set by a successful restore
    bool exitBackupRunning_ = false;  // the backup at exit is copying the database
    bool FirstActiveFlg = false;     // first activation pending (cleared when connected)
    // The window's own database session (backup settings at start).
    std::unique_ptr<TVTDBInfo> ciDB;
    // Text shown when the backup at exit fails.
    QString ExitErrorMsg;

    // ---- start-up and shut-down (A_QXR_MAIN_Chain.cpp) --------------------------
    bool CiDBConnect();
    void CiDBDisConnect();
    // Schema check with Panel28 as the notice; false only when a step failed.
    bool DBVersionCheck();
    // After a successful restore: close the main connection, free the work
    // frames of every tab and run the connection step again.
    void RestartAfterRestore();
    // The exit question and the backup at exit; true when the window may close.
    bool FormCloseQuery();
    // Removal of this machine's locks and the disconnection.
    void FormClose();

    // ---- status bar -----------------------------------------------------------
    // Panel 0 (width 30) and panel 1 (width 500, the mouse-over hints).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    // Mouse over `w` writes `hint` into panel 1; leaving it clears panel 1.
    void InstallStatusHint(QWidget* w, const QString& hint) override;

    // ---- the port the shared bases see (core/ui/ShellPort.h) ------------------
    void ShowHint(const QString& text) override { SetStatusText(1, text); }
    QWidget* ZoomReference() override { return this; }
    QPoint AnchorPos() override { return pos(); }
    void MarkRestartAfterRestore() override { ciRestartSW = true; }
    void SetLedgerMenuEnabled(bool enabled) override;

    // ---- navigation -----------------------------------------------------------
    // Frees the work frame of one tab key ("BOOK", "USN", "SS", "IRAI", "SUM",
    // "INF") or of all ("ALL"); an open system hub or environment frame goes
    // on every call. Frames are hidden at once and deleted once control
    // returns to the event loop, so a frame may trigger its own freeing.
    void FrameDown_WkArea(const QString& pTab);
    // Brings a tab's existing work frame to the front, or presses the tab
    // menu's default button when it has none (for "HOME": the system hub).
    void FrameShow_WkArea(const QString& pTab);
    void MenuFrameCreate();
    void MenuPanelShow(QFrame* panel);
    void TabColorSet(QFrame* panel, QLabel* image, const QString& key, QLabel* label);
    void TabHoverSet(QFrame* panel, QLabel* image, QLabel* label);
    void TabHoverClear(QFrame* panel, QLabel* image, QLabel* label);

    // Puts a work frame into Panel_Wk, filling it, shown and in front.
    void PlaceWorkFrame(QWidget* frame);
    // The common steps of a menu button: when `slot` is set nothing happens;
    // when `create` is empty (the frame kind is not available) nothing
    // happens either; otherwise FrameDown_WkArea(tab), create the frame,
    // store it in `slot`, place it, then `start` (its FormFieldClear etc.).
    // True when a frame was created.
    bool OpenWorkFrame(const QString& tab, TWorkFrame*& slot, const std::function<TWorkFrame*()>& create,
                       const std::function<void(TWorkFrame*)>& start = {});
    // The same for a registered work frame (core/ui/ScreenRegistry.h): its
    // slot, its creation (owner: `owner`, else the window) and its start.
    // Nothing happens for an id whose screen is not built yet.
    bool OpenWorkFrame(const QString& tab, const QString& id, QWidget* owner = nullptr);

    // Truncated N x ZoomRate / 100.
    static int ZoomValue(int n);

    // The inquiry mail link of SpeedButton3.
    static QString InquiryMailLink();

public slots:
    void FormActivate();
    void TabPanel_HomeClick();
    void TabPanel_BookClick();
    void TabPanel_IRAIClick();
    void TabPanel_USNClick();
    void TabPanel_SSClick();
    void TabPanel_SUMClick();
    void SpeedButton_SIClick();
    void Timer1Timer();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton24Click();
    void SpeedButton21Click();
    void SpeedButton3Click();
    void SpeedButton_aboutClick();
    // Start-up chain steps (A_QXR_MAIN_Chain.cpp).
    void FormActiveTimerTimer();
    void UpdateCheckTimerTimer();
    void MainActiveTimerTimer();

protected:
    void showEvent(QShowEvent*) override;
    // Runs the start-up chain's first step right after the current paint
    // instead of when FormActiveTimer runs out (the window is on the screen).
    void ChainAfterPaint();
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The design client size, whether the screen took it whole, the size the
    // window was given, and its fitting once the window system has framed it
    // (shown, or restored from maximised).
    QSize designSize_;
    bool fitsAsDesigned_ = true;
    QSize placedSize_;
    RefitWhenFramed* refit_ = nullptr;
    void buildTabBar();
    void buildMenuStrip();
    void buildSidePanel();
    void tabClick(TTabPanel* tab, const QString& showKey, QFrame* menuPanel, const QString& colorKey);
    void layoutWorkArea();
    void layoutMenuStrip();
    void shareTitleRoom();
    void setPanelRWidth(int w);

    QLabel* statusPanel_[2] = {nullptr, nullptr};
    bool activationDone_ = false;
    int exposeWaits_ = 0;  // turns of the chain's first step waiting for the window
};

extern TA_QXR_MAINForm* A_QXR_MAINForm;

// ---- global frame pointers (null while the frame does not exist) -----------
extern TFRM_WK_ClearFrame* FRM_WK_ClearFrame;
extern TFRM_Menu_HomeFrame* FRM_Menu_HomeFrame;
extern TFRM_Menu_BookFrame* FRM_Menu_BookFrame;
extern TFRM_Menu_USNFrame* FRM_Menu_USNFrame;
extern TFRM_Menu_SSFrame* FRM_Menu_SSFrame;
extern TFRM_Menu_IRAIFrame* FRM_Menu_IRAIFrame;
extern TFRM_Menu_SUMFrame* FRM_Menu_SUMFrame;
extern TFRM_Menu_INFFrame* FRM_Menu_INFFrame;

// The work frames live in the slots of core/ui/ScreenRegistry.h (WorkFrame(id)).

}  // namespace dovra
