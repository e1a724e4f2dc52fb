#include "typeset/wmf_from_svg.h"

#include "typeset/wmf_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSvgRenderer>

namespace {

// A colour as it prints on white paper.
QColor onWhite(const QColor& c, double opacity) {
    const double a = std::clamp(c.alphaF() * opacity, 0.0, 1.0);
    auto mix = [a](int v) { return int(std::lround(v * a + 255.0 * (1.0 - a))); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// A gradient becomes the average of its stops: the art uses only gentle ones.
std::optional<QColor> brushColor(const QBrush& brush, double opacity) {
    if (brush.style() == Qt::NoBrush)
        return std::nullopt;
    if (const QGradient* g = brush.gradient()) {
        const QGradientStops stops = g->stops();
        if (stops.isEmpty())
            return std::nullopt;
        double r = 0, gr = 0, b = 0, a = 0;
        for (const auto& s : stops) {
            r += s.second.redF();
            gr += s.second.greenF();
            b += s.second.blueF();
            a += s.second.alphaF();
        }
        const double n = double(stops.size());
        return onWhite(QColor::fromRgbF(float(r / n), float(gr / n), float(b / n), float(a / n)),
                       opacity);
    }
    if (brush.style() == Qt::TexturePattern)
        return std::nullopt;
    return onWhite(brush.color(), opacity);
}

// Metafile coordinates are 16-bit. Everything is clipped to this window before it is
// rounded: the picture itself spans at most 30000 units, so only what lies far outside
// it is cut away, and a point beyond the int range is never rounded.
const QRectF kCoordinateWindow(QPointF(-32768, -32768), QPointF(32767, 32767));

bool inWindow(const QPointF& p) {
    return p.x() >= kCoordinateWindow.left() && p.x() <= kCoordinateWindow.right() &&
           p.y() >= kCoordinateWindow.top() && p.y() <= kCoordinateWindow.bottom();
}

bool finite(const QPolygonF& poly) {
    return std::all_of(poly.begin(), poly.end(), [](const QPointF& p) {
        return std::isfinite(p.x()) && std::isfinite(p.y());
    });
}

// One edge of the window for the clipping below: inside() and where a segment crosses it.
struct WindowEdge {
    bool vertical; // x = at, otherwise y = at
    double at;
    bool keepBelow; // the inside lies at smaller values

    bool inside(const QPointF& p) const {
        const double v = vertical ? p.x() : p.y();
        return keepBelow ? v <= at : v >= at;
    }
    // a and b lie on either side. Halves and a weighted mean keep every step finite
    // however far off the outside point is.
    QPointF crossing(const QPointF& a, const QPointF& b) const {
        const double av = vertical ? a.x() : a.y();
        const double bv = vertical ? b.x() : b.y();
        const double t = std::clamp((at / 2 - av / 2) / (bv / 2 - av / 2), 0.0, 1.0);
        QPointF p(a.x() * (1 - t) + b.x() * t, a.y() * (1 - t) + b.y() * t);
        (vertical ? p.rx() : p.ry()) = at;
        return p;
    }
};

constexpr int kWindowEdges = 4;
WindowEdge windowEdge(int i) {
    const QRectF& w = kCoordinateWindow;
    switch (i) {
    case 0:
        return {true, w.left(), false};
    case 1:
        return {true, w.right(), true};
    case 2:
        return {false, w.top(), false};
    default:
        return {false, w.bottom(), true};
    }
}

// An area clipped edge by edge (Sutherland-Hodgman). Against a convex window every
// point inside keeps its winding number, so the fill inside the window is unchanged
// under either fill rule; the new edges run along the window, far outside the picture.
QPolygonF clippedArea(QPolygonF poly) {
    for (int e = 0; e < kWindowEdges && !poly.isEmpty(); ++e) {
        const WindowEdge edge = windowEdge(e);
        QPolygonF out;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF& cur = poly[i];
            const QPointF& prev = poly[(i + poly.size() - 1) % poly.size()];
            if (edge.inside(cur)) {
                if (!edge.inside(prev))
                    out << edge.crossing(prev, cur);
                out << cur;
            } else if (edge.inside(prev)) {
                out << edge.crossing(prev, cur);
            }
        }
        poly = out;
    }
    return poly;
}

// A line clipped to the window: the pieces of it that lie inside, each a line again.
std::vector<QPolygonF> clippedLine(const QPolygonF& line) {
    std::vector<QPolygonF> out;
    QPolygonF run;
    auto endRun = [&] {
        if (run.size() >= 2)
            out.push_back(run);
        run.clear();
    };
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        QPointF a = line[i];
        QPointF b = line[i + 1];
        bool visible = true;
        for (int e = 0; e < kWindowEdges && visible; ++e) {
            const WindowEdge edge = windowEdge(e);
            const bool ina = edge.inside(a);
            const bool inb = edge.inside(b);
            if (!ina && !inb)
                visible = false;
            else if (!ina)
                a = edge.crossing(a, b);
            else if (!inb)
                b = edge.crossing(a, b);
        }
        if (!visible) {
            endRun();
            continue;
        }
        if (!run.isEmpty() && run.last() != a)
            endRun();
        if (run.isEmpty())
            run << a;
        run << b;
        if (b != line[i + 1])
            endRun();
    }
    endRun();
    return out;
}

struct PenKey {
    wmf::PenStyle style = wmf::PsNull;
    int width = 0;
    QRgb color = 0;
    bool operator==(const PenKey&) const = default;
};
struct BrushKey {
    wmf::BrushStyle style = wmf::BsNull;
    QRgb color = 0;
    bool operator==(const BrushKey&) const = default;
};

// Records what a QPainter draws as metafile records.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(WmfWriter& out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}

