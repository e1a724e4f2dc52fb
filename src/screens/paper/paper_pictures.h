#pragma once

#include "paper/paper_design.h"

#include <QImage>

class Picture;

// Small drawings of paper for the selector and the editor, on white, at a fraction of
// real size (scale) on a screen of dpi pixels per inch.

// The sheet outline, every card of the grid and every text area, in black. With folds,
// grey fold lines across the longer side (2: at a half, 3: at thirds).
QImage layoutPicture(const Layout& layout, double scale, double dpi, int folds = 0,
                     const Picture* artwork = nullptr);

// A design's sample paper with its picture in its box.
QImage samplePicture(const PaperDesign& design, const Picture& picture, double scale, double dpi);
