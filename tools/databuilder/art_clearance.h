#pragma once

#include "paper/paper_design.h"

#include <optional>
#include <QRectF>
#include <QString>

class Picture;

#include <QVector>

// Ink of a layout's art found in one part of a text area's margin frame.
struct InkSpot {
    QString part; // the frame's part, in words: "top left", "top", "middle", "foot right" ...
    QRectF ink;   // inches on the card: the bounding box of the ink in that part
};

struct InkInFrame {
    QRectF frame;           // inches on the card: the margin frame
    QVector<InkSpot> spots; // by part, top left first
};

// Draws the art into the layout's artwork box as the program prints it and looks for
// ink inside the area's margin frame, the frame line included. Nothing when it is clear.
std::optional<InkInFrame> inkInMarginFrame(const Picture& art, const Layout& layout,
                                           const TextArea& area);