    bool begin(QPaintDevice*) override {
        setActive(true);
        return true;
    }
    bool end() override {
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyPen)
            pen_ = s.pen();
        if (f & DirtyBrush)
            brush_ = s.brush();
        if (f & DirtyTransform)
            transform_ = s.transform();
        if (f & DirtyOpacity)
            opacity_ = s.opacity();
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        // Embedded bitmaps have no place in our vector art; the builder's own
        // check of the art keeps them out.
        ++skipped;
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        shape(path, mode != PolylineMode);
    }

    void drawPath(const QPainterPath& path) override { shape(path, true); }

    int skipped = 0;

private:
    enum class Clip { Area, Line };

    // The path's subpaths in whole metafile units, clipped to what a metafile can hold;
    // `clipped` tells whether anything had to be.
    std::vector<QPolygon> polygons(const QPainterPath& path, const QTransform& t, Clip clip,
                                   bool* clipped = nullptr) const {
        std::vector<QPolygon> out;
        auto keep = [&out](const QPolygonF& poly) {
            if (!finite(poly))
                return;
            QPolygon p;
            for (const QPointF& pt : poly) {
                // Clipped points may lie a rounding step outside.
                const QPoint q =
                    QPointF(std::clamp(pt.x(), kCoordinateWindow.left(), kCoordinateWindow.right()),
                            std::clamp(pt.y(), kCoordinateWindow.top(), kCoordinateWindow.bottom()))
                        .toPoint();
                if (p.isEmpty() || p.last() != q)
                    p << q;
            }
            if (p.size() >= 2)
                out.push_back(p);
        };
        for (const QPolygonF& poly : path.toSubpathPolygons(t)) {
            // Nothing sensible can be drawn of a shape that reaches infinity.
            if (!finite(poly))
                continue;
            if (std::all_of(poly.begin(), poly.end(), inWindow)) {
                keep(poly);
                continue;
            }
            if (clipped)
                *clipped = true;
            if (clip == Clip::Area)
                keep(clippedArea(poly));
            else
                for (const QPolygonF& piece : clippedLine(poly))
                    keep(piece);
        }
        return out;
    }

    void usePen(const PenKey& key) {
        if (havePen_ && key == penKey_)
            return;
        const int h = out_.createPen(key.style, key.width, QColor(key.color));
        out_.selectObject(h);
        if (havePen_)
            out_.deleteObject(penHandle_);
        penHandle_ = h;
        penKey_ = key;
        havePen_ = true;
    }

    void useBrush(const BrushKey& key) {
        if (haveBrush_ && key == brushKey_)
            return;
        const int h = out_.createBrush(key.style, QColor(key.color));
        out_.selectObject(h);
        if (haveBrush_)
            out_.deleteObject(brushHandle_);
        brushHandle_ = h;
        brushKey_ = key;
        haveBrush_ = true;
    }

    void useFillMode(Qt::FillRule rule) {
        const wmf::PolyFillMode mode = rule == Qt::WindingFill ? wmf::Winding : wmf::Alternate;
        if (mode != fillMode_) {
            out_.setPolyFillMode(mode);
            fillMode_ = mode;
        }
    }

    void fill(const std::vector<QPolygon>& polys, const QColor& color, Qt::FillRule rule,
              std::optional<PenKey> outline) {
        if (polys.empty())
            return;
        useFillMode(rule);
        useBrush({wmf::BsSolid, color.rgb()});
        usePen(outline.value_or(PenKey{}));
        if (polys.size() == 1)
            out_.polygon(polys.front());
        else
            out_.polyPolygon(polys);
    }

    void shape(const QPainterPath& path, bool closed) {
        const std::optional<QColor> fillColor =
            closed ? brushColor(brush_, opacity_) : std::nullopt;
        const bool stroked = pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush;
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        // A metafile pen is at most 16 bits wide.
        const double width = pen_.isCosmetic() || !(pen_.widthF() * scale > 1.0)
                                 ? 1.0
                                 : std::min(pen_.widthF() * scale, 32767.0);
        const std::optional<QColor> penColor =
            stroked ? brushColor(pen_.brush(), opacity_) : std::nullopt;

        // A plain solid stroke travels as a metafile pen; rounded ends and dashes, which a
        // metafile pen cannot promise, become the outline of the stroke, filled.
        const bool penStroke = penColor && pen_.style() == Qt::SolidLine &&
                               (pen_.capStyle() != Qt::RoundCap || pen_.isCosmetic());
        bool clipped = false;
        const std::vector<QPolygon> polys = polygons(path, transform_, Clip::Area, &clipped);
        // A clipped area is bounded by the window in part, which no pen may trace.
        bool allClosed = !clipped;
        for (const QPolygon& p : polys)
            allClosed = allClosed && p.first() == p.last();

        if (fillColor) {
            std::optional<PenKey> outline;
            if (penStroke && allClosed)
                outline =
                    PenKey{wmf::PsSolid, std::max(1, int(std::lround(width))), penColor->rgb()};
            fill(polys, *fillColor, path.fillRule(), outline);
            if (outline)
                return;
        }
        if (!penColor)
            return;
        if (penStroke) {
            useBrush({wmf::BsNull, 0});
            usePen({wmf::PsSolid, std::max(1, int(std::lround(width))), penColor->rgb()});
            const std::vector<QPolygon> lines =
                clipped ? polygons(path, transform_, Clip::Line) : polys;
            for (const QPolygon& p : lines)
                out_.polyline(p);
            return;
        }
        QPainterPathStroker stroker(pen_);
        QPainterPath outline = stroker.createStroke(path);
        outline.setFillRule(Qt::WindingFill);
        fill(polygons(outline, transform_, Clip::Area), *penColor, Qt::WindingFill, std::nullopt);
    }

    WmfWriter& out_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    double opacity_ = 1.0;
    bool havePen_ = false;
    bool haveBrush_ = false;
    int penHandle_ = 0;
    int brushHandle_ = 0;
    PenKey penKey_;
    BrushKey brushKey_;
    wmf::PolyFillMode fillMode_ = wmf::Alternate;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, WmfWriter& out) : size_(size), engine_(out) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    RecordingEngine& engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable RecordingEngine engine_;
};

} // namespace

