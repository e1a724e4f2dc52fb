#include "platform/shaped_text.h"

#include "platform/qt_canvas.h"

#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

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

// The lines of each face (by name and style; a run uses one face or a few), in two
// generations: a line used again is found in either; when the newer one is full the older
// is dropped. Enough for a sheet's lines between their fitting and their drawing.
class ShapedCache {
public:
    const ShapedText& get(const FontSpec& font, const QString& text) {
        Lines& lines = linesOf(font);
        if (auto it = lines.newer.constFind(text); it != lines.newer.constEnd())
            return *it;
        auto old = lines.older.constFind(text);
        ShapedText shaped = old != lines.older.constEnd() ? *old : shape(lines.face, text);
        if (lines.newer.size() >= kGeneration) {
            lines.older = std::move(lines.newer);
            lines.newer.clear();
        }
        return *lines.newer.insert(text, std::move(shaped));
    }

private:
    struct Lines {
        FontSpec font;
        QFont face; // at the shaping size, made once: finding it costs more than a line
        QHash<QString, ShapedText> newer;
        QHash<QString, ShapedText> older;
    };

    Lines& linesOf(const FontSpec& font) {
        for (Lines& l : faces_)
            if (l.font.bold == font.bold && l.font.italic == font.italic &&
                l.font.name == font.name)
                return l;
        FontSpec sized = font;
        sized.points = Twips(kShapedPixels).points();
        return faces_.emplace_back(Lines{sized, QtCanvas::referenceFont(sized), {}, {}});
    }

    static constexpr qsizetype kGeneration = 4096;
    std::vector<Lines> faces_;
};

} // namespace

bool scalesWithSize(const QString& text) {
    return !text.contains(u'\t');
}

const ShapedText& shapedText(const FontSpec& font, const QString& text) {
    static ShapedCache cache;
    return cache.get(font, text);
}
