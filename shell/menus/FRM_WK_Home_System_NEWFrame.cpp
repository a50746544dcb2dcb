#include "shell/menus/FRM_WK_Home_System_NEWFrame.h"

#include "core/MakerSite.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/SystemHubActions.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ScrollingPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

namespace {

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = MappedFont("Meiryo UI", 12);
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

THubFrame::THubFrame(QWidget* owner) : TWorkFrame(owner) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QToolButton* THubFrame::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                  const std::function<void()>& click, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setFont(MappedFont("Meiryo UI", 10));
    b->setMinimumSize(200, 34);
    b->setCursor(Qt::PointingHandCursor);
    // Pressed with the mouse, as the menus' buttons: a focus they cannot
    // show would let a stray key open a screen.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet("QToolButton { text-align: left; background: rgb(244,247,251); border: 1px solid rgb(180,190,205); "
                     "padding: 2px 10px; } QToolButton:hover { color: rgb(255,128,64); }");
    if (caption == QStringLiteral("？")) b->setFixedSize(34, 34);
    if (click) connect(b, &QToolButton::clicked, this, click);
    if (!hint.isEmpty() && A_QXR_MAINForm) A_QXR_MAINForm->InstallStatusHint(b, hint);
    buttons_.insert(name, b);
    return b;
}

void THubFrame::BackupClick() { HubBackup(this); }
void THubFrame::RestoreClick() { HubRestore(this); }
void THubFrame::NetworkClick() { HubNetwork(this); }
void THubFrame::LockClearClick() { HubClearOtherLocks(); }

// ---- system hub --------------------------------------------------------------------------

