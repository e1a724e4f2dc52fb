/*
 * Tests the drawing back ends. QtCanvas draws into QImages at several resolutions, and its output
 * is measured by scanning pixels, so twip measurements must match the ink whatever the dpi.
 * RecordingCanvas and FakePrinter are checked for their fixed measures, recorded pages and driver
 * quirks.
 */
#include "platform/fake_printer.h"
#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {
// The inked horizontal extent of an image, in pixels.
std::pair<int, int> inkedColumns(const QImage& img) {
    // The range starts empty, left at the width and right at -1, so an image with no ink returns
    // right < left.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

QImage drawAt(double dpi, const FontSpec& font, const QString& text) {
    // The image is 6 by 1 inches at the given dpi, and the point (720, 360) twips is half an inch
    // in and a quarter inch down.
    const int w = int(6.0 * dpi), h = int(1.0 * dpi);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtCanvas canvas(&p, dpi, dpi);
    canvas.setFont(font);
    canvas.drawText(QPoint(720, 360), text, 0, TextAlign::Left);
    return img;
}
} // namespace

TEST(QtCanvas, TextMeasuresTheSameWhateverTheDeviceResolution) {
    const FontSpec font{QStringLiteral("Arial"), 18.0, false, false, Qt::black};
    const QString text = QStringLiteral("Together with their families");
    const int measured = QtCanvas::measureWidth(font, text);
    ASSERT_GT(measured, 1440); // about 3.6 inches at 18 points
    for (double dpi : {96.0, 300.0}) {
        const auto [left, right] = inkedColumns(drawAt(dpi, font, text));
        ASSERT_GE(right, left);
        // Ink columns convert to twips by 1440 / dpi: one pixel is 15 twips at 96 dpi and 4.8 at
        // 300 dpi.
        const double inkedTwips = (right - left + 1) * 1440.0 / dpi;
        // Side bearings make the ink a little narrower than the advance.
        EXPECT_NEAR(inkedTwips, measured, measured * 0.03) << "at " << dpi << " dpi";
        // The ink's left edge in twips must sit within 60 twips of the drawn point's x of 720.
        EXPECT_NEAR(left * 1440.0 / dpi, 720, 60) << "text starts at its point";
    }
}

TEST(QtCanvas, BoldIsWiderAndSizeScalesLinearly) {
    FontSpec font{QStringLiteral("Times New Roman"), 12.0, false, false, Qt::black};
    const QString text = QStringLiteral("the fourth of June");
    const int regular = QtCanvas::measureWidth(font, text);
    font.bold = true;
    EXPECT_GT(QtCanvas::measureWidth(font, text), regular);
    font.bold = false;
    font.points = 24.0;
    // Twice the point size must give twice the width, within 2 twips of rounding.
    EXPECT_NEAR(QtCanvas::measureWidth(font, text), 2 * regular, 2);
}

