/*
 * Rounding conversions for Twips and DeviceResolution, all through nearest (std::lround, halves
 * away from zero). For example, 0.5 pt gives 10 twips, 1 pixel at 96 dpi gives 15 twips, and 1
 * twip at 96 dpi is 0.067 pixels, which rounds to 0.
 */
#include "platform/twips.h"

#include <cmath>
#include <QPaintDevice>

namespace {
int nearest(double v) {
    return int(std::lround(v));
}
double orFallback(double dpi) {
    return dpi > 0 ? dpi : DeviceResolution::kFallbackDpi;
}
} // namespace

Twips Twips::fromInches(double inches) {
    return Twips(nearest(inches * kTwipsPerInch));
}

Twips Twips::fromPoints(double points) {
    return Twips(nearest(points * kTwipsPerPoint));
}

// A zero or negative resolution becomes 96, so fromPixelsX and fromPixelsY never divide by zero.
DeviceResolution::DeviceResolution(double dpiX, double dpiY)
    : dpiX_(orFallback(dpiX)), dpiY_(orFallback(dpiY)) {}

DeviceResolution DeviceResolution::of(const QPaintDevice& device) {
    return DeviceResolution(device.logicalDpiX(), device.logicalDpiY());
}

int DeviceResolution::toPixelsX(Twips length) const {
    return nearest(pixelsX(length.count()));
}

int DeviceResolution::toPixelsY(Twips length) const {
    return nearest(pixelsY(length.count()));
}

QSize DeviceResolution::toPixels(TwipSize size) const {
    return QSize(toPixelsX(size.width), toPixelsY(size.height));
}

QPoint DeviceResolution::toPixels(TwipPoint at) const {
    return QPoint(toPixelsX(at.x), toPixelsY(at.y));
}

Twips DeviceResolution::fromPixelsX(double pixels) const {
    return Twips(nearest(pixels * kTwipsPerInch / dpiX_));
}

Twips DeviceResolution::fromPixelsY(double pixels) const {
    return Twips(nearest(pixels * kTwipsPerInch / dpiY_));
}
