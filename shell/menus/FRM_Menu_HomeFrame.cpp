#include "shell/menus/FRM_Menu_HomeFrame.h"

#include "core/UBRA_DataControl.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/AboutBox.h"
#include "shell/menus/MenuTable.h"
#include "platform/ui/Colors.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace dovra {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int pt,
                  bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = MappedFont("Meiryo UI", pt);
    f.setBold(bold);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}
}  // namespace

// Two hidden buttons: the system hub (a screen-table frame) and the
// environment frame, which the menu makes itself.
const MenuTable<TFRM_Menu_HomeFrame>& TFRM_Menu_HomeFrame::Table() {
    using H = TFRM_Menu_HomeFrame;
    static const MenuButton<H> kHomeButtons[] = {
        {nullptr, &H::SpeedButton_Home_System, nullptr, "SpeedButton_Home_System", "システム設定", 0, nullptr,
         "FRM_WK_Home_System_NEWFrame"},
        {nullptr, &H::SpeedButton_Home_Environ, nullptr, "SpeedButton_Home_Environ", "環境設定", 0, nullptr, nullptr,
         &H::SpeedButton_Home_EnvironClick},
    };
    static const MenuTable<H> table{.tab = "HOME",
                                    .normal = GradientInactiveCaptionColor(),
                                    .pressed = MenuPressedColor(),
                                    .buttons = kHomeButtons};
    return table;
}

TFRM_Menu_HomeFrame::TFRM_Menu_HomeFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_HomeFrame");
    setBackgroundEnd(GradientInactiveCaptionColor());

    Table().build(this);
    Button2 = new QPushButton("sampleMail", this);
    Button2->setObjectName("Button2");
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, &TFRM_Menu_HomeFrame::Button2Click);
    Button1 = new QPushButton("samplePDF", this);
    Button1->setObjectName("Button1");
    Button1->hide();

    Label1 = makeLabel(this, "Label1", "専門工事屋さんの請求・支払ソフト", 20, 6, 10, true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, BgrColor(4227327));
    Label1->setPalette(p);
    Label3 = makeLabel(this, "Label3", "Dovra工事", 20, 26, 20, true);
    Label5 = makeLabel(this, "Label5", "ドヴラ", 190, 40, 9);
    // The computer this program runs on (the design's placeholder text is
    // not shown now that the home tab is).
    Label_PCNAME = makeLabel(this, "Label_PCNAME", MyPCName, 0, 50, 9);
    Label_PCNAME->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_ST = makeLabel(this, "Label_ST", "Label_ST", 400, 8, 9);
    Label_ST->hide();
    Label2 = makeLabel(this, "Label2", "ネットワーク", 400, 28, 9);
    Label2->hide();
    Label_UpdCheck = makeLabel(this, "Label_UpdCheck", "更新チェック中 ・・・", 400, 48, 9);
    Label_UpdCheck->hide();
}

void TFRM_Menu_HomeFrame::resizeEvent(QResizeEvent* e) {
    TMenuFrame::resizeEvent(e);
    Label_PCNAME->move(width() - Label_PCNAME->width() - 8, height() - Label_PCNAME->height() - 4);
}

void TFRM_Menu_HomeFrame::FormFieldClear() { SpeedButton_Home_System->click(); }

void TFRM_Menu_HomeFrame::SpeedButton_Home_SystemClick() { Table().open(this, "SpeedButton_Home_System"); }

void TFRM_Menu_HomeFrame::SpeedButton_Home_EnvironClick() {
    if (WorkFrame("FRM_WK_Home_EnvironFrame")) return;
    // The environment frame: a title "「環境設定」" and a button "郵便番号" without action.
    if (!A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame("HOME", WorkFrame("FRM_WK_Home_EnvironFrame"), [this] {
        auto* f = new TWorkFrame(this);
        f->setObjectName("FRM_WK_Home_EnvironFrame");
        auto* title = new QLabel("「環境設定」", f);
        title->setObjectName("Panel_Title");
        title->setFont(MappedFont("Meiryo UI", 14));
        title->setGeometry(10, 10, 300, 32);
        auto* b = new QPushButton("郵便番号", f);
        b->setObjectName("SpeedButton1");
        b->setGeometry(20, 60, 160, 40);
        return f;
    });
}

void TFRM_Menu_HomeFrame::Button2Click() {
    auto* f = new TSampleMailForm(this);
    f->exec();
}

}  // namespace dovra
