#pragma once

#include "platform/canvas.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

// A line of text shaped once in a face and kept: the same lines are measured and drawn
// over and over (a label run measures each address while fitting its sheet and draws it
// after), and shaping is what that costs. A line is shaped at one size, kShapedPixels,
// and scaled to every other: the faces are set unhinted and without kerning, so their
// letters scale exactly.
struct ShapedText {
    QList<QGlyphRun> runs; // at kShapedPixels, the baseline at y = ascent
    double width = 0;      // the advance of the whole line at kShapedPixels
    double ascent = 0;     // of the line as laid out (fallback faces may raise it)
};

// Small enough that the font system keeps each letter's metrics once loaded (it loads
// every letter of larger type again each time).
inline constexpr int kShapedPixels = 200;

// Whether a text scales with its size; a tab does not (tab stops are fixed distances).
bool scalesWithSize(const QString& text);

// The text shaped in the face of the font (its size does not matter), valid until the
// next call. Kept for the few thousand lines used most recently.
const ShapedText& shapedText(const FontSpec& font, const QString& text);

// For shaping elsewhere: the face of a font at the shaping size, a line shaped in it, and
// a line shaped elsewhere kept as if shaped here. ownGlyphs is the face without the
// fallback faces the font system draws missing characters from.
QFont shapingFace(const FontSpec& font);
ShapedText shapeLine(const QFont& face, const QString& text);
void keepShaped(const FontSpec& font, const QString& text, ShapedText shaped);
QRawFont ownGlyphs(const FontSpec& font);
