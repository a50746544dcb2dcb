#include "core/ui/TDialogBase.h"

#include <QLayout>

#include "core/Messages.h"
#include "core/ui/Y_OnePointHelp.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QToolButton>
#include <QtDebug>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace dovra {

namespace {

// The blocks handed out by TDialogBase::operator new whose dialog has not
// reached the base's constructor yet (a dialog may make another in its
// constructor, so there may be more than one).
struct Block {
    const char* begin;
    std::size_t size;
};
thread_local std::vector<Block> pendingBlocks;

DialogFaultHandler& faultHandler() {
    static DialogFaultHandler h;
    return h;
}

}  // namespace

DialogFaultHandler SetDialogFaultHandler(DialogFaultHandler handler) {
    return std::exchange(faultHandler(), std::move(handler));
}

void* TDialogBase::operator new(std::size_t size) {
    void* p = ::operator new(size);
    pendingBlocks.push_back({static_cast<const char*>(p), size});
    return p;
}

void TDialogBase::operator delete(void* p) noexcept {
    // A constructor that threw leaves its block behind.
    std::erase_if(pendingBlocks, [p](const Block& b) { return b.begin == p; });
    ::operator delete(p);
}

TDialogBase::TDialogBase(QWidget* owner, DialogLife life) : QDialog(owner), life_(life) {
    const char* self = reinterpret_cast<const char*>(this);
    auto it = std::find_if(pendingBlocks.begin(), pendingBlocks.end(),
                           [self](const Block& b) { return self >= b.begin && self < b.begin + b.size; });
    if (it != pendingBlocks.end()) {
        madeWithNew_ = true;
        pendingBlocks.erase(it);
    }
    setAttribute(Qt::WA_DeleteOnClose, life == DialogLife::FreedOnClose);
    setWindowModality(Qt::ApplicationModal);
}

TDialogBase::~TDialogBase() = default;

int TitleBarWidth(const QWidget* w) {
    QString title = w->windowTitle();
    const QString app = QGuiApplication::applicationDisplayName();
    if (!app.isEmpty() && !title.endsWith(app))
        title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + app;
    QFont bold = w->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + 140;
}

void TDialogBase::Fault(const char* what) {
    const QString message = QStringLiteral("dialog %1 (%2): %3")
                                .arg(objectName(), QString::fromLatin1(metaObject()->className()),
                                     QString::fromLatin1(what));
    if (faultHandler()) faultHandler()(message);
    else qWarning("%s", qPrintable(message));
}

int TDialogBase::exec() {
    bool freeAfter = testAttribute(Qt::WA_DeleteOnClose);
    if (freeAfter && !madeWithNew_) {
        Fault("frees itself on close but was not made with new; it is not freed");
        freeAfter = false;
    }
    // QDialog::exec() would free the dialog before returning; the base frees
    // it later, so that the opener can read the answer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Shown before exec() without modality: show it again, modal.
    if (isVisible() && !isModal()) hide();
    if (!isModal()) setWindowModality(Qt::ApplicationModal);
    QPointer<TDialogBase> alive(this);
    const int result = QDialog::exec();
    if (alive && freeAfter) deleteLater();
    return result;
}

void TDialogBase::reject() {
    if (inClose_ || !isVisible()) {
        QDialog::reject();
        return;
    }
    close();
}

bool TDialogBase::RunGuarded(const std::function<void()>& step) { return RunShowingGeneralError(step); }

void TDialogBase::ShowOnePointHelp(const QString& page, int haba) {
    if (Y_OnePointHelpForm) Y_OnePointHelpForm->Execute(page, haba);
}

QToolButton* TDialogBase::OnePointButton(const char* name, const QString& page, int haba) {
    return OnePointButton(name, [page] { return page; }, haba);
}

QToolButton* TDialogBase::OnePointButton(const char* name, std::function<QString()> pageNow, int haba) {
    offersHelp_ = true;
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(QStringLiteral("？ ワンポイント"));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, pageNow = std::move(pageNow), haba] {
        ShowOnePointHelp(pageNow(), haba);
    });
    return b;
}

void TDialogBase::setVisible(bool visible) {
    // Sized and fitted before its native window is made (Qt would size it
    // only after): a window sized or placed once made, before the window
    // manager has framed it, is placed by its inner area instead of its
    // frame, and one placed over the main window's corner would open a
    // title bar higher than asked. Fitted here only with a frame the window
    // system has told; else once made, when its own frame may be known.
    if (visible && isHidden() && !testAttribute(Qt::WA_WState_Created) && !testAttribute(Qt::WA_DontShowOnScreen)) {
        ensurePolished();
        if (QLayout* l = layout()) l->activate();
        if (!testAttribute(Qt::WA_Resized)) {
            adjustSize();
            setAttribute(Qt::WA_Resized, false);
        }
        if (FrameReported(this)) FitToScreen(this, testAttribute(Qt::WA_Moved));
    }
    QDialog::setVisible(visible);
}

bool TDialogBase::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete && !madeWithNew_) {
        Fault("was to be freed but was not made with new; it is not freed");
        return true;
    }
    // Escape hides the help shown beside the dialog before it leaves the
    // dialog, while the help is in front; once the user has clicked into the
    // dialog, the help lies behind it and Escape is the dialog's.
    if (offersHelp_ && e->type() == QEvent::KeyPress && Y_OnePointHelpForm && Y_OnePointHelpForm->isVisible() &&
        Y_OnePointHelpForm->InFront()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            Y_OnePointHelpForm->OnePointHide();
            e->accept();
            return true;
        }
    }
    // The dialog closed (not hidden by the window system): its help goes too.
    if (offersHelp_ && e->type() == QEvent::Hide && !e->spontaneous() && Y_OnePointHelpForm)
        Y_OnePointHelpForm->OnePointHide();
    if (e->type() == QEvent::Close) {
        // QDialog::closeEvent rejects the dialog: that reject must not close
        // it once more.
        QPointer<TDialogBase> alive(this);
        const bool was = std::exchange(inClose_, true);
        const bool result = QDialog::event(e);
        if (alive) inClose_ = was;
        return result;
    }
    // Only a dialog's showing, hiding and moving are watched below; any other
    // event may free the dialog (a deferred delete), so nothing of it is
    // touched after that one.
    const QEvent::Type type = e->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move) return QDialog::event(e);
    // Shown by the program (not given back by the window system): within the
    // screen before it appears, so that what its first showing opens (a
    // message box) opens over it as it will stay. A dialog not yet placed
    // is placed by QDialog (over its owner) and only then moved inside.
    const bool opening = type == QEvent::Show && !e->spontaneous();
    if (opening) FitToScreen(this, testAttribute(Qt::WA_Moved));
    QPointer<TDialogBase> alive(this);
    const bool result = QDialog::event(e);
    if (!alive) return result;
    if (opening && isVisible()) {
        FitToScreen(this);
        // Once the window system has framed it, its own frame is known:
        // fitted again with that frame (nothing changes when the guess was
        // right).
        if (!refit_) refit_ = new RefitWhenFramed(this);
        refit_->Arm();
    }
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        if (e->type() == QEvent::Show) {
            place_ = pos();
            keepPlace_ = true;
        } else if (e->type() == QEvent::Hide) {
            keepPlace_ = false;
        } else if (e->type() == QEvent::Move && keepPlace_) {
            if (!e->spontaneous()) {
                place_ = pos();  // moved by the program
            } else if (pos() != place_) {
                // Reported elsewhere by the window system: put back, once.
                keepPlace_ = false;
                move(place_);
            }
        }
    }
    return result;
}

}  // namespace dovra
