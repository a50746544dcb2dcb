#include "shell/SystemHubActions.h"

#include "core/MakerSite.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/X_Internet.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/AboutBox.h"
#include "core/ui/Backup_DB_Form.h"
#include "core/ui/CSV_ImportDBForm.h"
#include "core/ui/NetWork_Setting2Form.h"
#include "core/ui/System_Info_Enviroment.h"
#include "core/ui/System_Info_Form.h"
#include "printing/ui/InvoicePrints.h"
#include "printing/ui/TplPrevForm1.h"
#include "core/ui/Update_Zip_Form.h"
#include "core/ui/Y_OnePointHelp.h"
#include "payments/Print_Shiharai.h"
#include "platform/ui/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace dovra {

namespace {

const QString kNoInternetSystemHubActions = QStringLiteral("インターネットが利用できない状態のため実行できません。");

bool ParentOnly() {
    if (NtParentKbn != u"child") return true;
    ShowMsgBox(QStringLiteral("親機のみ使用できる機能です。"));
    return false;
}

}  // namespace

void HubCompanyInfo(QWidget* owner, int page) {
    auto* f = new TSystem_Info_Form(owner);
    // The style previews show the samples from the form's fields as they stand.
    f->OnStylePreview = [f](int kind, int style) {
        if (kind == 0) {
            PreviewInvoiceSample(f, style,
                                 {f->Edit_SI_SEIKYU_TITLE->text(), f->Edit_SI_STAMP_LEFT->text(),
                                  f->Edit_SI_STAMP_LEFT2->text(), f->Edit_SI_STAMP_TOP->text(),
                                  f->Edit_SI_STAMP_HEN->text(), f->ComboBox_SI_TAK_IKBN->currentIndex()});
            return;
        }
        ShowPrintPreview(f, NoticeSampleRequest(style, {f->Edit_SI_SHIHARAI_TITLE->text(),
                                                        f->ComboBox_SI_TAK_IKBN_SHR->currentIndex(),
                                                        f->Edit_SI_CORP_NAME->text(), f->Edit_SI_CORP_DAIHYO->text(),
                                                        f->Edit_SI_POSTNO->text(), f->Edit_SI_ADS->text(),
                                                        f->Edit_SI_ADS2->text(), f->Edit_SI_TEL->text(),
                                                        f->Edit_SI_FAX->text(),
                                                        f->CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR->isChecked()}));
    };
    f->Main(page);
}

void HubBackup(QWidget* owner) {
    if (!ParentOnly()) return;
    auto* f = new TBackup_DB_Form(owner);
    f->exec();
}

void HubRestore(QWidget* owner) {
    if (!ParentOnly()) return;
    auto* f = new TRestore_DB_Form(owner);
    f->exec();
    if (A_QXR_MAINForm && A_QXR_MAINForm->ciRestartSW) A_QXR_MAINForm->RestartAfterRestore();
}

void HubZipUpdate(QWidget* owner) {
    if (!InternetCheck()) {
        ShowMsgBox(kNoInternetSystemHubActions);
        return;
    }
    (new TUpdate_Zip_Form(owner))->exec();
}

void HubImport(QWidget* owner) {
    auto* f = new TCSV_ImportDBForm(owner);
    f->exec();
}

void HubNetwork(QWidget* owner) {
    auto* f = new TNetWork_Setting2Form(owner);
    f->exec();
    if (NtRestartSW && A_QXR_MAINForm) A_QXR_MAINForm->close();
}

void HubClearOtherLocks() {
    if (!AskYesNo(QStringLiteral(
            "実行前に他のＰＣで起動している「Dovra工事」を終了してください。\r\n\r\n"
            "この機能は予期せぬ不具合により排他制御情報が残ってしまった場合に使用します。\r\n\r\n"
            " CTL+ALT+DELETEで終了した場合などシャットダウン以外でＰＣの電源が落ちた場合や "
            "使用中にネットワークが切断された時に排他情報が残ることがあります。\r\n\r\n実行しますか？")))
        return;
    try {
        HAITA_UnlockOtherPC(MyLockOwner());
    } catch (const std::exception&) {
        ShowMsgBox(QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
        return;
    }
    ShowMsgBox(QStringLiteral("クリアしました。"));
}

void HubScreenSettings(QWidget* owner) {
    auto* f = new TSystem_Info_EnviromentForm(owner);
    f->exec();
}

void HubAbout(QWidget* owner) {
    (new TAboutBox(owner))->exec();
}

void HubOpenWeb(const QString& path, bool plainMessage) {
    if (!InternetCheck()) {
        if (plainMessage) QMessageBox::information(nullptr, AppTitle, kNoInternetSystemHubActions);
        else ShowMsgBox(kNoInternetSystemHubActions);
        return;
    }
    ShellOpen(kMakerWebURL + path, [] { ShowMsgBox(kMsgNoBrowser); });
}

void HubBillingTab() {
    if (A_QXR_MAINForm) A_QXR_MAINForm->TabPanel_USNClick();
}

void HubOnePoint(const QString& resource) {
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(resource, 2);
}

}  // namespace dovra
