/*
 * Lays out a two-line respond card with a footnote and artwork, draws it once as printed and once
 * as a preview, and compares the two drawings operation by operation. The preview must draw
 * exactly two more operations first: white paper and a red frame.
 */
#include "platform/recording_canvas.h"
#include "platform/text_measure.h"
#include "screens/wording/typeset_preview.h"
#include "typeset/typeset_engine.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>

TEST(TypesetPreview, ThePreviewIsPaperAndFrameUnderTheWordingAsItPrints) {
    // The area is 4320 by 2880 twips, which is 3 by 2 inches.
    TypesetInput in =
        wording({QStringLiteral("Kindly reply"), QStringLiteral("___ will attend")}, 4320, 2880);
    in.item = kRespondCardItem;
    in.respondFootnote = 1;
    in.artworkAt = QPoint(-360, -720);
    in.drawArtwork = [](Canvas& canvas, QPoint at) {
        canvas.drawLine(at, at + QPoint(100, 0), PenSpec{});
    };
    RecordingCanvas measure;
    CanvasTextMeasure measuring(measure);
    const TypesetLayout layout = fitTypeset(in, measuring);
    ASSERT_FALSE(layout.failed());

    RecordingCanvas printed;
    drawTypesetWording(printed, in, layout);
    RecordingCanvas preview;
    drawTypesetPreview(preview, in, layout);

    // The two extra operations are first. The frame is inset 180 twips on each side: 4320 − 360 =
    // 3960 wide and 2880 − 360 = 2520 high.
    ASSERT_EQ(preview.ops.size(), 2 + printed.ops.size());
    EXPECT_EQ(preview.ops[0].rect, QRect(0, 0, 4320, 2880));
    EXPECT_EQ(preview.ops[0].fill, QColor(Qt::white));
    EXPECT_EQ(preview.ops[1].rect, QRect(180, 180, 3960, 2520));
    EXPECT_EQ(preview.ops[1].pen->color, QColor(255, 0, 0));
    EXPECT_FALSE(preview.ops[1].fill.has_value());
    // After the two extra operations, each preview operation must match the printed one at the
    // same position in kind, position and text.
    for (std::size_t i = 0; i < printed.ops.size(); ++i) {
        EXPECT_EQ(preview.ops[2 + i].kind, printed.ops[i].kind);
        EXPECT_EQ(preview.ops[2 + i].at, printed.ops[i].at);
        EXPECT_EQ(preview.ops[2 + i].text, printed.ops[i].text);
    }
    // With respondFootnote set to 1, the last thing printed is this footnote text.
    EXPECT_EQ(printed.ops.back().text, QStringLiteral("Please specify with a number"));
}
