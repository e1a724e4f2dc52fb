/*
 * Checks the text cards file. parseCardsFile reads two comma-separated layout records into layouts
 * 7 and 8 of a PaperDesign, and serializeCardsFile writes them back. ReadCardsFile loads cards.dat
 * through the app's data model and reports any failure in one message. A record is a name line
 * with sheet size, rows and columns, then a line starting with the card width and ending with the
 * vertical shift, then an area count and area lines. The tests pin that only one area is kept and
 * that a failure keeps the records already read.
 */
#include "paper/cards_file.h"

#include "state/paper/paper_store.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// The place card says it has two areas; only the first is read, and the pew card's
// record starts right after it.
const char* const kTwoAreas = "\"Place Card\",8.5,11,5,2\r\n"
                              "3.5,2,.25,.125,.25,.3125\r\n"
                              "2\r\n"
                              "1,\"Wording\",\"Center\",\"Middle\",.25,.25,3,1.5\r\n"
                              "\"Pew Card\",8.5,11,4,2\r\n"
                              "4.25,2.75,0,0,0,0\r\n"
                              "1\r\n"
                              "1,\"Wording\",\"C\",\"C\",.375,.375,3.5,2\r\n";
} // namespace

TEST(CardsFile, OneAreaPerLayoutWhateverTheCountSays) {
    PaperDesign d;
    QString error;
    ASSERT_TRUE(parseCardsFile(QString::fromLatin1(kTwoAreas), d, &error)) << error.toStdString();
    // The first record fills layout 7 and the second fills layout 8.
    const Layout& place = d.layout(7);
    const Layout& pew = d.layout(8);
    EXPECT_EQ(place.layout_name, QStringLiteral("Place Card"));
    ASSERT_EQ(place.area_count(), 1);
    EXPECT_EQ(place.areas[0].align_h, QStringLiteral("C")) << "only the first character";
    // Middle is cut to M in the same way as Center.
    EXPECT_EQ(place.areas[0].align_v, QStringLiteral("M"));
    EXPECT_EQ(place.areas[0].area_height, 1.5f);
    EXPECT_EQ(place.rows, 5);
    EXPECT_EQ(place.shift_y, 0.3125f);
    EXPECT_EQ(pew.layout_name, QStringLiteral("Pew Card"));
    EXPECT_EQ(pew.card_width, 4.25f);
    ASSERT_EQ(pew.area_count(), 1);
    EXPECT_EQ(pew.areas[0].area_width, 3.5f);
    // Fields with no column in the file come out as artwork_file NO and envelope_width 0.
    EXPECT_EQ(place.artwork_file, QStringLiteral("NO"));
    EXPECT_EQ(pew.envelope_width, 0.0f);
}

TEST(CardsFile, WrittenFileReadsBack) {
    PaperDesign d;
    ASSERT_TRUE(parseCardsFile(QString::fromLatin1(kTwoAreas), d, nullptr));
    PaperDesign back;
    // Parsing the serialized layouts 7 and 8 must give layouts equal to the originals under
    // operator==.
    ASSERT_TRUE(parseCardsFile(serializeCardsFile(d.layout(7), d.layout(8)), back, nullptr));
    EXPECT_EQ(back.layout(7), d.layout(7));
    EXPECT_EQ(back.layout(8), d.layout(8));
}

TEST(CardsFile, DamagedFileIsToldAndKeepsWhatWasRead) {
    struct Case {
        const char* what;
        QByteArray text;
        bool placeRead;
        const char* reason;
    } cases[] = {
        {"cut in the pew card", QByteArray(kTwoAreas).left(QByteArray(kTwoAreas).indexOf("4.25")),
         true, "Input past end of file"},
        {"a text for rows", QByteArray(kTwoAreas).replace("8.5,11,5,2", "8.5,11,five,2"), false,
         "rows"},
        {"negative card width", QByteArray(kTwoAreas).replace("3.5,2,.25", "-3.5,2,.25"), false,
         "card width"},
        {"ten thousand columns", QByteArray(kTwoAreas).replace("8.5,11,4,2", "8.5,11,4,10000"),
         true, "columns"},
    };
    // Each case writes a damaged cards.dat into a fresh app. placeRead says whether the place
    // card, which comes first, must still be in layout 7 after the failure. A cut or oversized
    // value in the pew card leaves it there; a bad value in the place card does not.
    for (const auto& c : cases) {
        TestApp app;
        app.write(QStringLiteral("cards.dat"), c.text);
        EXPECT_FALSE(ReadCardsFile(*app.dm)) << c.what;
        ASSERT_EQ(app.ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("FILE cards.dat MISSING OR CORRUPTED"));
        EXPECT_TRUE(app.ui.messages[0].text.endsWith(QStringLiteral(" Reading Card File")));
        // The message text names the field or condition that failed, such as rows, card width or
        // columns.
        EXPECT_TRUE(app.ui.messages[0].text.contains(QString::fromLatin1(c.reason)))
            << c.what << ": " << app.ui.messages[0].text.toStdString();
        EXPECT_EQ(app.dm->paper.layout(7).area_count() == 1, c.placeRead) << c.what;
        // Whatever failed, layout 8 must never keep more than 100 columns, so the rejected 10000
        // is not left behind.
        EXPECT_LE(app.dm->paper.layout(8).columns, 100) << c.what;
    }
}

TEST(CardsFile, MissingFileIsTold) {
    TestApp app;
    QFile::remove(app.path(QStringLiteral("cards.dat")));
    EXPECT_FALSE(ReadCardsFile(*app.dm));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    // A missing file gives only File not found, followed by the same suffix.
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("File not found Reading Card File"));
}
