#include "lists/text_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>

QString fitReferenceText() {
    return QStringLiteral("Nineteen Hundred and Ninety-eight");
}

namespace {
// Sizes on the 0.2 grid, computed from a step count so that repeated additions do not
// drift away from the grid.
double gridSize(double start, int steps) {
    return std::round((start + steps * kFitStepPoints) * 10.0) / 10.0;
}

// The smallest step in [0, last] at which holds(step) is true, for a test that stays true
// once it is; last when it never is. Starts at a guess and walks, so a good guess costs
// a few measurements instead of hundreds.
int firstStep(const std::function<bool(int)>& holds, int guess, int last) {
    int step = std::clamp(guess, 0, last);
    if (holds(step)) {
        while (step > 0 && holds(step - 1))
            --step;
        return step;
    }
    while (step < last && !holds(step + 1))
        ++step;
    return std::min(step + 1, last);
}

void setSize(Canvas& canvas, FontSpec font, double points) {
    font.points = points;
    canvas.setFont(font);
}
} // namespace

std::optional<double> baseFontSize(Canvas& canvas, FontSpec font, int referenceTwips) {
    if (referenceTwips <= 0)
        return std::nullopt;
    const QString reference = fitReferenceText();
    setSize(canvas, font, kMaxFitPoints);
    const int atMax = canvas.textWidth(reference);
    if (atMax <= 0)
        return std::nullopt;
    if (atMax <= referenceTwips)
        return kMaxFitPoints;
    setSize(canvas, font, kFirstBasePoints);
    const int atFirst = canvas.textWidth(reference);
    const int last = int(std::lround((kMaxFitPoints - kFirstBasePoints) / kFitStepPoints));
    const int guess =
        atFirst > 0
            ? int(std::floor((kFirstBasePoints * referenceTwips / atFirst - kFirstBasePoints) /
                             kFitStepPoints))
            : 0;
    const int step = firstStep(
        [&](int s) {
            setSize(canvas, font, gridSize(kFirstBasePoints, s));
            return canvas.textWidth(reference) > referenceTwips;
        },
        guess, last);
    return gridSize(kFirstBasePoints, step);
}

int widestLineWidth(Canvas& canvas, const QStringList& lines, int* index) {
    int widest = 0;
    if (index)
        *index = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const int w = canvas.textWidth(lines[i]);
        if (index && (*index < 0 || w > widest))
            *index = i;
        widest = std::max(widest, w);
    }
    return widest;
}

double shrinkToWidth(Canvas& canvas, FontSpec font, double startPoints, const QStringList& lines,
                     int limitTwips) {
    const double start = std::clamp(startPoints, kMinFitPoints, kMaxFitPoints);
    setSize(canvas, font, start);
    const int widest = widestLineWidth(canvas, lines);
    if (widest <= 0 || widest < limitTwips)
        return start;
    const int last = int(std::floor((start - kMinFitPoints) / kFitStepPoints + 1e-9));
    const int guess = limitTwips > 0
                          ? int(std::floor((start - start * limitTwips / widest) / kFitStepPoints))
                          : last;
    const int step = firstStep(
        [&](int s) {
            setSize(canvas, font, gridSize(start, -s));
            return widestLineWidth(canvas, lines) < limitTwips;
        },
        guess, last);
    const double points = std::max(kMinFitPoints, gridSize(start, -step));
    setSize(canvas, font, points);
    return points;
}
