/*
 * Tests the picture archive format and its readers. An archive holds a product number, an entry
 * count, and a directory of 16-byte space-padded names, each followed by a position counted from
 * 1. At each position is a 32-bit length and then the picture bytes. copyArchivePicture and
 * ExtractArchivePicture look up a name in that directory. Extraction writes to a temporary file
 * chosen by kind and reports through the UI. It ends the application only when the product number
 * is wrong, while a damaged archive or a missing name is reported and writes no output.
 */
#include "test_support.h"

#include "platform/binary_io.h"
#include "state/paper/image_store.h"
#include "typeset/picture_archive.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// Each byte steps by 7 from the seed, wrapping within char. A run can therefore be rebuilt from
// its first byte alone, as the extraction check does.
QByteArray bytesOf(int n, char seed) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i * 7);
    return b;
}

// Three pictures of lengths that are not whole 256-byte blocks, and one that is.
std::vector<ArchivePicture> samplePictures() {
    // Lengths 700 and 513 spill past a 256-byte block, 1 is a single byte, and 256 fills exactly
    // one block.
    return {{QStringLiteral("WED01P"), bytesOf(700, 1)},
            {QStringLiteral("WED01L"), bytesOf(256, 2)},
            {QStringLiteral("REM03P"), bytesOf(1, 3)},
            {QStringLiteral("CEL02L"), bytesOf(513, 4)}};
}

struct ArchiveApp : TestApp {
    ArchiveApp() {
        // Each ArchiveApp writes the sample archive under its standard name in its own folder.
        write(QString::fromLatin1(kPictureArchiveName), writePictureArchive(samplePictures()));
    }
    QString archive() const { return path(QString::fromLatin1(kPictureArchiveName)); }
};
} // namespace

// The lookup drops one leading "PYO" and everything from the first dot, then needs an exact,
// case-sensitive match. "PYOPYO…" keeps one "PYO", "XPYO…" has no prefix to drop, and "WED01" only
// begins a stored name, so all three miss.
TEST(PictureArchive, TheLookupIgnoresPrefixAndExtensionButNotCase) {
    const struct {
        const char* asked;
        const char* entry; // nullptr: not in the archive
    } cases[] = {
        {"WED01P.wmf", "WED01P"},      {"PYOWED01P.wmf", "WED01P"}, {"WED01P", "WED01P"},
        {"PYOWED01P", "WED01P"},       {"WED01L.WMF", "WED01L"},    {"REM03P.x.y", "REM03P"},
        {"wed01p.wmf", nullptr},       {"XPYOWED01P", nullptr},     {"WED01", nullptr},
        {"PYOPYOWED01P.wmf", nullptr},
    };
    ArchiveApp app;
    const auto pictures = samplePictures();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString target = app.path(QStringLiteral("out.bin"));
        // The target is cleared first, so a NotFound case cannot pass on a file left by an earlier
        // case.
        QFile::remove(target);
        const ArchiveCopy copy =
            copyArchivePicture(app.archive(), QString::fromLatin1(c.asked), target);
        if (!c.entry) {
            EXPECT_EQ(copy.status, ArchiveCopy::Status::NotFound);
            EXPECT_FALSE(QFile::exists(target));
            continue;
        }
        ASSERT_EQ(copy.status, ArchiveCopy::Status::Copied) << copy.error.toStdString();
        const auto it =
            std::find_if(pictures.begin(), pictures.end(),
                         [&](const ArchivePicture& p) { return p.name == QLatin1String(c.entry); });
        // The copied bytes must equal the stored picture exactly, with nothing added or cut.
        EXPECT_EQ(app.read(QStringLiteral("out.bin")), it->data);
    }
}

TEST(PictureArchive, ExtractionWritesExactlyTheStoredLengthToTheKindsFile) {
    ArchiveApp app;
    // Leftovers of a longer earlier picture must not survive past the new end.
    app.write(QStringLiteral("~temp.wmf"), QByteArray(5000, 'x'));
    const struct {
        const char* name;
        int kind;
        const char* file;
        int length;
    } cases[] = {
        {"PYOWED01P.wmf", 1, "~temp.wmf", 700},
        {"WED01L.bmp", 2, "~temp.bmp", 256},
        {"REM03P.jpg", 3, "~temp.jpg", 1},
        {"CEL02L.wmf", 1, "~temp.wmf", 513},
    };
    // The kind number picks the output file: 1 gives ~temp.wmf, 2 gives ~temp.bmp and 3 gives
    // ~temp.jpg. CEL02L is written over the 700-byte WED01P output and the 5000-byte leftover, so
    // its 513-byte length proves the file is cut to the new end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            ExtractArchivePicture(*app.dm, QString::fromLatin1(c.name), c.kind, app.dir.path()));
        const QByteArray got = app.read(QString::fromLatin1(c.file));
        EXPECT_EQ(got.size(), c.length);
        // Byte 0 of a run equals its seed, so bytesOf with that seed rebuilds the whole expected
        // run.
        EXPECT_EQ(got, bytesOf(c.length, got.isEmpty() ? 0 : got[0]));
    }
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(PictureArchive, AMissingNameIsReportedAndNeverServesAnotherPicture) {
    ArchiveApp app;
    ASSERT_TRUE(ExtractArchivePicture(*app.dm, QStringLiteral("WED01P.wmf"), 1, app.dir.path()));
    // This failed call also leaves no ~temp.wmf, although the successful call before it had
    // written one.
    EXPECT_FALSE(ExtractArchivePicture(*app.dm, QStringLiteral("NOSUCH.wmf"), 1, app.dir.path()));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    // The title names the archive's full path after "LOADING THUMBNAIL: ".
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("LOADING THUMBNAIL: ") + app.archive());
    EXPECT_TRUE(app.ui.messages[0].text.contains(QLatin1String("NOSUCH")));
    // Neither the last entry nor the earlier extraction stands in for it.
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("~temp.wmf"))));
    EXPECT_FALSE(app.ui.terminated());
}