TFRM_WK_Home_System_NEWFrame::TFRM_WK_Home_System_NEWFrame(QWidget* owner) : THubFrame(owner) {
    setObjectName("FRM_WK_Home_System_NEWFrame");
    auto* left = new QFrame(this);
    left->setObjectName("Panel_Left");
    left->setAutoFillBackground(true);
    QPalette lp = left->palette();
    lp.setColor(QPalette::Window, QColor(31, 78, 121));
    left->setPalette(lp);
    left->setFixedWidth(260);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(8, 16, 8, 8);
    auto selector = [&](const char* name, int page) {
        QToolButton* b = AddButton(left, name, QString(), [this, page] { SelectPage(page); });
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet("QToolButton { text-align: left; background: transparent; border: none; padding: 6px; }");
        lv->addWidget(b);
        return b;
    };
    SpeedButton5 = selector("SpeedButton5", 0);
    SpeedButton7 = selector("SpeedButton7", 1);
    SpeedButton8 = selector("SpeedButton8", 2);
    lv->addStretch(1);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    using namespace HubHint;

    // 1 導入・設定
    auto* p1 = new QWidget(PageControl1);
    p1->setObjectName("TabSheet1");
    auto* g1 = new QGridLayout(p1);
    g1->setContentsMargins(24, 16, 24, 16);
    g1->addWidget(Heading(QStringLiteral("システム設定"), p1), 0, 0, 1, 3);
    g1->addWidget(AddButton(p1, "SpeedButton1", QStringLiteral("自社情報"), [this] { HubCompanyInfo(this, 1); }, kCompany), 1, 0);
    g1->addWidget(AddButton(p1, "SpeedButtonSeikyu", QStringLiteral("請求書・支払書の基本設定"), [this] { HubCompanyInfo(this, 2); }, kCompany), 1, 1);
    g1->addWidget(AddButton(p1, "SpeedButtonMail", QStringLiteral("作業シートメール送信設定"), [this] { HubCompanyInfo(this, 3); }, kCompany), 1, 2);
    g1->addWidget(AddButton(p1, "SpeedButton3", QStringLiteral("バックアップ"), [this] { BackupClick(); }, kBackup), 2, 0);
    g1->addWidget(AddButton(p1, "SpeedButton4", QStringLiteral("復元"), [this] { RestoreClick(); }, kRestore), 2, 1);
    g1->addWidget(AddButton(p1, "SpeedButton27", QStringLiteral("排他情報クリア"), [this] { LockClearClick(); }, kLocks), 2, 2);
    g1->addWidget(Heading(QStringLiteral("環境設定"), p1), 3, 0, 1, 3);
    g1->addWidget(AddButton(p1, "SpeedButton11", QStringLiteral("郵便番号"), [this] { HubZipUpdate(this); }, kZip), 4, 0);
    g1->addWidget(AddButton(p1, "SpeedButton14", QStringLiteral("？"), [] { HubOnePoint("Resource_3Environ_Zip"); }), 4, 1);
    g1->addWidget(AddButton(p1, "SpeedButton12", QStringLiteral("インポート"), [this] { HubImport(this); }, kImport), 5, 0);
    g1->addWidget(AddButton(p1, "SpeedButton13", QStringLiteral("？"), [] { HubOnePoint("Resource_3Environ_Import"); }), 5, 1);
    g1->addWidget(AddButton(p1, "SpeedButton24", QStringLiteral("ネットワーク設定"), [this] { NetworkClick(); }, kNetwork), 6, 0);
    g1->addWidget(AddButton(p1, "SpeedButton19", QStringLiteral("？"), [] { HubOnePoint("Resource_3Environ_Network"); }), 6, 1);
    QToolButton* screen = AddButton(p1, "SpeedButton10", QStringLiteral("画面の設定"), [this] { HubScreenSettings(this); });
    screen->hide();
    QToolButton* dbSet = AddButton(p1, "SpeedButton6", QStringLiteral("データベース設定"), {});
    dbSet->hide();
    g1->addWidget(Heading(QStringLiteral("はじめに設定してください"), p1), 7, 0, 1, 3);
    g1->addWidget(AddButton(p1, "SpeedButton15", QStringLiteral("会社の基本情報を登録"), [this] { HubCompanyInfo(this, 1); }, kCompany), 8, 0);
    g1->addWidget(AddButton(p1, "SpeedButton16", QStringLiteral("ネットワーク設定"), [this] { NetworkClick(); }, kNetwork), 8, 1);
    g1->addWidget(AddButton(p1, "SpeedButton17", QStringLiteral("台帳データをインポート"), [this] { HubImport(this); }, kImport), 9, 0);
    g1->addWidget(AddButton(p1, "SpeedButton38", QStringLiteral("？"), [] { HubOnePoint("Resource_3Environ_Import"); }), 9, 1);
    g1->addWidget(AddButton(p1, "SpeedButton18", QStringLiteral("郵便番号データの更新"), [this] { HubZipUpdate(this); }, kZip), 10, 0);
    g1->addWidget(AddButton(p1, "SpeedButton39", QStringLiteral("？"), [] { HubOnePoint("Resource_3Environ_Zip"); }), 10, 1);
    g1->addWidget(Heading(QStringLiteral("ヘルプ"), p1), 11, 0, 1, 3);
    g1->addWidget(AddButton(p1, "SpeedButton21", QStringLiteral("Dovra工事の操作説明書"), [] { HubOpenWeb(kManualPath); }, kPdf), 12, 0);
    g1->addWidget(AddButton(p1, "SpeedButton9", QStringLiteral("ユーザーサポート"), [] { HubOpenWeb(kSupportPath, true); }, kSupport), 12, 1);
    g1->addWidget(AddButton(p1, "SpeedButton_about", QStringLiteral("バージョン情報"), [this] { HubAbout(this); }, kAbout), 12, 2);
    g1->setRowStretch(13, 1);
    g1->setColumnStretch(3, 1);
    PageControl1->addWidget(ScrollingPage(p1, PageControl1));

    // 2 請求書・支払書印刷の流れ
    auto* p2 = new QWidget(PageControl1);
    p2->setObjectName("TabSheet2");
    auto* g2 = new QGridLayout(p2);
    g2->setContentsMargins(24, 16, 24, 16);
    g2->addWidget(Heading(QStringLiteral("請求書・支払書印刷の流れ"), p2), 0, 0, 1, 2);
    g2->addWidget(AddButton(p2, "SpeedButtonSeikyuGamen", QStringLiteral("売上・請求画面"), [] { HubBillingTab(); }, kBilling), 1, 0);
    g2->addWidget(AddButton(p2, "SpeedButton2", QStringLiteral("請求書印刷までの流れ"), [] { HubOpenWeb("/documents/help/help_seikyu.pdf"); }, kPdf), 1, 1);
    g2->addWidget(AddButton(p2, "SpeedButtonShiharaiGamen", QStringLiteral("支払画面"), {}, kPayment), 2, 0);
    g2->addWidget(AddButton(p2, "SpeedButton36", QStringLiteral("支払書印刷までの流れ"), [] { HubOpenWeb("/documents/help/help_shiharai.pdf"); }, kPdf), 2, 1);
    g2->setRowStretch(3, 1);
    g2->setColumnStretch(2, 1);
    PageControl1->addWidget(ScrollingPage(p2, PageControl1));

    // 3 作業登録・作業シート印刷の流れ
    auto* p3 = new QWidget(PageControl1);
    p3->setObjectName("TabSheet3");
    auto* g3 = new QGridLayout(p3);
    g3->setContentsMargins(24, 16, 24, 16);
    g3->addWidget(Heading(QStringLiteral("作業登録・作業シート印刷の流れ"), p3), 0, 0, 1, 2);
    g3->addWidget(AddButton(p3, "SpeedButtonSagyouGamen", QStringLiteral("作業情報の登録"), {}, kWorkSheet), 1, 0);
    g3->addWidget(AddButton(p3, "SpeedButton20", QStringLiteral("作業シート（印刷）"), {}, kWorkSheet), 1, 1);
    g3->addWidget(AddButton(p3, "SpeedButton22", QStringLiteral("作業シート（印刷／メール送信）"), {}, kWorkSheet), 2, 0);
    g3->addWidget(AddButton(p3, "SpeedButton23", QStringLiteral("作業情報の登録"), {}, kCompany), 2, 1);
    g3->setRowStretch(3, 1);
    g3->setColumnStretch(2, 1);
    PageControl1->addWidget(ScrollingPage(p3, PageControl1));

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(left);
    lay->addWidget(PageControl1, 1);
    SelectPage(0);
}

