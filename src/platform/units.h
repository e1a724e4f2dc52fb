#pragma once

#include <cmath>

// Drawing is in twips (1440 per inch, 20 per point); paper is measured in inches.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

class Inches {
public:
    explicit constexpr Inches(double v) : value_(v) {}
    constexpr double value() const { return value_; }
    int twips() const { return int(std::lround(value_ * kTwipsPerInch)); }

private:
    double value_;
};

class Points {
public:
    explicit constexpr Points(double v) : value_(v) {}
    constexpr double value() const { return value_; }
    int twips() const { return int(std::lround(value_ * kTwipsPerPoint)); }

private:
    double value_;
};

inline double twipsToInches(int twips) {
    return double(twips) / kTwipsPerInch;
}
// Device pixels for a twip distance at a resolution in dots per inch.
inline double twipsToPixels(double twips, double dpi) {
    return twips * dpi / kTwipsPerInch;
}
inline double pixelsToTwips(double pixels, double dpi) {
    return pixels * kTwipsPerInch / dpi;
}