std::optional<SvgConversion> convertSvgToWmf(const QByteArray& svg, QString* error, double scale) {
    auto fail = [&](const QString& why) -> std::optional<SvgConversion> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return fail(QStringLiteral("the SVG cannot be read"));
    QRectF view = renderer.viewBoxF();
    if (view.isEmpty())
        view = QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize()));
    if (view.isEmpty())
        return fail(QStringLiteral("the SVG has no size"));
    if (!std::isfinite(view.width()) || !std::isfinite(view.height()))
        return fail(QStringLiteral("the SVG has no size"));
    // Whole logical units must be fine enough for print however small the SVG's own
    // units are, and must stay within 16 bits with room to spare.
    const double longest = std::max(view.width(), view.height());
    scale = std::clamp(scale, 5000.0 / longest, 30000.0 / longest);
    if (!std::isfinite(scale))
        return fail(QStringLiteral("the SVG is too small to draw"));
    const QSize size(int(std::lround(view.width() * scale)),
                     int(std::lround(view.height() * scale)));
    if (size.width() < 1 || size.height() < 1)
        return fail(QStringLiteral("the SVG is too small to draw"));

    // The metafile header has 16 bits for the units per inch.
    WmfWriter out(QRect(QPoint(0, 0), size), int(std::lround(std::min(96.0 * scale, 65535.0))));
    out.setMapMode(wmf::MmAnisotropic);
    out.setWindowOrg(QPoint(0, 0));
    out.setWindowExt(size);
    out.setBkMode(wmf::Transparent);
    RecordingDevice device(size, out);
    {
        QPainter painter(&device);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (device.engine().skipped > 0)
        return fail(
            QStringLiteral("the SVG holds a bitmap, which a metafile of ours cannot carry"));
    return SvgConversion{out.finish(), view};
}
