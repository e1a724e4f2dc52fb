#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QPaintDevice;

// Drawing is in twips (1440 per inch, 20 per point); paper is measured in inches and
// lettering in points.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

// A length in whole twips. It is built only from a named unit, so that a bare number
// never silently means one; inches and points are rounded to the nearest twip, halves
// away from zero.
class Twips {
public:
    constexpr Twips() = default;
    explicit constexpr Twips(int twips) : twips_(twips) {}
    Twips(double) = delete; // a fraction of a twip: say which unit it is in
    static Twips fromInches(double inches);
    static Twips fromPoints(double points);

    constexpr int count() const { return twips_; }
    constexpr double inches() const { return double(twips_) / kTwipsPerInch; }
    constexpr double points() const { return double(twips_) / kTwipsPerPoint; }

    constexpr Twips operator-() const { return Twips(-twips_); }
    constexpr Twips& operator+=(Twips o) {
        twips_ += o.twips_;
        return *this;
    }
    constexpr Twips& operator-=(Twips o) {
        twips_ -= o.twips_;
        return *this;
    }
    friend constexpr Twips operator+(Twips a, Twips b) { return Twips(a.twips_ + b.twips_); }
    friend constexpr Twips operator-(Twips a, Twips b) { return Twips(a.twips_ - b.twips_); }
    friend constexpr Twips operator*(Twips a, int n) { return Twips(a.twips_ * n); }
    friend constexpr Twips operator*(int n, Twips a) { return Twips(a.twips_ * n); }
    // Written out rather than defaulted: moc cannot read the standard comparison header.
    friend constexpr bool operator==(Twips a, Twips b) { return a.twips_ == b.twips_; }
    friend constexpr bool operator!=(Twips a, Twips b) { return a.twips_ != b.twips_; }
    friend constexpr bool operator<(Twips a, Twips b) { return a.twips_ < b.twips_; }
    friend constexpr bool operator<=(Twips a, Twips b) { return a.twips_ <= b.twips_; }
    friend constexpr bool operator>(Twips a, Twips b) { return a.twips_ > b.twips_; }
    friend constexpr bool operator>=(Twips a, Twips b) { return a.twips_ >= b.twips_; }

private:
    int twips_ = 0;
};

struct TwipPoint {
    Twips x;
    Twips y;

    QPoint toQPoint() const { return QPoint(x.count(), y.count()); }
    friend constexpr TwipPoint operator+(TwipPoint a, TwipPoint b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr bool operator==(TwipPoint, TwipPoint) = default;
};

struct TwipSize {
    Twips width;
    Twips height;

    QSize toQSize() const { return QSize(width.count(), height.count()); }
    friend constexpr bool operator==(TwipSize, TwipSize) = default;
};

struct TwipRect {
    TwipPoint topLeft;
    TwipSize size;

    constexpr Twips left() const { return topLeft.x; }
    constexpr Twips top() const { return topLeft.y; }
    constexpr Twips width() const { return size.width; }
    constexpr Twips height() const { return size.height; }
    // The first twip past the rectangle (QRect's right() is the last one inside).
    constexpr Twips rightEdge() const { return topLeft.x + size.width; }
    constexpr Twips bottomEdge() const { return topLeft.y + size.height; }
    QRect toQRect() const { return QRect(topLeft.toQPoint(), size.toQSize()); }
    friend constexpr bool operator==(const TwipRect&, const TwipRect&) = default;
};

// The one conversion between twips and a device's pixels. A device that reports no
// resolution (a widget not yet on a screen) is taken at the screen's customary 96 dots
// per inch.
class DeviceResolution {
public:
    static constexpr double kFallbackDpi = 96.0;

    DeviceResolution(double dpiX, double dpiY);
    static DeviceResolution of(const QPaintDevice& device);

    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    // Unrounded, for a painter's scale or for a caller that truncates.
    double pixelsX(double twips) const { return twips * dpiX_ / kTwipsPerInch; }
    double pixelsY(double twips) const { return twips * dpiY_ / kTwipsPerInch; }
    // Rounded to the nearest pixel, halves away from zero.
    int toPixelsX(Twips length) const;
    int toPixelsY(Twips length) const;
    QSize toPixels(TwipSize size) const;
    QPoint toPixels(TwipPoint at) const;
    Twips fromPixelsX(double pixels) const;
    Twips fromPixelsY(double pixels) const;

private:
    double dpiX_;
    double dpiY_;
};
