// Lines are shaped once and scaled to every size, and a run may have them shaped on a
// second thread: what is measured that way must be what the font system itself measures
// at the size, and what comes from the second thread what would have been shaped here.
#include "platform/qt_canvas.h"
#include "platform/shape_ahead.h"
#include "platform/shaped_text.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace {
FontSpec face(const char* family, bool bold, bool italic) {
    FontSpec f{QString::fromUtf8(family), 12.0};
    f.bold = bold;
    f.italic = italic;
    return f;
}

const FontSpec kFaces[] = {face("EB Garamond 12", false, true), face("Z003", false, true),
                           face("DejaVu Sans", true, false)};

// Ligatures, accents, a name the face lacks (drawn by a fallback face), right to left, a
// tab (tab stops do not scale), nothing at all.
const QStringList kLines{QStringLiteral("Springfield, IL 62704"),
                         QStringLiteral("Mr. and Mrs. Zoë Øberg-Núñez"),
                         QStringLiteral("王小明 and Ana"),
                         QStringLiteral("שרה כהן"),
                         QStringLiteral("Table\t12"),
                         QString()};

bool sameGlyphs(const ShapedText& a, const ShapedText& b) {
    if (a.runs.size() != b.runs.size() || a.width != b.width || a.ascent != b.ascent)
        return false;
    for (qsizetype i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].glyphIndexes() != b.runs[i].glyphIndexes() ||
            a.runs[i].positions() != b.runs[i].positions() ||
            a.runs[i].rawFont().familyName() != b.runs[i].rawFont().familyName())
            return false;
    return true;
}
} // namespace

TEST(ShapedText, WidthsAtEverySizeAreWhatTheFontSystemMeasuresThere) {
    for (FontSpec font : kFaces)
        for (const double points : {6.0, 9.8, 13.3, 24.0, 72.0})
            for (const QString& line : kLines) {
                font.points = points;
                SCOPED_TRACE(QStringLiteral("%1 at %2 pt: %3")
                                 .arg(font.name)
                                 .arg(points)
                                 .arg(line)
                                 .toStdString());
                const double own =
                    QFontMetricsF(QtCanvas::referenceFont(font)).horizontalAdvance(line);
                EXPECT_NEAR(QtCanvas::measureWidth(font, line), own, 1 + own * 0.0005);
            }
}

TEST(ShapedText, ALineMeasuresTheSameAfterThousandsOfOthers) {
    const FontSpec font = kFaces[0];
    const QString line = kLines[1];
    const int first = QtCanvas::measureWidth(font, line);
    for (int i = 0; i < 9000; ++i)
        QtCanvas::measureWidth(font, QStringLiteral("%1 Linden Avenue").arg(i));
    EXPECT_EQ(QtCanvas::measureWidth(font, line), first);
}

TEST(ShapeAhead, LinesShapedAheadAreThoseShapedInPlace) {
    for (const FontSpec& font : kFaces) {
        SCOPED_TRACE(font.name.toStdString());
        QStringList lines = kLines;
        for (int i = 0; i < 50; ++i)
            lines
                << QStringLiteral("Mr. and Mrs. Jean-Luc Okafor%1").arg(i + 1000 * int(font.bold));
        {
            ShapeAhead ahead;
            ahead.request(font, lines.mid(0, 30));
            ahead.request(font, lines.mid(30));
            ahead.collect();
        }
        const QFont shapingAt = shapingFace(font);
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            EXPECT_TRUE(sameGlyphs(shapedText(font, line), shapeLine(shapingAt, line)));
        }
    }
}

TEST(ShapeAhead, DroppedWithWorkWaitingItStopsAndNothingIsLost) {
    const FontSpec font = kFaces[1];
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("%1 Chestnut Row").arg(i);
    {
        ShapeAhead ahead;
        ahead.request(font, lines);
    } // no collect: the worker is stopped mid-way
    EXPECT_TRUE(
        sameGlyphs(shapedText(font, lines.back()), shapeLine(shapingFace(font), lines.back())));
}