void TFRM_WK_Home_System_NEWFrame::SelectPage(int page) {
    PageControl1->setCurrentIndex(page);
    const QString names[] = {QStringLiteral("導入・設定"), QStringLiteral("請求書・支払書印刷の流れ"),
                             QStringLiteral("作業登録・作業シート印刷の流れ")};
    QToolButton* sel[] = {SpeedButton5, SpeedButton7, SpeedButton8};
    for (int i = 0; i < 3; ++i) {
        const bool on = i == page;
        sel[i]->setText((on ? QStringLiteral("■ ") : QStringLiteral("□ ")) + names[i]);
        QFont f = MappedFont("Meiryo UI", 10);
        f.setBold(on);
        sel[i]->setFont(f);
        sel[i]->setStyleSheet(QString("QToolButton { text-align: left; background: transparent; border: none; padding: 6px; "
                                      "color: %1; }")
                                  .arg(on ? BgrColor(427007).name() : QStringLiteral("white")));
    }
}

void TFRM_WK_Home_System_NEWFrame::FormFieldClear() { SelectPage(0); }

// ---- info hub ----------------------------------------------------------------------------------

TFRM_WK_INF_MAINFrame::TFRM_WK_INF_MAINFrame(QWidget* owner) : THubFrame(owner) {
    setObjectName("FRM_WK_INF_MAINFrame");
    using namespace HubHint;
    auto* page = new QWidget(this);
    page->setObjectName("Panel_Main");
    auto* g = new QGridLayout(page);
    g->setContentsMargins(24, 16, 24, 16);
    g->addWidget(Heading(QStringLiteral("設定"), page), 0, 0, 1, 2);
    g->addWidget(AddButton(page, "SpeedButton1", QStringLiteral("自社情報"), [this] { HubCompanyInfo(this, 1); }, kCompany), 1, 0);
    g->addWidget(AddButton(page, "SpeedButton24", QStringLiteral("ネットワーク設定"), [this] { NetworkClick(); }, kNetwork), 1, 1);
    g->addWidget(AddButton(page, "SpeedButton3", QStringLiteral("バックアップ"), [this] { BackupClick(); }, kBackup), 2, 0);
    g->addWidget(AddButton(page, "SpeedButton4", QStringLiteral("復元"), [this] { RestoreClick(); }, kRestore), 2, 1);
    g->addWidget(AddButton(page, "SpeedButton7", QStringLiteral("郵便番号"), [this] { HubZipUpdate(this); }, kZip), 3, 0);
    g->addWidget(AddButton(page, "SpeedButton5", QStringLiteral("インポート"), [this] { HubImport(this); }, kImport), 3, 1);
    g->addWidget(Heading(QStringLiteral("ヘルプ"), page), 4, 0, 1, 2);
    g->addWidget(AddButton(page, "SpeedButton2", QStringLiteral("操作説明"), [] { HubOpenWeb(kManualPath); }, kPdf), 5, 0);
    g->addWidget(AddButton(page, "SpeedButton11", QStringLiteral("請求書印刷までの流れ"), [] { HubOpenWeb("/documents/help/help_seikyu.pdf"); }, kPdf), 5, 1);
    g->addWidget(AddButton(page, "SpeedButton12", QStringLiteral("支払書印刷までの流れ"), [] { HubOpenWeb("/documents/help/help_shiharai.pdf"); }, kPdf), 6, 0);
    g->addWidget(AddButton(page, "SpeedButton13", QStringLiteral("メール送信・印刷までの流れ"), [] { HubOpenWeb("/documents/help/help_mail.pdf"); }, kPdf), 6, 1);
    g->addWidget(AddButton(page, "SpeedButton22", QStringLiteral("画面構成と基本操作"), [] { HubOpenWeb("/documents/help/help_sousa.pdf"); }, kPdf), 7, 0);
    g->addWidget(AddButton(page, "SpeedButton8", QStringLiteral("ネットワークの設定方法"), [] { HubOpenWeb("/documents/help/help_network.pdf"); }, kPdf), 7, 1);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(ScrollingPage(page, this));
}

}  // namespace dovra