TEST(PictureArchive, AnArchiveOfAnotherProductEndsTheApplication) {
    TestApp app;
    QByteArray bytes = writePictureArchive(samplePictures());
    BinaryWriter other;
    other.i32(123456);
    // Overwrites the leading 32-bit product number with 123456. The message then shows the number
    // found next to the expected one.
    bytes.replace(0, 4, other.result());
    app.write(QString::fromLatin1(kPictureArchiveName), bytes);
    EXPECT_FALSE(ExtractArchivePicture(*app.dm, QStringLiteral("WED01P.wmf"), 1, app.dir.path()));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("Invalid File >  123456 net  581204"));
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("Program Termination"));
    EXPECT_TRUE(app.ui.terminated());
}

TEST(PictureArchive, ADamagedArchiveIsReportedWithoutReadingPastItsEnd) {
    const QByteArray good = writePictureArchive(samplePictures());
    auto patched = [&](int at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    auto u32 = [](quint32 v) { return BinaryWriter().u32(v).result(); };
    auto i16 = [](qint16 v) { return BinaryWriter().i16(v).result(); };
    // The first entry's position lies at bytes 22..25, its data length at that position.
    const int firstData = 4 + 2 + 4 * 20;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"product number cut off", good.left(3)},
        {"entry count cut off", good.left(5)},
        {"directory longer than the file", patched(4, i16(30000))},
        {"negative entry count", patched(4, i16(-1))},
        {"directory position beyond the file", patched(22, u32(quint32(good.size()) + 100))},
        {"directory position 0", patched(22, u32(0))},
        {"huge directory position", patched(22, u32(0xFFFFFFFFu))},
        {"data length past the end", patched(firstData, u32(quint32(good.size())))},
        {"huge data length", patched(firstData, u32(0xFFFFFFF0u))},
        {"cut inside the first picture", good.left(firstData + 100)},
    };
    // Each damaged variant gives exactly one non-fatal message under the archive title and leaves
    // no output file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.write(QString::fromLatin1(kPictureArchiveName), c.bytes);
        EXPECT_FALSE(
            ExtractArchivePicture(*app.dm, QStringLiteral("WED01P.wmf"), 1, app.dir.path()));
        ASSERT_EQ(app.ui.messages.size(), 1u);
        EXPECT_TRUE(app.ui.messages[0].title.startsWith(QLatin1String("LOADING THUMBNAIL: ")));
        EXPECT_FALSE(app.ui.terminated());
        EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("~temp.wmf"))));
    }
}

TEST(PictureArchive, AMissingArchiveIsReported) {
    TestApp app;
    // With no archive file at all, the message is "File not found".
    EXPECT_FALSE(ExtractArchivePicture(*app.dm, QStringLiteral("WED01P.wmf"), 1, app.dir.path()));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("File not found"));
}

TEST(PictureArchive, TheWriterPadsNamesAndCountsPositionsFromOne) {
    // The two-letter name is padded with spaces to 16 characters. The data then begins at offset
    // 26, written as its length 3 followed by "xyz".
    const QByteArray b = writePictureArchive({{QStringLiteral("AB"), QByteArray("xyz")}});
    BinaryReader r(b);
    EXPECT_EQ(r.i32(), 581204);
    EXPECT_EQ(r.i16(), 1);
    EXPECT_EQ(r.fixedText(16), QStringLiteral("AB              "));
    const auto pos = r.u32();
    ASSERT_TRUE(pos);
    EXPECT_EQ(*pos, 27u); // 4 + 2 + 20 bytes before it, counted from 1
    EXPECT_EQ(b.mid(int(*pos) - 1), BinaryWriter().u32(3).bytes("xyz").result());
}
