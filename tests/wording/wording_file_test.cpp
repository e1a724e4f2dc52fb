/*
 * Tests the custom wordings file. serializeWordingFile and parseWordingFile must round-trip byte
 * for byte, and damaged text must fail to parse with an error. WordingFile_Load must read a good
 * file, rebuild a missing or damaged one from placeholderWordings, and keep a copy of the damaged
 * one beside it when it can. loadTelling passes what the loader found through Diagnostics_Tell, so
 * tests see the messages a user would. parseOldWordingFile reads the older format.
 */
#include "state/diagnostics_tell.h"
#include "test_support.h"
#include "wording/wording_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {
// Loads as the wording screen does: what the reader found is told to the user.
WordingFileOutcome loadTelling(const QString& path, Ui& ui, WordingFileData& data) {
    // A fresh Diagnostics per load, so a second load tells only what it found itself.
    Diagnostics diagnostics;
    const WordingFileOutcome outcome = WordingFile_Load(path, diagnostics, data);
    Diagnostics_Tell(ui, diagnostics);
    return outcome;
}
} // namespace

namespace {
// Footnotes hold commas, double quotes, and blanks at both ends; the lines include an empty one,
// and item 4 has none. The format must keep all of these apart, and the round trip keeps the
// footnote quotes.
WordingFileData sample() {
    WordingFileData d = placeholderWordings();
    d.items[0].lines = {{"Mr. and Mrs. [BPN]", "B", "1.5"},
                        {"request the pleasure, of your company", "N", "1.0"},
                        {"", "N", "1.0"},
                        {"at [WTM][WTP]", "N", "2.5"}};
    d.items[0].leftFootnote = {"Black Tie, \"please\"", "  R.s.v.p. [RDT]  "};
    d.items[0].rightFootnote = {"Ten o'clock, \"sharp\",", "3"};
    d.items[4].lines.clear();
    d.items[9].rightFootnote = {"\"\"", ","};
    return d;
}
} // namespace

// Each block starts with the item number and the line count, each after a blank. Then each line is
// written as bold, size and text, each quoted: item 0 has 4 lines, the first bold at 1.5.
TEST(WordingFile, RoundTripIsByteExactWithCommasAndQuotesInFootnotes) {
    const WordingFileData d = sample();
    const QString text = serializeWordingFile(d);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral(" 0\r\n 4\r\n\"B\",\"1.5\",\"Mr. and Mrs. [BPN]\"\r\n")))
        << text.left(80).toStdString();
    const WordingFileParse back = parseWordingFile(text);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.data, d);
    EXPECT_EQ(serializeWordingFile(back.data), text);
}

// Forty lines is the most the table holds; a count of 41 fails in DamagedFormsFailTheRead.
TEST(WordingFileLoad, AWordingOfFortyLinesIsSavedAndReadBack) {
    TestApp app;
    const QString path = app.dm->eventFile(QStringLiteral("W"));
    WordingFileData d = placeholderWordings();
    d.items[0].lines.clear();
    for (int i = 1; i <= 40; ++i)
        d.items[0].lines.push_back({QStringLiteral("line %1").arg(i), "N", "1.0"});
    ASSERT_TRUE(WordingFile_Save(path, d));
    WordingFileData back;
    EXPECT_EQ(loadTelling(path, app.ui, back), WordingFileOutcome::Read);
    EXPECT_EQ(back, d);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
}

// The text is written between double quotes; a double quote inside it comes back as a single
// quote, and the comma stays part of the text.
TEST(WordingFile, ADoubleQuoteInAWordingLineIsStoredAsASingleQuote) {
    WordingFileData d = placeholderWordings();
    d.items[2].lines = {{"The \"Old\" Mill, Hall", "N", "1.0"}};
    const WordingFileParse back = parseWordingFile(serializeWordingFile(d));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.data.items[2].lines[0].text, QStringLiteral("The 'Old' Mill, Hall"));
}

// Blocks are placed by the number written before them, not by their position. The first " 0"
// becomes " 1", and the second block's " 1" is found with its count and first line and turned into
// " 0". Item 1 then holds the invitation text, and item 0 the announcement.
TEST(WordingFile, BlocksAreStoredUnderTheirOwnNumbers) {
    WordingFileData d = placeholderWordings();
    QString text = serializeWordingFile(d);
    // Swap the numbers of the first two blocks: each keeps its text under its number.
    text.replace(0, 4, QStringLiteral(" 1\r\n"));
    const qsizetype second =
        text.indexOf(QStringLiteral("\r\n 1\r\n 1\r\n\"N\",\"1.0\",\"Custom Ann"));
    ASSERT_GT(second, 0);
    text.replace(second, 6, QStringLiteral("\r\n 0\r\n"));
    const WordingFileParse back = parseWordingFile(text);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.data.items[1].lines[0].text, QStringLiteral("Custom Invitation Wording"));
    EXPECT_EQ(back.data.items[0].lines[0].text, QStringLiteral("Custom Announcement Wording"));
}

