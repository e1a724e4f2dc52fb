#include "platform/shaped_text.h"

#include "platform/qt_canvas.h"

#include <QHash>
#include <QTextLayout>
#include <QTextOption>

namespace {

ShapedText shape(const QFont& face, const QString& text) {
    QTextLayout layout(text, face);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // else the glyphs are shaped a second time for the runs
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    if (!line.isValid())
        return shaped;
    shaped.width = line.horizontalAdvance();
    shaped.ascent = line.ascent();
    shaped.runs = layout.glyphRuns();
    return shaped;
}

// Two generations: a line used again is found in either; when the newer one is full the
// older is dropped. Enough for a sheet's lines between their fitting and their drawing.
class ShapedCache {
public:
    ShapedText get(const FontSpec& font, const QString& text) {
        const QString key = faceKey(font) + QChar(0x1f) + text;
        if (auto it = newer_.constFind(key); it != newer_.constEnd())
            return *it;
        auto old = older_.constFind(key);
        const ShapedText shaped = old != older_.constEnd() ? *old : shape(faceOf(font), text);
        if (newer_.size() >= kGeneration) {
            older_ = std::move(newer_);
            newer_.clear();
        }
        newer_.insert(key, shaped);
        return shaped;
    }

private:
    static QString faceKey(const FontSpec& font) {
        return font.name + QChar(0x1f) + QChar(font.bold ? u'b' : u'-') +
               QChar(font.italic ? u'i' : u'-');
    }
    // Made once per face: finding a face in the font system costs more than shaping a line.
    QFont faceOf(const FontSpec& font) {
        const QString key = faceKey(font);
        if (auto it = faces_.constFind(key); it != faces_.constEnd())
            return *it;
        FontSpec sized = font;
        sized.points = Twips(kShapedPixels).points();
        return *faces_.insert(key, QtCanvas::referenceFont(sized));
    }

    static constexpr qsizetype kGeneration = 4096;
    QHash<QString, QFont> faces_;
    QHash<QString, ShapedText> newer_;
    QHash<QString, ShapedText> older_;
};

} // namespace

bool scalesWithSize(const QString& text) {
    return !text.contains(u'\t');
}

ShapedText shapedText(const FontSpec& font, const QString& text) {
    static ShapedCache cache;
    return cache.get(font, text);
}
