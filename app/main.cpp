// Program entry: one instance per user, the main window, the data module.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/A_QXR_MAIN.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/SingleInstance.h"

#if __has_include("core/ui/VTFuncUI.h")
#include "core/ui/VTFuncUI.h"
#define DOVRA_HAVE_WIDGET_MESSAGES 1
#endif

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// Message boxes over Qt (used when no richer handler is installed).
class BoxMessages : public dovra::MessageHandler {
public:
    void message(const QString& text, const QString& caption) override {
        QMessageBox::information(QApplication::activeWindow(), caption.isEmpty() ? dovra::AppTitle : caption, text);
    }
    bool question(const QString& text, const QString& caption, bool defaultNo) override {
        return QMessageBox::question(QApplication::activeWindow(), caption.isEmpty() ? dovra::AppTitle : caption,
                                     text, QMessageBox::Yes | QMessageBox::No,
                                     defaultNo ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
    }
    void notice(const QString& text) override { message(text, {}); }
};

}  // namespace

int main(int argc, char** argv) {
    dovra::db::initFirebirdEnvironment();
    QApplication app(argc, argv);
    QFont font(dovra::MapFontFamily("Meiryo UI"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QApplication::setApplicationDisplayName(dovra::AppTitle);
    // Development aid for screenshots: open the side panel after start.
    const bool openSidePanel = app.arguments().contains(QStringLiteral("--open-side-panel"));

    BoxMessages boxes;
#ifdef DOVRA_HAVE_WIDGET_MESSAGES
    dovra::SetMessageHandler(&dovra::ProgramMessages());
#else
    dovra::SetMessageHandler(&boxes);
#endif

    dovra::SingleInstance guard(QStringLiteral("QXR01_Mutex"));
    if (!guard.tryAcquire()) {
        dovra::ShowMsgBox(QStringLiteral("すでに起動されています。"), dovra::AppTitle);
        guard.notifyPrimary();
        return 0;
    }

    auto* mainForm = new dovra::TA_QXR_MAINForm();
    guard.setActivationWindow(mainForm);
    dovra::UBRAData = new dovra::TUBRAData();
    dovra::Y_OnePointHelpForm = new dovra::TY_OnePointHelpForm();

    if (dovra::EnvWindowState == 1) mainForm->showMaximized();
    else mainForm->show();
    if (openSidePanel)
        QTimer::singleShot(400, mainForm, [mainForm] {
            if (!mainForm->Panel_R->isVisible()) mainForm->SpeedButton_SIClick();
        });

    const int rc = app.exec();
    delete dovra::Y_OnePointHelpForm;
    dovra::Y_OnePointHelpForm = nullptr;
    delete mainForm;
    delete dovra::UBRAData;
    dovra::UBRAData = nullptr;
    dovra::SetMessageHandler(nullptr);
    return rc;
}
