#pragma once

#include "platform/canvas.h"

#include <memory>
#include <QStringList>

// Shapes batches of lines on a second thread ahead of their use: a label run asks for
// the next sheet's lines while it prints this one, and collects them before printing
// the next. Only glyph numbers and places cross between the threads; the font system's
// objects stay on the thread that made them. A line that needs a fallback face or runs
// right to left is left to be shaped where it is used.
class ShapeAhead {
public:
    ShapeAhead();
    ~ShapeAhead(); // stops the thread; lines not yet shaped are dropped
    ShapeAhead(const ShapeAhead&) = delete;
    ShapeAhead& operator=(const ShapeAhead&) = delete;

    void request(const FontSpec& font, const QStringList& lines);
    // Waits for every line asked for and keeps them for shapedText().
    void collect();

    struct State;

private:
    std::unique_ptr<State> state_;
};
