// The texts a painter draws, with the font and the place each takes: a paint
// device that records instead of painting, for tests that check that a cell
// painter keeps a text inside its cell (nothing of it cut off).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <climits>

#include <vector>

namespace dovra::test {

struct DrawnText {
    QString text;
    QFont font;
    QRectF box;  // device coordinates: from the pen position, the text's advance wide
};

class TextRecorder : public QPaintDevice {
public:
    TextRecorder(int width, int height) : engine_(this), w_(width), h_(height) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
    std::vector<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return w_;
        case PdmHeight: return h_;
        case PdmWidthMM: return w_ * 254 / 960;
        case PdmHeightMM: return h_ * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & DirtyTransform) transform_ = s.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& ti) override {
            const QFontMetricsF fm(ti.font());
            const QRectF local(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(ti.text()), fm.height());
            owner_->texts.push_back({ti.text(), ti.font(), transform_.mapRect(local)});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* owner_;
        QTransform transform_;
    };
    Engine engine_;
    int w_, h_;
};

}  // namespace dovra::test
