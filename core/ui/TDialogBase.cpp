#include "core/ui/TDialogBase.h"

#include "core/ui/Y_OnePointHelp.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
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

// The width of a window's frame on each side: its own once the window system
// has framed it; before that, as the window it opens over (or any other shown
// window) has it, since the window manager frames them alike.
QMargins FrameMargins(const QWidget* w) {
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    auto of = [](const QWidget* x) {
        const QRect f = x->frameGeometry();
        const QRect g = x->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    if (w->isVisible() && !of(w).isNull()) return of(w);
    std::vector<const QWidget*> others;
    if (const QWidget* p = w->parentWidget()) others.push_back(p->window());
    for (const QWidget* t : QApplication::topLevelWidgets()) others.push_back(t);
    // A maximised window's frame has no borders at the sides: one that is
    // not maximised tells them better.
    for (const bool maximised : {false, true})
        for (const QWidget* o : others)
            if (o != w && o->isVisible() && o->isMaximized() == maximised &&
                !o->windowFlags().testFlag(Qt::FramelessWindowHint) && !of(o).isNull())
                return of(o);
    return {};
}

// The screen a window opens on: once it has been placed, the one that holds
// the most of it; else the one of the window it opens over.
QScreen* ScreenFor(const QWidget* w) {
    if (w->testAttribute(Qt::WA_Moved)) {
        const QRect r(w->pos(), w->size());
        QScreen* best = nullptr;
        qint64 most = 0;
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect common = s->geometry().intersected(r);
            const qint64 area = qint64(common.width()) * common.height();
            if (area > most) {
                most = area;
                best = s;
            }
        }
        if (best) return best;
    }
    if (const QWidget* p = w->parentWidget())
        if (QScreen* s = p->window()->screen()) return s;
    if (QScreen* s = w->screen()) return s;
    return QGuiApplication::primaryScreen();
}

}  // namespace

QRect FitWithin(const QRect& outer, const QSize& minimum, const QRect& available) {
    if (!available.isValid() || !outer.isValid()) return outer;
    QRect r = outer;
    if (r.width() > available.width()) r.setWidth(std::max(available.width(), minimum.width()));
    if (r.height() > available.height()) r.setHeight(std::max(available.height(), minimum.height()));
    const int x = std::max(available.left(), std::min(r.left(), available.left() + available.width() - r.width()));
    const int y = std::max(available.top(), std::min(r.top(), available.top() + available.height() - r.height()));
    r.moveTo(x, y);
    return r;
}

void FitToScreen(QWidget* w, bool place) {
    if (!w || !w->isWindow()) return;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    QScreen* screen = ScreenFor(w);
    if (!screen) return;
    const QMargins frame = FrameMargins(w);
    // pos() is where the frame's top-left corner is (or is to be).
    const QRect outer(w->pos(), w->size().grownBy(frame));
    const QSize minimum = w->minimumSize().expandedTo(w->minimumSizeHint()).grownBy(frame);
    const QRect fitted = FitWithin(outer, minimum, screen->availableGeometry());
    if (fitted.size() != outer.size()) w->resize(fitted.size().shrunkBy(frame));
    if (place && fitted.topLeft() != outer.topLeft()) w->move(fitted.topLeft());
}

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

bool TDialogBase::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete && !madeWithNew_) {
        Fault("was to be freed but was not made with new; it is not freed");
        return true;
    }
    // Escape hides the help shown beside the dialog before it leaves the dialog.
    if (offersHelp_ && e->type() == QEvent::KeyPress && Y_OnePointHelpForm && Y_OnePointHelpForm->isVisible()) {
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
        refit_ = true;
    }
    // Once the window system has framed it, its own frame is known: fitted
    // again with that frame (nothing changes when the guess was right).
    if (type == QEvent::Move && e->spontaneous() && refit_ && frameGeometry() != geometry()) {
        refit_ = false;
        FitToScreen(this);
    }
    if (type == QEvent::Hide) refit_ = false;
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