TEST(QtCanvas, SaysWhetherTheLetteringFontItselfDrawsEveryCharacter) {
    const FontSpec serif; // Times New Roman, a metric-compatible face
    const struct {
        QString text;
        bool drawn;
    } cases[] = {
        {QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m-\u0141ukasz"), true},
        {QStringLiteral("Anna\tBerg\n"), true}, // spaces and line ends are not glyphs
        {QStringLiteral("\u674e \u4e2d"), false},
        {QStringLiteral("Party \U0001F389"), false},
    };
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(&painter, 96, 96);
    canvas.setFont(serif);
    QtTextMeasure measure;
    // The static check, the canvas with its current font and QtTextMeasure must all give the same
    // answer for each text.
    for (const auto& c : cases) {
        EXPECT_EQ(QtCanvas::fontHasGlyphs(serif, c.text), c.drawn) << c.text.toStdString();
        EXPECT_EQ(canvas.hasGlyphs(c.text), c.drawn) << c.text.toStdString();
        EXPECT_EQ(measure.hasGlyphs(serif, c.text), c.drawn) << c.text.toStdString();
    }
}

TEST(QtCanvas, ADottedHairlineShowsItsGapsOnAPrintersFinePixels) {
    // The top edge of a dotted rectangle drawn at 600 dpi: its gaps must be wide enough
    // to see on paper (a hundredth of an inch), not one pixel.
    QImage page(1200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QtCanvas canvas(&painter, 600, 600);
        canvas.drawRect(QRect(144, 144, 2016, 144), PenSpec{Qt::black, 0, LineStyle::Dot},
                        std::nullopt);
    }
    const int y = 60; // 144 twips at 600 dpi
    int widestGap = 0, gap = 0, inked = 0;
    // Scans pixel columns 70 to 999; a column counts as inked if any of the seven rows around y is
    // darker than gray 160, and gap is the run of uninked columns ending there.
    for (int x = 70; x < 1000; ++x) {
        bool ink = false;
        for (int dy = -3; dy <= 3; ++dy)
            ink = ink || qGray(page.pixel(x, y + dy)) < 160;
        inked += ink;
        gap = ink ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_GT(inked, 100) << "the line is drawn";
    // Six pixels at 600 dpi is one hundredth of an inch.
    EXPECT_GE(widestGap, 6) << "gaps of at least a hundredth of an inch";
}

TEST(RecordingCanvas, MeasuresByItsFixedRuleAndRecordsPages) {
    RecordingCanvas c;
    c.setFont(FontSpec{QStringLiteral("Arial"), 12.0});
    // Four characters at 12 points measure 480 twips, 120 each.
    EXPECT_EQ(c.textWidth(QStringLiteral("abcd")), 480);
    EXPECT_EQ(c.textHeight(), 276);
    c.drawText(QPoint(10, 20), QStringLiteral("one"), 90, TextAlign::Center);
    c.newPage();
    c.drawRect(QRect(0, 0, 100, 50), PenSpec{Qt::black, 0, LineStyle::Dash}, std::nullopt);
    // The page break is an op too, so there are three. Pages count from 0, so the rectangle after
    // the break is on page 1.
    ASSERT_EQ(c.ops.size(), 3u);
    EXPECT_EQ(c.ops[0].angle, 90);
    EXPECT_EQ(c.ops[2].page, 1);
    EXPECT_EQ(c.pageCount(), 2);
    EXPECT_EQ(c.texts(), QStringList{QStringLiteral("one")});
}

TEST(FakePrinter, DriverBehaviours) {
    FakePrinter::Behaviour b;
    b.refusesLetter = true;
    b.keepsLandscape = true;
    FakePrinter p(b);
    // This driver turns the Letter request into A4 and keeps Landscape when Portrait is asked for.
    p.setPaperSize(PaperCode::Letter);
    p.setOrientation(PageOrientation::Portrait);
    EXPECT_EQ(p.paperSize(), PaperCode::A4);
    EXPECT_EQ(p.orientation(), PageOrientation::Landscape);

    FakePrinter normal;
    // 150 pixels at 600 dpi is 360 twips, a quarter inch.
    EXPECT_EQ(normal.physicalOffsetX(), 150);
    EXPECT_EQ(normal.dpiX(), 600);
    // Letter less the 150-pixel (360-twip) margins on both sides.
    EXPECT_EQ(normal.pageWidthTwips(), 12240 - 720);
    ASSERT_TRUE(normal.beginDocument(QStringLiteral("Invitations")));
    normal.canvas()->drawText(QPoint(0, 0), QStringLiteral("x"), 0, TextAlign::Left);
    normal.newPage();
    EXPECT_TRUE(normal.endDocument());
    // The newPage after the text makes a second page even though nothing is drawn on it.
    EXPECT_EQ(normal.recording.pageCount(), 2);

    FakePrinter::Behaviour none;
    none.installed = false;
    FakePrinter absent(none);
    EXPECT_FALSE(absent.available());
    EXPECT_FALSE(absent.beginDocument(QStringLiteral("x")));
}
