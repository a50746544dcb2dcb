// The preview of a recorded document: one page at a time on a grey desk,
// zoomed to the whole page, to the page width or by steps, scrolled when the
// page is larger than the view. The wheel scrolls within the page and, past
// its bottom or top, turns to the next or previous page; Ctrl with the wheel
// zooms by steps. Pages are drawn by the page renderer, so the
// preview shows what the printer gets.
#pragma once

#include "platform/print/PrintTypes.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace dovra {

class PrintPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Scale };

    explicit PrintPreviewView(QWidget* parent = nullptr);

    // The document to show (not owned; nullptr shows nothing); opens page 1.
    void setDocument(const PrintDocument* doc);
    const PrintDocument* document() const { return doc_; }
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    // 1-based; 0 while there is no page.
    int currentPage() const { return page_; }
    void setPage(int page);
    void firstPage() { setPage(1); }
    void priorPage() { setPage(page_ - 1); }
    void nextPage() { setPage(page_ + 1); }
    void lastPage() { setPage(pageCount()); }

    ZoomMode zoomMode() const { return mode_; }
    void setZoomMode(ZoomMode mode);
    void zoomIn();
    void zoomOut();
    // Screen pixels per 0.1 mm at the current zoom.
    double scale() const;

    // The current page as it is on screen (for tests and pictures).
    QImage pageImage();

signals:
    // Before a page is shown (also when the zoom changes nothing else).
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize pagePixels() const;
    void updateScrollBars();
    const PrintPage* current() const;

    const PrintDocument* doc_ = nullptr;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double scale_ = 0.3;
    QImage cache_;
    int cachePage_ = 0;
    double cacheScale_ = 0;
    // Wheel turned at the page's edge (or with Ctrl) and not yet a whole notch.
    int pageWheel_ = 0;
    int zoomWheel_ = 0;
    // The touchpad gesture under way has scrolled or turned a page already.
    bool gestureSpent_ = false;
};

}  // namespace dovra
