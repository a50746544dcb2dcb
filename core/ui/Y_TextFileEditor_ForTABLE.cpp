#include "core/ui/Y_TextFileEditor_ForTABLE.h"

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/PickList.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/FramedMemo.h"
#include "core/ui/PickListLoad.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TitleBarLook.h"
#include "core/ui/VTFuncUI.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TY_TextFileEditor_ForTABLEForm* Y_TextFileEditor_ForTABLEForm = nullptr;

namespace {

QToolButton* barButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(76, 40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

TY_TextFileEditor_ForTABLEForm::TY_TextFileEditor_ForTABLEForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_TextFileEditor_ForTABLEForm");
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* bar = new QFrame(this);
    bar->setObjectName("plButton1");
    SetEntryBannerLook(bar);
    Title_Label = new QLabel(bar);
    Title_Label->setObjectName("Title_Label");
    QFont tf = Title_Label->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
    tf.setBold(true);
    Title_Label->setFont(tf);
    Save_SpeedButton = barButton(bar, "Save_SpeedButton", QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton = barButton(bar, "Cancel_SpeedButton", QStringLiteral("中止\r\n（F3）"));
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(10, 4, 8, 4);
    h->addWidget(Title_Label);
    h->addStretch(1);
    h->addWidget(Save_SpeedButton);
    h->addWidget(Cancel_SpeedButton);

    Guide_Label = new QLabel(this);
    Guide_Label->setObjectName("Guide_Label");
    Guide_Label->setContentsMargins(8, 6, 8, 2);

    Memo1 = new FramedMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ImeHiragana(Memo1, true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(bar);
    v->addWidget(Guide_Label);
    auto* memoBox = new QVBoxLayout;
    memoBox->setContentsMargins(8, 4, 8, 8);
    memoBox->addWidget(Memo1);
    v->addLayout(memoBox, 1);

    connect(Save_SpeedButton, &QToolButton::clicked, this, &TY_TextFileEditor_ForTABLEForm::Save_SpeedButtonClick);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this,
            &TY_TextFileEditor_ForTABLEForm::Cancel_SpeedButtonClick);

    resize(468, 560);
    // Dialogs open at the main window's top-left corner.
    PlaceAtMainWindowCorner(this);
}

TY_TextFileEditor_ForTABLEForm::~TY_TextFileEditor_ForTABLEForm() {
    if (Y_TextFileEditor_ForTABLEForm == this) Y_TextFileEditor_ForTABLEForm = nullptr;
}

void TY_TextFileEditor_ForTABLEForm::Main(int PListID, const QString& Pketa, const QString& PTitle) {
    listId_ = PListID;
    guide_ = Pketa + QStringLiteral("字以内で登録してください。");
    title_ = PTitle + QStringLiteral("リスト の編集");
    maxLen_ = SafeStrToInt(Pketa, 0);
    const int width = maxLen_ <= 20 ? 468 : maxLen_ <= 40 ? 755 : 994;
    resize(width, height());
    ZoomFormSize(this);
    Memo1->clear();

    guard_ = new EditLockGuard(this, {kHAI_List, QString::number(listId_), HaitaWording::Save});
    guard_->onDenied = [this] { Save_SpeedButton->setEnabled(false); };
    guard_->arm();  // the timer starts once the editor shows
    exec();
}

void TY_TextFileEditor_ForTABLEForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (activated_) return;
    activated_ = true;
    Title_Label->setText(title_);
    Guide_Label->setText(guide_);
    ListLoad_Memo(listId_, Memo1);
    Memo1->setFocus();
}

void TY_TextFileEditor_ForTABLEForm::Save_SpeedButtonClick() {
    if (!Save_SpeedButton->isEnabled()) return;
    const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    const QStringList tooLong = ListTooLongMessages(lines, maxLen_);
    for (const QString& m : tooLong) ShowMsgBox(m);
    if (!tooLong.isEmpty()) return;

    if (ListSave(listId_, lines)) ShowAutoCloseMsg(QStringLiteral("登録しました。"));
    else ShowMsgBox(QStringLiteral("登録に失敗しました。"));
    Cancel_SpeedButton->setVisible(false);
    close();
}

void TY_TextFileEditor_ForTABLEForm::Cancel_SpeedButtonClick() { close(); }

void TY_TextFileEditor_ForTABLEForm::keyPressEvent(QKeyEvent* e) {
    if (!DialogFunctionKey(this, e, Save_SpeedButton, Cancel_SpeedButton)) QDialog::keyPressEvent(e);
}

void TY_TextFileEditor_ForTABLEForm::closeEvent(QCloseEvent* e) {
    if (Cancel_SpeedButton->isVisibleTo(this) && !AskYesNo(kMsgCancelEdit)) {
        e->ignore();
        return;
    }
    if (guard_) guard_->release();
    e->accept();
    done(QDialog::Rejected);
}

void EditPickList(const PickListKind& kind, QWidget* owner) {
    Y_TextFileEditor_ForTABLEForm = new TY_TextFileEditor_ForTABLEForm(owner);
    Y_TextFileEditor_ForTABLEForm->Main(kind.id, QString::fromUtf8(kind.keta), QString::fromUtf8(kind.title));
}

}  // namespace dovra
