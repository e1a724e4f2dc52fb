/*
 * Turns a sheet into the texts it should print, then checks a PDF page against them. placedTextsOf
 * draws the sheet onto a RecordingCanvas and keeps each text operation as a PlacedText in twips.
 * expectSheetPrinted groups those texts by word and asks the PDF reader for each word on the page.
 * A word that appears once is checked through expectPrintedAt. Repeated words are paired by
 * sorting both lists into reading order, and their centres are then compared in points.
 */
#include "sheet_expectations.h"

#include "platform/recording_canvas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QHash>

QList<PlacedText> placedTextsOf(const SheetSpec& sheetSpec,
                                const std::vector<const TypesetLayout*>& cards) {
    RecordingCanvas recording;
    drawSheet(recording, sheetSpec, cards);
    QList<PlacedText> out;
    // Only text operations are kept; each op carries its own position, angle, alignment and font.
    for (const RecordingCanvas::Op& op : recording.ofKind(RecordingCanvas::Kind::Text))
        out.push_back(PlacedText{op.text, op.at, op.angle, op.align, op.font});
    return out;
}

void expectSheetPrinted(const PdfText& pdf, int page, const QList<PlacedText>& texts,
                        QPointF origin) {
    QHash<QString, QList<PlacedText>> byText;
    for (const PlacedText& p : texts)
        byText[p.text].push_back(p);
    for (auto it = byText.begin(); it != byText.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QList<PlacedText> want = it.value();
        QList<PdfWord> got = pdf.find(it.key(), page);
        // An ASSERT leaves this whole function, so a count mismatch for one word skips every word
        // not yet visited, and QHash visits words in no fixed order.
        ASSERT_EQ(got.size(), want.size()) << "on page " << page;
        if (want.size() == 1) {
            expectPrintedAt(pdf, page, want[0], origin);
            continue;
        }
        // Several cards carry the same line: pair them in reading order of their centres.
        const auto centreOf = [&](const PlacedText& p) {
            // Twips become points at 20 to the point: a box centred at (1440, 2880) twips after
            // the origin shift lands at (72, 144).
            return expectedTextBox(p).translated(origin).center() / 20.0;
        };
        std::sort(want.begin(), want.end(), [&](const PlacedText& a, const PlacedText& b) {
            const QPointF ca = centreOf(a), cb = centreOf(b);
            return std::make_pair(ca.y(), ca.x()) < std::make_pair(cb.y(), cb.x());
        });
        // Both lists are sorted by row, then across, so the nth expected word meets the nth found
        // word; the pairing holds only while both sets of centres order the same way.
        std::sort(got.begin(), got.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::make_pair(a.box.center().y(), a.box.center().x()) <
                   std::make_pair(b.box.center().y(), b.box.center().x());
        });
        for (int i = 0; i < want.size(); ++i) {
            const QPointF c = centreOf(want[i]);
            // Along the text both ends are exact; across it the reader's ascent may differ
            // by a little, so the centre is checked with the font's height in mind.
            const bool upright = want[i].angle == 0 || want[i].angle == 180;
            // At 0 or 180 degrees the text runs across, so the along offset is in x; at 90 or 270
            // it runs down the page, so it is in y.
            const double along =
                upright ? got[i].box.center().x() - c.x() : got[i].box.center().y() - c.y();
            EXPECT_NEAR(along, 0, kPdfPositionTolerancePoints) << i;
            const double across =
                upright ? got[i].box.center().y() - c.y() : got[i].box.center().x() - c.x();
            // Across the text, 3 points of room absorb a difference in the reader's ascent.
            EXPECT_LT(std::abs(across), 3.0) << i;
        }
    }
}
