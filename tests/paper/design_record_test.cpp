/*
 * Checks that design records survive writeDesignRecord and readDesignRecord byte for byte, and how
 * the reader fails. ArtworkBlocks picks whether artwork blocks are written always or by source
 * code, and vendor records carry none. Damaged input must fail with an error that names the field
 * and gives a one-based byte position. Truncated input must never be read past its end.
 */
#include "paper/design_record.h"
#include "platform/binary_io.h"

#include "paper_fixtures.h"

#include <gtest/gtest.h>

namespace {
// Reading goes through a BinaryReader over the bytes. The design is returned even when reading
// fails, with the outcome in *ok.
PaperDesign readBack(const QByteArray& bytes, ArtworkBlocks art, bool* ok,
                     QString* error = nullptr) {
    BinaryReader r(bytes);
    PaperDesign d;
    *ok = readDesignRecord(r, art, d, error);
    return d;
}
} // namespace

TEST(DesignRecord, RoundTripIsByteExactForEveryKindOfRecord) {
    struct Case {
        const char* what;
        PaperDesign design;
        ArtworkBlocks art;
    } cases[] = {
        {"printable", testPrintableDesign(), ArtworkBlocks::ByCode},
        {"vendor", testVendorDesign(), ArtworkBlocks::ByCode},
        {"custom paper", testPrintableDesign(), ArtworkBlocks::Always},
    };
    // The custom paper case differs only in its source code CUS and in always writing artwork.
    cases[2].design.source_code = QStringLiteral("CUS");
    for (const auto& c : cases) {
        const QByteArray bytes = writeDesignRecord(c.design, c.art);
        bool ok = false;
        const PaperDesign back = readBack(bytes, c.art, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(back, c.design) << c.what;
        // Writing the read design again must give the same bytes, so no field may be lost or
        // changed.
        EXPECT_EQ(writeDesignRecord(back, c.art), bytes) << c.what;
    }
}

TEST(DesignRecord, EmptySlotHoldsOnlyItsNameAndTheNextSlotFollows) {
    PaperDesign d = testPrintableDesign();
    // Slot 5 empty, slot 6 a tent: slot 6 must start right after "PNA".
    d.layouts[5] = d.layouts[4];
    d.layouts[4] = Layout{};
    const QByteArray bytes = writeDesignRecord(d, ArtworkBlocks::ByCode);
    // The pattern is slot 5's counted name, five bytes long, so slot 6's counted name must begin
    // at at + 5.
    const QByteArray pna("\x03\x00PNA", 5);
    const qsizetype at = bytes.indexOf(pna);
    ASSERT_GE(at, 0);
    const QByteArray next = QByteArray("\x1e\x00", 2) + "Tent Place Card 3.5 x 2 (6 up)";
    EXPECT_EQ(bytes.mid(at + 5, next.size()), next);
    bool ok = false;
    const PaperDesign back = readBack(bytes, ArtworkBlocks::ByCode, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(back.layout(5).isEmpty());
    EXPECT_EQ(back.layout(6), d.layout(6));
}

TEST(DesignRecord, VendorRecordHasNoArtworkBlockAndReportsNoArtwork) {
    const PaperDesign printable = testPrintableDesign();
    PaperDesign vendor = printable;
    vendor.source_code = QStringLiteral("VEN");
    const QByteArray venBytes = writeDesignRecord(vendor, ArtworkBlocks::ByCode);
    const QByteArray pyoBytes = writeDesignRecord(printable, ArtworkBlocks::ByCode);
    // Five non-empty slots each lose a counted name and four floats.
    qsizetype artBytes = 0;
    for (int n = 1; n <= 6; ++n)
        if (!printable.layout(n).isEmpty())
            artBytes += 2 + printable.layout(n).artwork_file.size() + 16;
    // Each slot's block is a 2-byte count, the name and 16 bytes. The 10-character WED01L.wmf
    // gives 2 + 10 + 16 = 28.
    EXPECT_EQ(pyoBytes.size() - venBytes.size(), artBytes);
    EXPECT_FALSE(venBytes.contains("WED01L.wmf"));

    bool ok = false;
    const PaperDesign back = readBack(venBytes, ArtworkBlocks::ByCode, &ok);
    ASSERT_TRUE(ok);
    // The reader fills vendor slots with the name NO and a zero size in place of the blocks they
    // lack.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(back.layout(n).artwork_file, QStringLiteral("NO")) << n;
        EXPECT_EQ(back.layout(n).artwork_width, 0.0f) << n;
    }
    EXPECT_EQ(back.layout(1).envelope_width, 7.25f) << "the envelope follows the areas";
}

TEST(DesignRecord, EveryTruncationFailsWithoutReadingPastTheEnd) {
    const QByteArray bytes = writeDesignRecord(testPrintableDesign(), ArtworkBlocks::ByCode);
    // Every shorter prefix, from empty up to one byte short, must fail with the end-of-file error.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        bool ok = true;
        QString error;
        readBack(bytes.left(n), ArtworkBlocks::ByCode, &ok, &error);
        EXPECT_FALSE(ok) << n;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Input past end of file"))) << n;
    }
}

