// A tent card's two faces: the design's artwork on both, the second turned half a turn
// about the fold so that it reads upright from across the table, and the name on the
// second face as chosen.
#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "platform/text_measure.h"
#include "print/print_job.h"
#include "print_fixtures.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QTemporaryDir>

namespace {
using Kind = RecordingCanvas::Kind;

// Two tent cards on a Letter sheet, each 8.5 x 5.5 inches folded across its middle: the
// first face above the fold (its artwork 3 x 2 inches at 0.5, 0.25), the second below.
Layout tentSheet() {
    Layout layout = gridLayout(8.5, 11, 2, 1, 8.5, 5.5, true);
    layout.artwork_file = QStringLiteral("rose.wmf");
    layout.artwork_left = 0.5f;
    layout.artwork_top = 0.25f;
    layout.artwork_width = 3.0f;
    layout.artwork_height = 2.0f;
    return layout;
}

TypesetLayout nameCard(const Layout& layout) {
    const TextArea& a = layout.areas[0];
    TypesetInput in =
        wording({QStringLiteral("Anna"), QStringLiteral("Table 4")},
                Twips::fromInches(a.area_width).count(), Twips::fromInches(a.area_height).count());
    in.item = 6;
    RecordingCanvas measureOn;
    CanvasTextMeasure measure(measureOn);
    return fitTypeset(in, measure);
}

// A picture that tells its corners apart: red in its top-left quarter, blue elsewhere.
QImage cornerPicture() {
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 30, 20, Qt::red);
    return picture;
}
} // namespace

TEST(TentFaces, TheArtworkIsOnBothFacesTurnedAboutTheFoldAndTheNameAsChosen) {
    const Layout layout = tentSheet();
    const TypesetLayout words = nameCard(layout);
    for (bool both : {true, false}) {
        SCOPED_TRACE(both);
        SheetSpec sheetSpec;
        sheetSpec.layout = layout;
        sheetSpec.item = 6;
        sheetSpec.nameOnBothFaces = both;
        // The artwork's own corner, drawn as a word: where it lands and which way it reads.
        sheetSpec.drawArtwork = [](Canvas& canvas, QPoint at) {
            canvas.drawText(at, QStringLiteral("ART"));
        };
        RecordingCanvas device;
        drawSheet(device, sheetSpec, {&words, &words});
        std::vector<RecordingCanvas::Op> art;
        int names = 0;
        for (const auto& op : device.ofKind(Kind::Text)) {
            if (op.text == QLatin1String("ART"))
                art.push_back(op);
            names += op.text == QLatin1String("Anna");
        }
        ASSERT_EQ(art.size(), 4u) << "both faces of both cards";
        // Card 2 starts 5.5 inches down. The first face's corner at (0.5, 0.25) inches,
        // turned about the card's middle (4.25, 2.75): (8.0, 5.25), reading upside down.
        const struct {
            QPoint at;
            int angle;
        } expected[] = {{{720, 360}, 0},
                        {{11520, 7560}, 180},
                        {{720, 7920 + 360}, 0},
                        {{11520, 7920 + 7560}, 180}};
        for (std::size_t i = 0; i < art.size(); ++i) {
            EXPECT_EQ(art[i].at, expected[i].at) << i;
            EXPECT_EQ(art[i].angle, expected[i].angle) << i;
        }
        EXPECT_EQ(names, both ? 4 : 2);
    }
}

TEST(TentFaces, APrintedTentSheetShowsTheArtworkTurnedOnTheSecondFace) {
    const Layout layout = tentSheet();
    const TypesetLayout words = nameCard(layout);
    QTemporaryDir dir;
    PdfPrinter printer(dir.filePath(QStringLiteral("tents.pdf")));
    PrintJobRequest r;
    r.documentTitle = QStringLiteral("Tents");
    r.sheet.layout = layout;
    r.sheet.item = 6;
    const QImage picture = cornerPicture();
    r.sheet.drawArtwork = [&picture](Canvas& canvas, QPoint at) {
        canvas.drawImage(picture, QRect(at, QSize(4320, 2880)));
    };
    r.shown = &words;
    PrintList list;
    QtTextMeasure measure;
    const PrintJobResult result = runPrintJob(printer, r, list, measure);
    ASSERT_TRUE(result.printed) << result.error.toStdString();

    QString error;
    const QImage page = pdfPageImage(printer.filePath(), 1, 20, &error); // 72 twips a pixel
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    auto colourAt = [&page](double xInches, double yInches) {
        const QColor c = page.pixelColor(int(xInches * 20), int(yInches * 20));
        return c.red() > 200 && c.blue() < 80   ? "red"
               : c.blue() > 200 && c.red() < 80 ? "blue"
                                                : "other";
    };
    // First face: the picture's red quarter at its top left, 0.5..2.0 by 0.25..1.25 inches.
    EXPECT_STREQ(colourAt(1.25, 0.75), "red");
    EXPECT_STREQ(colourAt(2.75, 1.75), "blue");
    // Second face, 5.0..8.0 by 3.25..5.25 inches: turned half a turn, red at its bottom right.
    EXPECT_STREQ(colourAt(7.25, 4.75), "red");
    EXPECT_STREQ(colourAt(5.75, 3.75), "blue");
    // The second card of the sheet the same.
    EXPECT_STREQ(colourAt(1.25, 5.5 + 0.75), "red");
    EXPECT_STREQ(colourAt(7.25, 5.5 + 4.75), "red");
}
