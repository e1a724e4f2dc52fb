/*
 * Checks that libraries written by writeLibrary read back through parseLibrary for each type code
 * and item, and that a type without add-ins or footnotes reads a count of -1. It also checks that
 * cut or corrupted bytes end in Damaged or BadProduct with no more entries than the bytes hold.
 * Finally it checks that loadLibrary shows exactly one message with a set text, title and icon,
 * and terminates or not. The helpers build one fixed two-section library and patch 32-bit fields
 * at byte offsets worked out from the layout that sectionPosition walks.
 */
#include "platform/binary_io.h"
#include "platform/scripted_ui.h"
#include "state/wording/library_load.h"
#include "wording/wording_library.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Type 01 fills items 0 and 6 and sets both add-in and footnote flags; type 04 fills only item 7
// and leaves both flags unset, which the -1 test relies on.
QVector<LibrarySection> sections() {
    LibrarySection wedding;
    wedding.typeCode = QStringLiteral("01");
    wedding.itemTitles[0] = QStringLiteral("Invitations");
    wedding.items[0] = {{"Formal", {"Mr. and Mrs. [BPN]", "request"}},
                        {"Simple", {"Together with their families"}}};
    wedding.items[6] = {{"Guest", {"[GRN]"}}};
    wedding.hasAddIns = true;
    wedding.addIns = {{"Reception", {"Reception immediately following"}},
                      {"Dinner", {"Dinner and dancing", "[RL0]"}}};
    wedding.hasFootnotes = true;
    wedding.footnotes = {{"Black Tie", {"Black Tie"}}};
    LibrarySection sympathy;
    sympathy.typeCode = QStringLiteral("04");
    sympathy.items[7] = {{"Thanks", {"The family of [HNR]", "thanks you"}}};
    return {wedding, sympathy};
}

QByteArray build(LibraryKind kind) {
    return writeLibrary(kind, sections());
}

// The position of the type's section, as the directory holds it.
qint32 sectionPosition(const QByteArray& bytes, int index) {
    BinaryReader r(bytes);
    r.i32();
    r.countedText();
    r.countedText();
    r.i16();
    // After the leading 32-bit value, two counted texts and a 16-bit value come the directory
    // entries, taken as 6 bytes each with the 32-bit position after their first 2 bytes: index 0
    // skips 2 bytes, index 1 skips 8.
    r.skip(index * 6 + 2);
    return *r.i32();
}

// Writes v low byte first, so 0x7FFFFFF0 becomes F0 FF FF 7F; the four bytes from at must already
// exist in bytes.
void putI32(QByteArray& bytes, qint64 at, qint32 v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}
} // namespace

TEST(WordingLibrary, WrittenSectionsReadBackPerTypeAndItem) {
    const LibraryRead inv =
        parseLibrary(LibraryKind::Wordings, build(LibraryKind::Wordings), "01", 0);
    ASSERT_EQ(inv.status, LibraryRead::Status::Ok) << inv.error.toStdString();
    EXPECT_EQ(inv.count, 2);
    EXPECT_EQ(inv.entries, sections()[0].items[0]);
    const LibraryRead place =
        parseLibrary(LibraryKind::Wordings, build(LibraryKind::Wordings), "01", 6);
    EXPECT_EQ(place.entries, sections()[0].items[6]);
    const LibraryRead thanks =
        parseLibrary(LibraryKind::Wordings, build(LibraryKind::Wordings), "04", 7);
    EXPECT_EQ(thanks.entries, sections()[1].items[7]);
    const LibraryRead none =
        parseLibrary(LibraryKind::Wordings, build(LibraryKind::Wordings), "04", 0);
    // Type 04 has no wordings for item 0, an empty item that reads Ok with count 0 rather than as
    // an error.
    EXPECT_EQ(none.status, LibraryRead::Status::Ok);
    EXPECT_EQ(none.count, 0);

    const LibraryRead addIns = parseLibrary(LibraryKind::AddIns, build(LibraryKind::AddIns), "01");
    EXPECT_EQ(addIns.entries, sections()[0].addIns);
    const LibraryRead feet =
        parseLibrary(LibraryKind::Footnotes, build(LibraryKind::Footnotes), "01");
    EXPECT_EQ(feet.entries, sections()[0].footnotes);
}

TEST(WordingLibrary, ATypeWithoutAddInsOrFootnotesReadsMinusOne) {
    for (LibraryKind kind : {LibraryKind::AddIns, LibraryKind::Footnotes}) {
        const LibraryRead r = parseLibrary(kind, build(kind), "04");
        EXPECT_EQ(r.status, LibraryRead::Status::Ok);
        // Type 04 leaves hasAddIns and hasFootnotes unset and reads -1, unlike the 0 that an empty
        // item gives.
        EXPECT_EQ(r.count, -1);
        EXPECT_TRUE(r.entries.isEmpty());
    }
}

