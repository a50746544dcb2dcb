#include "core/ui/TToolDialog.h"

#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Colors.h"
#include "platform/ui/HeldInput.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

namespace {

QToolButton* BarButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    // F5 and F3 press them; taking the focus, 保存 was pressed by Enter as
    // the dialog opened (the network settings saved and ended the program).
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(80, 44);
    b->setFont(MappedFont("Meiryo UI", 9));
    return b;
}

}  // namespace

QLabel* ToolCaption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = MappedFont("Meiryo UI", 10);
    f.setBold(true);
    l->setFont(f);
    return l;
}

TToolDialog::TToolDialog(const QString& name, const QString& title, QWidget* owner) : TDialogBase(owner) {
    setObjectName(name);
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(MappedFont("Meiryo UI", 9));

    plButton = new QFrame(this);
    plButton->setObjectName("plButton");
    plButton->setAutoFillBackground(true);
    QPalette p = plButton->palette();
    p.setColor(QPalette::Window, QColor(217, 237, 244));
    plButton->setPalette(p);
    auto* bar = new QHBoxLayout(plButton);
    bar->setContentsMargins(10, 4, 6, 4);
    Title_Label = new QLabel(title, plButton);
    Title_Label->setObjectName("Title_Label");
    QFont tf = MappedFont("Meiryo UI", 14);
    tf.setBold(true);
    Title_Label->setFont(tf);
    Save_SpeedButton = BarButton(plButton, "Save_SpeedButton", QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton = BarButton(plButton, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    bar->addWidget(Title_Label);
    bar->addStretch(1);
    bar->addWidget(Save_SpeedButton);
    bar->addWidget(Cancel_SpeedButton);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(plButton);
    auto* content = new QWidget(this);
    Body = new QVBoxLayout(content);
    Body->setContentsMargins(16, 10, 16, 10);
    outer->addWidget(content, 1);
    outer->addWidget(StatusBar1);

    connect(Save_SpeedButton, &QToolButton::clicked, this, [this] { Save_SpeedButtonClick(); });
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, [this] { Cancel_SpeedButtonClick(); });

    PlaceAtMainWindowCorner(this);
}

void TToolDialog::SetStatusText(const QString& text) { StatusBar1->showMessage(text); }
QString TToolDialog::StatusText() const { return StatusBar1->currentMessage(); }

void TToolDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstShow_) return;
    firstShow_ = false;
    FirstActivate();
}

void TToolDialog::keyPressEvent(QKeyEvent* e) {
    if (!DialogFunctionKey(this, e, Save_SpeedButton, Cancel_SpeedButton)) QDialog::keyPressEvent(e);
}

void TToolDialog::SetWorking(bool on) {
    if (working_ && !on) {
        // The input held back during the run is in the window system's
        // queue; it is taken in now, and dropped, before the dialog is
        // usable again.
        DropHeldInput(this);
    }
    working_ = on;
}

void TToolDialog::closeEvent(QCloseEvent* e) {
    if (working_ || !CloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    done(QDialog::Rejected);
}

}  // namespace dovra