TEST(DesignRecord, ValuesNoPaperCanHaveAreRejectedWithTheirPlace) {
    const PaperDesign d = testPrintableDesign();
    const QByteArray good = writeDesignRecord(d, ArtworkBlocks::ByCode);
    // Slot 1's fields follow its name.
    const QByteArray name = d.layout(1).layout_name.toLatin1();
    // Offsets are found from slot 1's name, so the name must not appear earlier in the record.
    // Rows sits 8 bytes after the sheet width, and the area count sits 28 bytes after rows; both
    // are two bytes wide.
    const qsizetype sheetW = good.indexOf(name) + name.size();
    const qsizetype rows = sheetW + 8;
    const qsizetype areaCount = rows + 4 + 24;
    struct Case {
        const char* what;
        qsizetype at;
        QByteArray value;
        const char* field;
    } cases[] = {
        {"negative sheet width", sheetW, QByteArray("\x00\x00\x80\xbf", 4), "sheet width"},
        {"not a number", sheetW, QByteArray("\x00\x00\xc0\x7f", 4), "sheet width"},
        {"absurd sheet width", sheetW, QByteArray("\x00\x00\x7a\x44", 4), "sheet width"},
        {"negative rows", rows, QByteArray("\xff\xff", 2), "rows"},
        {"thousands of rows", rows, QByteArray("\xe8\x03", 2), "rows"},
        {"area count 30000", areaCount, QByteArray("\x30\x75", 2), "area count"},
        {"negative area count", areaCount, QByteArray("\xfe\xff", 2), "area count"},
    };
    for (const auto& c : cases) {
        QByteArray bad = good;
        // Each value replaces as many bytes as it holds, so the record keeps its length and later
        // offsets stay put.
        bad.replace(c.at, c.value.size(), c.value);
        bool ok = true;
        QString error;
        readBack(bad, ArtworkBlocks::ByCode, &ok, &error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.field)))
            << c.what << ": " << error.toStdString();
        // Positions in errors are one-based, hence c.at + 1.
        EXPECT_TRUE(error.contains(QStringLiteral("at byte %1").arg(c.at + 1)))
            << c.what << ": " << error.toStdString();
    }
}

TEST(DesignRecord, ArtworkNamesThatArePathsAreRejected) {
    // These names are written into a record and must be refused on reading, with an error that
    // names the artwork file.
    for (const char* name : {"../qdx.cfg", "sub/art.wmf", "C:\\art.wmf"}) {
        PaperDesign d = testPrintableDesign();
        d.layouts[0].artwork_file = QString::fromLatin1(name);
        bool ok = true;
        QString error;
        readBack(writeDesignRecord(d, ArtworkBlocks::ByCode), ArtworkBlocks::ByCode, &ok, &error);
        EXPECT_FALSE(ok) << name;
        EXPECT_TRUE(error.contains(QStringLiteral("artwork file"))) << name;
    }
}