// good is a valid file; each case breaks it in one way, from item number 12 to a count of
// 2147483648, one past the largest int.
TEST(WordingFile, DamagedFormsFailTheRead) {
    const QString good = serializeWordingFile(placeholderWordings());
    struct Case {
        const char* what;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"item number outside 0 to 9", QString(good).replace(0, 2, QStringLiteral("12"))},
        {"negative count", QStringLiteral(" 0\r\n-1\r\n")},
        {"more lines than the table holds", QStringLiteral(" 0\r\n 41\r\n")},
        {"a count that is not a number", QStringLiteral(" 0\r\nabc\r\n")},
        {"ends inside the footnotes", good.left(good.size() - 5)},
        {"a wording line that is not three items", QStringLiteral(" 0\r\n 1\r\n\"N\",\"1.0\"\r\n")},
        {"a huge count", QStringLiteral(" 0\r\n 2147483648\r\n")},
    };
    for (const Case& c : cases) {
        const WordingFileParse r = parseWordingFile(c.text);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
}

// Every item gets one placeholder line and no footnotes, and the rebuilt file is written at once.
// No damaged copy appears, since there was no file to keep.
TEST(WordingFileLoad, MissingFileIsRebuiltWithPlaceholdersAndTheMessage) {
    TestApp app;
    const QString path = app.dm->eventFile(QStringLiteral("W"));
    WordingFileData data;
    EXPECT_EQ(loadTelling(path, app.ui, data), WordingFileOutcome::Rebuilt);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("YOUR CUSTOM WORDINGS FILE IS MISSING"));
    EXPECT_EQ(app.ui.messages[0].text,
              QStringLiteral("The file containing your custom wordings is missing.\r\n"
                             "This file will be rebuilt and will be empty.\r\n"
                             "You will have to retype any custom wordings\r\n"
                             "that you may have created."));
    EXPECT_EQ(app.ui.messages[0].icon, MsgIcon::Exclamation);
    for (int item = 0; item < kWordingItemCount; ++item) {
        ASSERT_EQ(data.items[std::size_t(item)].lines.size(), 1) << item;
        EXPECT_TRUE(data.items[std::size_t(item)].leftFootnote.isEmpty());
    }
    EXPECT_EQ(data.items[7].lines[0], (WordingLine{"Thank You", "N", "2.5"}));
    EXPECT_EQ(data.items[6].lines[0].text, QStringLiteral("Custom Place Card Wording"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
}

TEST(WordingFileLoad, DamagedFileIsKeptBesideBeforeTheRebuild) {
    TestApp app;
    const QString path = app.dm->eventFile(QStringLiteral("W"));
    // The count says 2 lines but only one follows, so the read fails. The bytes must reach
    // W01.000.damaged unchanged, and the message must name that copy.
    const QByteArray damaged = " 0\r\n 2\r\n\"N\",\"1.0\",\"Our own wording\"\r\n";
    app.write(QStringLiteral("data/W01.000"), damaged);
    WordingFileData data;
    EXPECT_EQ(loadTelling(path, app.ui, data), WordingFileOutcome::Rebuilt);
    EXPECT_EQ(app.read(QStringLiteral("data/W01.000.damaged")), damaged);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("W01.000.damaged")))
        << app.ui.messages[0].text.toStdString();
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("damaged")));
    EXPECT_EQ(data.items[7].lines[0], (WordingLine{"Thank You", "N", "2.5"}));
    // The rebuilt file reads back without a further message.
    app.ui.clear();
    EXPECT_EQ(loadTelling(path, app.ui, data), WordingFileOutcome::Read);
    EXPECT_TRUE(app.ui.messages.empty());
}

// In the old format, each item is its number followed by three counted lists: wording lines, then
// left footnotes, then a third list that is empty here. Quotes and commas stay plain text, and
// every line gets "N" and "1.0". Cut to 30 characters, the text is too short and the read returns
// nothing.
TEST(OldWordingFile, ReadsThreeCountedListsPerItem) {
    QString text;
    for (int item = 0; item < kWordingItemCount; ++item)
        text += QStringLiteral("%1\r\n2\r\nLine \"one\", A\r\nLine two\r\n1\r\nBlack Tie\r\n0\r\n")
                    .arg(item);
    const auto d = parseOldWordingFile(text);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->items[3].lines,
              (WordingLines{{"Line \"one\", A", "N", "1.0"}, {"Line two", "N", "1.0"}}));
    EXPECT_EQ(d->items[9].leftFootnote, QStringList{"Black Tie"});
    EXPECT_FALSE(parseOldWordingFile(text.left(30)).has_value());
}

TEST(WordingFileLoad, DamagedFileThatCannotBeKeptIsLeftAsItIs) {
    TestApp app;
    const QString path = app.dm->eventFile(QStringLiteral("W"));
    // Larger than the disk allows, so no copy of it can be made; the placeholders
    // that would replace it are small enough to be written.
    const QByteArray damaged = " 0\r\n 2\r\n\"N\",\"1.0\",\"" + QByteArray(4000, 'w') + "\"\r\n";
    app.write(QStringLiteral("data/W01.000"), damaged);
    WordingFileData data;
    WordingFileOutcome outcome = WordingFileOutcome::Read;
    {
        // The limit holds only inside this block, so it has ended before the file is read back
        // below.
        FileSizeLimit limit(3000);
        outcome = loadTelling(path, app.ui, data);
    }
    // The load reports failure instead of a rebuild, and the damaged file stays byte for byte with
    // no copy beside it.
    EXPECT_EQ(outcome, WordingFileOutcome::Failed);
    EXPECT_EQ(app.read(QStringLiteral("data/W01.000")), damaged);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".damaged")));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("YOUR CUSTOM WORDINGS FILE IS DAMAGED"));
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("left as it is")));
    EXPECT_EQ(data, placeholderWordings()) << "the placeholders stand in for this visit";
}