TEST(WordingLibrary, BadFilesNeverReadOutsideTheBytes) {
    const QByteArray good = build(LibraryKind::Wordings);
    const qint32 section = sectionPosition(good, 0);
    QByteArray farSection = good;
    // The offset adds the 4-byte leading value, counted texts of 2+23 and 2+8 bytes, the 2-byte
    // value and 2 bytes into the first directory entry, so it hits the field sectionPosition(good,
    // 0) reads; 0x7FFFFFF0 points far past the end.
    putI32(farSection, 4 + 2 + 23 + 2 + 8 + 2 + 2, 0x7FFFFFF0);
    QByteArray zeroSection = good;
    putI32(zeroSection, 4 + 2 + 23 + 2 + 8 + 2 + 2, 0);
    QByteArray farItem = good;
    // The item table follows the 16-bit value and the counted type code.
    putI32(farItem, section - 1 + 2 + 4, -5);
    // Reads item 0's position from the unpatched bytes; stored positions are one-based, hence the
    // -1 before adding field sizes.
    BinaryReader r(good);
    r.seek(section - 1 + 2 + 4);
    const qint32 item0 = *r.i32();
    // Item 0's block: its counted title "Invitations", the count, then the wordings.
    const qint64 countAt = item0 - 1 + 2 + 11;
    // Writing FF then 7F makes the 16-bit count 0x7FFF, 32767 wordings, far more than the bytes
    // behind it can hold.
    QByteArray hugeCount = good;
    hugeCount[countAt] = char(0xFF);
    hugeCount[countAt + 1] = char(0x7F);
    // The first wording: "Formal", 2 lines of 18 and 7 characters.
    const QByteArray inSecond = good.left(countAt + 2 + 8 + 2 + 20 + 9 + 5);
    // inSecond keeps the count and the whole first wording (counted title 2+6, a 2-byte line
    // count, lines of 2+18 and 2+7 bytes) plus 5 bytes cutting into the second's counted title
    // "Simple", so exactly one entry is expected.
    struct Case {
        const char* what;
        QByteArray bytes;
        LibraryRead::Status status;
        int entries;
        bool atLeast = false; // entries read from what lies behind the item are fine
    } cases[] = {
        {"empty", QByteArray(), LibraryRead::Status::Damaged, 0},
        {"garbage", QByteArray(300, '\xA5'), LibraryRead::Status::BadProduct, 0},
        {"truncated in the header", good.left(10), LibraryRead::Status::Damaged, 0},
        {"truncated in the directory", good.left(40), LibraryRead::Status::Damaged, 0},
        {"truncated in the second wording", inSecond, LibraryRead::Status::Damaged, 1},
        {"section beyond the file", farSection, LibraryRead::Status::Damaged, 0},
        {"section at position 0", zeroSection, LibraryRead::Status::Damaged, 0},
        {"item position negative", farItem, LibraryRead::Status::Damaged, 0},
        {"count of 32767 wordings", hugeCount, LibraryRead::Status::Damaged, 2, true},
    };
    // The patched copies detach on write under Qt's implicit sharing, so good itself still yields
    // the same section position.
    ASSERT_EQ(sectionPosition(good, 0), section);
    for (const Case& c : cases) {
        const LibraryRead r = parseLibrary(LibraryKind::Wordings, c.bytes, "01", 0);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.atLeast) {
            EXPECT_GE(r.entries.size(), c.entries) << c.what;
        } else {
            EXPECT_EQ(r.entries.size(), c.entries) << c.what;
        }
        // Damaged results must explain themselves in error; BadProduct for the garbage bytes is
        // not held to that.
        if (c.status == LibraryRead::Status::Damaged) {
            EXPECT_FALSE(r.error.isEmpty()) << c.what;
        }
    }
}

TEST(WordingLibraryLoad, MessagesAndEndingsOfTheProgram) {
    QTemporaryDir dir;
    // The expected messages name 581204.ea and 581204.ef for the add-in and footnote kinds
    // although path ends in .ew.
    const QString path = dir.filePath(QStringLiteral("581204.ew"));
    const auto write = [&path](const QByteArray& b) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(b);
    };
    QByteArray wrongProduct = build(LibraryKind::Wordings);
    // Replaces the leading 32-bit value, which the expected text echoes between spaces.
    putI32(wrongProduct, 0, 12345);
    struct Case {
        const char* what;
        LibraryKind kind;
        std::optional<QByteArray> bytes;
        const char* type;
        const char* text;
        const char* title;
        MsgIcon icon;
        bool terminated;
    } cases[] = {
        {"wrong product number", LibraryKind::Wordings, wrongProduct, "01",
         " 12345 INVALID WORDING FILE... ", "PROGRAM TERMINATION", MsgIcon::Critical, true},
        {"type without a section", LibraryKind::Wordings, build(LibraryKind::Wordings), "07",
         "WORDING FAILURE in 581204.ew", "CALL TECHNICAL SUPPORT", MsgIcon::Critical, true},
        {"add-ins: type without a section", LibraryKind::AddIns, build(LibraryKind::AddIns), "07",
         "ADD-IN FAILURE in 581204.ea", "CALL TECHNICAL SUPPORT", MsgIcon::Critical, true},
        {"footnotes: type without a section", LibraryKind::Footnotes, build(LibraryKind::Footnotes),
         "07", "FOOTNOTE FAILURE in 581204.ef", "CALL TECHNICAL SUPPORT", MsgIcon::Critical, true},
        {"missing file", LibraryKind::Wordings, std::nullopt, "01",
         "File not found reading wording file! You may need to re-install!",
         "MISSING OR CORRUPTED FILE > w01.dat", MsgIcon::Exclamation, false},
        {"truncated add-ins", LibraryKind::AddIns, build(LibraryKind::AddIns).left(70), "01",
         "Input past end of file reading reception wording file!",
         "MISSING OR CORRUPTED FILE > wr01.dat", MsgIcon::Exclamation, false},
    };
    for (const Case& c : cases) {
        QFile::remove(path);
        if (c.bytes)
            write(*c.bytes);
        ScriptedUi ui;
        const LibraryLoad load = loadLibrary(c.kind, path, QString::fromLatin1(c.type), 0, ui);
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0].text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(ui.messages[0].title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(ui.messages[0].icon, c.icon) << c.what;
        // Type 07 has no section, so those cases are Critical and terminate, while a missing or
        // truncated file only warns with Exclamation; the returned flag must agree with what the
        // UI recorded.
        EXPECT_EQ(load.terminated, c.terminated) << c.what;
        EXPECT_EQ(ui.terminated(), c.terminated) << c.what;
    }
}
