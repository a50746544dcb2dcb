#include "platform/print/ui/PrintPreviewView.h"

#include "platform/print/PageRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace dovra {

namespace {
constexpr int Margin = 12;
constexpr double MinScale = 0.05, MaxScale = 4.0;
constexpr int WheelNotch = 120;  // one notch of a mouse wheel, in eighths of a degree
}  // namespace

PrintPreviewView::PrintPreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

const PrintPage* PrintPreviewView::current() const {
    if (!doc_ || page_ < 1 || page_ > doc_->pageCount()) return nullptr;
    return &doc_->pages[page_ - 1];
}

void PrintPreviewView::setDocument(const PrintDocument* doc) {
    doc_ = doc;
    page_ = 0;
    cache_ = QImage();
    cachePage_ = 0;
    if (pageCount() > 0) setPage(1);
    else viewport()->update();
}

void PrintPreviewView::setPage(int page) {
    if (pageCount() == 0) return;
    page = std::clamp(page, 1, pageCount());
    page_ = page;
    pageWheel_ = 0;
    emit pageChanged(page_);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

double PrintPreviewView::scale() const {
    const PrintPage* p = current();
    const int pw = p ? p->width() : A4ShortSide, ph = p ? p->height() : A4LongSide;
    const double availW = std::max(50, viewport()->width() - 2 * Margin);
    const double availH = std::max(50, viewport()->height() - 2 * Margin);
    switch (mode_) {
    case ZoomMode::WholePage: return std::min(availW / pw, availH / ph);
    case ZoomMode::PageWidth: return availW / pw;
    case ZoomMode::Scale: break;
    }
    return scale_;
}

void PrintPreviewView::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    updateScrollBars();
    viewport()->update();
}

void PrintPreviewView::zoomIn() {
    scale_ = std::min(MaxScale, scale() * 1.25);
    setZoomMode(ZoomMode::Scale);
}

void PrintPreviewView::zoomOut() {
    scale_ = std::max(MinScale, scale() * 0.8);
    setZoomMode(ZoomMode::Scale);
}

QSize PrintPreviewView::pagePixels() const {
    const PrintPage* p = current();
    if (!p) return {};
    const double s = scale();
    return QSize(static_cast<int>(p->width() * s + 0.5), static_cast<int>(p->height() * s + 0.5));
}

void PrintPreviewView::updateScrollBars() {
    const QSize px = pagePixels();
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, px.width() + 2 * Margin - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, px.height() + 2 * Margin - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

// The page is drawn with the screen's own pixels: on a scaled screen (150 %,
// 200 %) a page drawn in the window's units and enlarged by the system came
// out soft.
QImage PrintPreviewView::pageImage() {
    const PrintPage* p = current();
    if (!p) return {};
    const double s = scale();
    const double dpr = viewport()->devicePixelRatioF();
    if (cache_.isNull() || cachePage_ != page_ || cacheScale_ != s || cache_.devicePixelRatio() != dpr) {
        cache_ = RenderPageImage(*p, s * 10.0 * dpr);
        cache_.setDevicePixelRatio(dpr);
        cachePage_ = page_;
        cacheScale_ = s;
    }
    return cache_;
}

void PrintPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const QImage image = pageImage();
    if (image.isNull()) return;
    const QSize vp = viewport()->size();
    const QSize size = pagePixels();  // the image in the window's units
    int x = Margin - horizontalScrollBar()->value();
    if (size.width() + 2 * Margin <= vp.width()) x = (vp.width() - size.width()) / 2;
    int y = Margin - verticalScrollBar()->value();
    if (size.height() + 2 * Margin <= vp.height()) y = (vp.height() - size.height()) / 2;
    painter.fillRect(QRect(x + 4, y + 4, size.width(), size.height()), QColor(64, 64, 64));
    painter.drawImage(QRect(QPoint(x, y), size), image);
}

void PrintPreviewView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintPreviewView::scrollContentsBy(int, int) { viewport()->update(); }

void PrintPreviewView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: priorPage(); return;
    case Qt::Key_Home: firstPage(); return;
    case Qt::Key_End: lastPage(); return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

// Reading a long list with the wheel: within the page the wheel scrolls;
// once the page stands at its bottom (or fits the view), a further notch down
// shows the next page from its top, and once it stands at its top a notch up
// shows the previous page from its bottom. Before that the wheel stopped at
// the bottom of page 1. The first and last pages go no further.
// A touchpad sends small steps: they add up to a whole notch at the edge
// before a page turns, a gesture that scrolled the page or turned one does
// not turn another, and the coasting after the fingers leave never turns a
// page, so a flick does not race through the document.
// Ctrl with the wheel zooms as the zoom buttons do, a step a notch.
void PrintPreviewView::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        pageWheel_ = 0;
        if (pageCount() == 0 || dy == 0) return;
        if (zoomWheel_ != 0 && (zoomWheel_ < 0) != (dy < 0)) zoomWheel_ = 0;
        zoomWheel_ += dy;
        for (; zoomWheel_ >= WheelNotch; zoomWheel_ -= WheelNotch) zoomIn();
        for (; zoomWheel_ <= -WheelNotch; zoomWheel_ += WheelNotch) zoomOut();
        return;
    }
    zoomWheel_ = 0;
    const Qt::ScrollPhase phase = event->phase();
    if (phase == Qt::ScrollBegin || phase == Qt::ScrollEnd) {
        gestureSpent_ = false;
        pageWheel_ = 0;
    }
    const bool gesture = phase != Qt::NoScrollPhase;
    QScrollBar* bar = verticalScrollBar();
    const bool down = dy < 0;
    const bool atEdge = down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    if (pageCount() == 0 || dy == 0 || (event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) || !atEdge) {
        pageWheel_ = 0;
        if (gesture && dy != 0) gestureSpent_ = true;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    const bool further = down ? page_ < pageCount() : page_ > 1;
    if (!further || phase == Qt::ScrollMomentum || (gesture && gestureSpent_)) {
        pageWheel_ = 0;
        return;
    }
    if (pageWheel_ != 0 && (pageWheel_ < 0) != down) pageWheel_ = 0;
    pageWheel_ += dy;
    if (pageWheel_ > -WheelNotch && pageWheel_ < WheelNotch) return;
    if (gesture) gestureSpent_ = true;
    if (down) {
        nextPage();
    } else {
        priorPage();
        bar->setValue(bar->maximum());
    }
}

}  // namespace dovra
