#include "art_clearance.h"

#include "platform/qt_canvas.h"
#include "platform/twips.h"
#include "typeset/picture.h"
#include "typeset/typeset_engine.h"

#include <algorithm>
#include <cmath>
#include <QImage>
#include <QPainter>

namespace {
// Ten twips a pixel: finer than any stroke of the art that could matter to the text.
constexpr double kDpi = 144.0;
constexpr double kTwipsPerPixel = kTwipsPerInch / kDpi;

int twips(double inches) {
    return Twips::fromInches(inches).count();
}

// A pixel is ink when the art covers at least half of it in a colour that shows on
// white paper; the faint edge of a stroke just outside the frame is not.
bool isInk(QRgb premultiplied) {
    const int a = qAlpha(premultiplied);
    if (a < 128)
        return false;
    const QRgb c = qUnpremultiply(premultiplied);
    return std::min({qRed(c), qGreen(c), qBlue(c)}) < 248;
}

// The frame is told in thirds each way, so that art in two corners reads as two places.
QString partName(int column, int row) {
    static const char* const rows[] = {"top", "", "foot"};
    static const char* const columns[] = {"left", "", "right"};
    const QString v = QString::fromLatin1(rows[row]), h = QString::fromLatin1(columns[column]);
    if (v.isEmpty() && h.isEmpty())
        return QStringLiteral("middle");
    if (v.isEmpty())
        return h + QStringLiteral(" side");
    return h.isEmpty() ? v : v + u' ' + h;
}
} // namespace

std::optional<InkInFrame> inkInMarginFrame(const Picture& art, const Layout& layout,
                                           const TextArea& area) {
    // Twips from the wording area's corner, placed as the typesetting engine places them.
    const QRect frame = typesetMarginFrame(twips(area.area_width), twips(area.area_height));
    const QRect box(QPoint(twips(layout.artwork_left - area.area_left),
                           twips(layout.artwork_top - area.area_top)),
                    QSize(twips(layout.artwork_width), twips(layout.artwork_height)));
    if (frame.isEmpty() || box.isEmpty() || art.isNull())
        return std::nullopt;
    // The frame is closed: its own line counts.
    const double fl = frame.x(), ft = frame.y();
    const double fr = frame.x() + frame.width(), fb = frame.y() + frame.height();
    if (box.x() > fr || box.x() + box.width() < fl || box.y() > fb || box.y() + box.height() < ft)
        return std::nullopt;

    QImage image(int(std::ceil(box.width() / kTwipsPerPixel)),
                 int(std::ceil(box.height() / kTwipsPerPixel)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QtCanvas canvas(&painter, kDpi, kDpi);
        art.draw(canvas, QRect(QPoint(0, 0), box.size()));
    }

    // Bounding boxes of the ink in each third of the frame, in pixels.
    QRect cells[3][3];
    const auto third = [](double pos, double from, double to) {
        return std::clamp(int((pos - from) * 3.0 / (to - from)), 0, 2);
    };
    for (int py = 0; py < image.height(); ++py) {
        const double cy = box.y() + (py + 0.5) * kTwipsPerPixel;
        if (cy < ft || cy > fb)
            continue;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(py));
        for (int px = 0; px < image.width(); ++px) {
            const double cx = box.x() + (px + 0.5) * kTwipsPerPixel;
            if (cx < fl || cx > fr || !isInk(row[px]))
                continue;
            QRect& cell = cells[third(cy, ft, fb)][third(cx, fl, fr)];
            cell = cell.united(QRect(px, py, 1, 1));
        }
    }

    const auto cardInches = [&](double areaTwipsX, double areaTwipsY) {
        return QPointF(area.area_left + areaTwipsX / kTwipsPerInch,
                       area.area_top + areaTwipsY / kTwipsPerInch);
    };
    InkInFrame found;
    found.frame = QRectF(cardInches(fl, ft), cardInches(fr, fb));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect& cell = cells[r][c];
            if (cell.isNull())
                continue;
            const QRectF ink(cardInches(box.x() + cell.left() * kTwipsPerPixel,
                                        box.y() + cell.top() * kTwipsPerPixel),
                             cardInches(box.x() + (cell.right() + 1) * kTwipsPerPixel,
                                        box.y() + (cell.bottom() + 1) * kTwipsPerPixel));
            found.spots.append({partName(c, r), ink.intersected(found.frame)});
        }
    if (found.spots.isEmpty())
        return std::nullopt;
    return found;
}
