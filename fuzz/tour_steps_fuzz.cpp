// The guided tour's steps on arbitrary bytes, as the installation file and as its source:
// each step accepted is placed inside the window, and the file form keeps every step.
#include "shell/tour_steps.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

namespace {
void place(const TourStep& step) {
    const QSize window(800, 600);
    for (const QRect control : {QRect(10, 10, 80, 24), QRect(700, 560, 90, 30), QRect()}) {
        const BalloonPlacement p = placeBalloon(step.shape, control, step.offset, window);
        const QSize size = balloonGeometry(p.shape).size;
        if (p.topLeft.x() < 0 || p.topLeft.y() < 0 ||
            p.topLeft.x() + size.width() > window.width() ||
            p.topLeft.y() + size.height() > window.height())
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    if (const auto steps = tourStepsFromJson(bytes, &error)) {
        for (const TourStep& s : *steps)
            place(s);
        const auto back = tourStepsFromJson(tourStepsToJson(*steps), &error);
        if (!back || back->size() != steps->size())
            __builtin_trap();
        for (qsizetype i = 0; i < steps->size(); ++i)
            if ((*back)[i].offset != (*steps)[i].offset || (*back)[i].text != (*steps)[i].text)
                __builtin_trap();
    }
    if (const auto source = parseTourSource(QString::fromUtf8(bytes), &error))
        for (const TourStep& s : source->steps)
            place(s);
    return 0;
}
