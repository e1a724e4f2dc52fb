/*
 * Checks the ensemble config, a 13-line comma separated text with CRLF line ends.
 * parseEnsembleConfig reads it, serializeEnsembleConfig writes it, and ReadEnsembleConfig and
 * WriteEnsembleConfig load and save it as data/C01.000 through a TestApp. When the file is missing
 * or unreadable, the reader keeps it as .damaged, copies the master 581204.C01 over it and reads
 * again, telling the user through messages. A missing master ends the program, a damaged master
 * gives up after one retry, and a damaged file too large to keep is left alone.
 */
#include "paper/ensemble_config.h"

#include "state/paper/paper_store.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
const char* const kGoodFile = "\"Golden Rings\",\"Classic Wedding\"\r\n"
                              "119,0,0,3\r\n"
                              "1,2,3,3,4,4,5,3,4,4,2\r\n"
                              "\"Times New Roman\",0,-1,8421504\r\n"
                              "7\r\n"
                              "0,1,2,0,1,2,0,1\r\n"
                              "0\r\n"
                              "1,0\r\n"
                              "4\r\n"
                              "0,2\r\n"
                              "4,1,1,2,1,1,1,3,1,1\r\n"
                              "-1,2\r\n"
                              "0,-1\r\n";

// Returns the text through the CRLF that ends the given line, so cutAfterLine(text, 4) keeps
// exactly four whole lines.
QByteArray cutAfterLine(const QByteArray& text, int lines) {
    qsizetype at = 0;
    for (int i = 0; i < lines; ++i)
        at = text.indexOf("\r\n", at) + 2;
    return text.left(at);
}
} // namespace

TEST(EnsembleConfig, ReadsEveryLineIntoItsField) {
    QString error;
    const auto c = parseEnsembleConfig(QString::fromLatin1(kGoodFile), &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->design_name, QStringLiteral("Golden Rings"));
    EXPECT_EQ(c->source_name, QStringLiteral("Classic Wedding"));
    EXPECT_EQ(c->design_position, 119);
    EXPECT_EQ(c->label_stock, 3);
    EXPECT_EQ(c->item_layout, (std::array<int, 11>{1, 2, 3, 3, 4, 4, 5, 3, 4, 4, 2}));
    EXPECT_EQ(c->font_name, QStringLiteral("Times New Roman"));
    EXPECT_FALSE(c->font_bold);
    EXPECT_TRUE(c->font_italic);
    EXPECT_EQ(c->font_color, 8421504);
    EXPECT_EQ(c->reserved5, QStringLiteral("7"));
    EXPECT_EQ(c->address_style, (std::array<int, 8>{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(c->respond_footnote, 1);
    EXPECT_EQ(c->addin_wording, 2);
    EXPECT_EQ(c->item_wording[0], 4) << "line 11 repeats line 9";
    EXPECT_EQ(c->item_wording[7], 3);
    EXPECT_EQ(c->footnote_choice0, (std::array<int, 2>{-1, 2}));
    EXPECT_EQ(c->footnote_choice1, (std::array<int, 2>{0, -1}));
}

TEST(EnsembleConfig, ReservedPlacesMayHoldAnythingAndAreWrittenBackAsZero) {
    QByteArray text = kGoodFile;
    text.replace("\r\n0\r\n1,0\r\n", "\r\n\"left by an old version\",9\r\n1,77\r\n");
    const auto c = parseEnsembleConfig(QString::fromLatin1(text));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->respond_footnote, 1);
    const QStringList lines = serializeEnsembleConfig(*c).split(QStringLiteral("\r\n"));
    // Each of the 13 lines ends in CRLF, so splitting leaves an empty 14th part.
    ASSERT_EQ(lines.size(), 14) << "13 lines, each ended";
    EXPECT_EQ(lines[4], QStringLiteral("7")) << "line 5 is carried";
    EXPECT_EQ(lines[6], QStringLiteral("0"));
    EXPECT_EQ(lines[7], QStringLiteral("1,0"));
    EXPECT_EQ(lines[13], QString());
    // Parsing the written text must give back the same config.
    EXPECT_EQ(parseEnsembleConfig(serializeEnsembleConfig(*c)), c);
}

TEST(EnsembleConfig, ValuesOutOfTheirRangeMakeTheFileUnreadable) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"layout number 9", "1,2,3,3,4,4,5,3,4,4,2", "1,2,3,3,4,4,5,3,4,9,2"},
        {"program option 4", "1,2,3,3,4,4,5,3,4,4,2", "1,2,3,3,4,4,5,3,4,4,4"},
        {"negative layout", "1,2,3,3,4,4,5,3,4,4,2", "-1,2,3,3,4,4,5,3,4,4,2"},
        {"position beyond 32 bits", "119,0,0,3", "4294967296,0,0,3"},
        {"index beyond 16 bits", "119,0,0,3", "119,40000,0,3"},
        {"address style 3", "0,1,2,0,1,2,0,1", "0,1,2,0,1,3,0,1"},
        {"a text for a number", "0,2\r\n", "0,\"two\"\r\n"},
        {"a value missing", "-1,2\r\n", "-1\r\n"},
    };
    for (const auto& c : cases) {
        QByteArray text = kGoodFile;
        text.replace(c.from, c.to);
        // QByteArray::replace changes every match. This assert catches a case whose pattern is not
        // found, which would leave the good file unchanged.
        ASSERT_NE(text, QByteArray(kGoodFile)) << c.what;
        QString error;
        EXPECT_FALSE(parseEnsembleConfig(QString::fromLatin1(text), &error)) << c.what;
        // Errors begin by naming the line where a value failed.
        EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << c.what;
    }
}

TEST(EnsembleConfig, FileCutAfterLineFourIsRestoredAndReadAgain) {
    TestApp app;
    const QString cFile = QStringLiteral("data/C01.000");
    // Four whole lines cannot be parsed, so the reader must restore the file.
    app.write(cFile, cutAfterLine(kGoodFile, 4));
    app.dm->config.EventTypeNumber = 1;
    ASSERT_TRUE(ReadEnsembleConfig(*app.dm));

    ASSERT_EQ(app.ui.messages.size(), 2u);
    const auto& first = app.ui.messages[0];
    EXPECT_TRUE(first.text.startsWith(
        QStringLiteral("This data file is missing or corrupted. We will attempt to restore it!")));
    EXPECT_TRUE(first.text.contains(app.path(cFile) + QStringLiteral(".damaged")))
        << "the message names the kept file";
    EXPECT_EQ(first.title, QStringLiteral("Missing C.000"));
    EXPECT_EQ(first.icon, MsgIcon::Exclamation);
    EXPECT_EQ(
        app.ui.messages[1].text,
        QStringLiteral("File has been restored! You will have to reselect your paper stock."));
    EXPECT_EQ(app.ui.messages[1].title, QStringLiteral("Critical Backup File Found"));

    // The cut bytes are kept unchanged in the .damaged copy, and the config file now equals the
    // master.
    EXPECT_EQ(app.read(cFile + QStringLiteral(".damaged")), cutAfterLine(kGoodFile, 4));
    EXPECT_EQ(app.read(cFile), app.read(QStringLiteral("581204.C01")));
    // Read completely from the restored file: the master's values, not the cut file's.
    EXPECT_EQ(app.dm->ensemble.design_name, QStringLiteral("Fine Rule"));
    EXPECT_EQ(app.dm->ensemble.label_stock, 0);
    EXPECT_EQ(app.dm->ensemble.footnote_choice1, (std::array<int, 2>{-1, -1}));
    EXPECT_FALSE(app.ui.terminated());
}

TEST(EnsembleConfig, MissingFileIsRestoredWithoutKeepingAnything) {
    TestApp app;
    ASSERT_TRUE(ReadEnsembleConfig(*app.dm));
    ASSERT_EQ(app.ui.messages.size(), 2u);
    EXPECT_EQ(
        app.ui.messages[0].text,
        QStringLiteral("This data file is missing or corrupted. We will attempt to restore it!"));
    // There was nothing to keep, so no .damaged file appears and the first message carries no
    // path.
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/C01.000.damaged"))));
}

TEST(EnsembleConfig, MissingMasterCopyEndsTheApplication) {
    TestApp app;
    // With the master gone and the file unreadable, there is nothing to restore from, so the
    // program is told to end.
    QFile::remove(app.path(QStringLiteral("581204.C01")));
    app.write(QStringLiteral("data/C01.000"), "garbage");
    EXPECT_FALSE(ReadEnsembleConfig(*app.dm));
    EXPECT_TRUE(app.ui.terminated());
    ASSERT_EQ(app.ui.messages.size(), 2u);
    EXPECT_EQ(app.ui.messages[1].text,
              QStringLiteral("Program will terminate! Reinstall Software Required!"));
    EXPECT_EQ(app.ui.messages[1].title, QStringLiteral("Critical Backup File (C01.000) NOT FOUND"));
    EXPECT_EQ(app.ui.messages[1].icon, MsgIcon::Exclamation);
}

TEST(EnsembleConfig, DamagedMasterCopyEndsInOneMessageAndNoPaper) {
    TestApp app;
    app.write(QStringLiteral("581204.C01"), "\"cut\"\r\n");
    EXPECT_FALSE(ReadEnsembleConfig(*app.dm));
    EXPECT_FALSE(app.ui.terminated());
    // The restored file fails again, so reading stops after the second attempt and leaves the
    // config at its default.
    ASSERT_EQ(app.ui.messages.size(), 3u) << "one restore, one retry, no loop";
    EXPECT_EQ(app.ui.messages[2].title, QStringLiteral("Critical Backup File (C01.000) DAMAGED"));
    EXPECT_EQ(app.dm->ensemble, EnsembleConfig{});
}

TEST(EnsembleConfig, WrittenFileReadsBackAndEndsLinesWithCrLf) {
    TestApp app;
    app.dm->ensemble = *parseEnsembleConfig(QString::fromLatin1(kGoodFile));
    ASSERT_TRUE(WriteEnsembleConfig(*app.dm));
    const QByteArray bytes = app.read(QStringLiteral("data/C01.000"));
    // Equal counts of CRLF and of line feeds mean no line ends in a bare line feed.
    EXPECT_EQ(bytes.count("\r\n"), 13);
    EXPECT_EQ(bytes.count('\n'), 13);
    const EnsembleConfig before = app.dm->ensemble;
    app.dm->ensemble = EnsembleConfig{};
    ASSERT_TRUE(ReadEnsembleConfig(*app.dm));
    EXPECT_EQ(app.dm->ensemble, before);
    // A good file is read without any message.
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(EnsembleConfig, EveryTruncationOfTheFileIsUnreadable) {
    const QByteArray good = kGoodFile;
    // The last line's end is the only byte the file can lose and still be complete.
    for (qsizetype n = 0; n + 2 < good.size(); ++n)
        EXPECT_FALSE(parseEnsembleConfig(QString::fromLatin1(good.left(n)))) << n;
    EXPECT_TRUE(parseEnsembleConfig(QString::fromLatin1(good.left(good.size() - 2))));
}

TEST(EnsembleConfig, DamagedFileThatCannotBeKeptIsNotRestoredOver) {
    TestApp app;
    const QString cFile = QStringLiteral("data/C01.000");
    // Too large to be copied under the limit; the master copy is small enough to be.
    const QByteArray damaged = cutAfterLine(kGoodFile, 4) + QByteArray(4000, ' ');
    app.write(cFile, damaged);
    ASSERT_LT(app.read(QStringLiteral("581204.C01")).size(), 3000);
    bool read = true;
    {
        // The limit holds only inside this block. 3000 bytes is above the master's size and below
        // the damaged file's, so the master could be copied but the damaged file could not be
        // kept.
        FileSizeLimit limit(3000);
        read = ReadEnsembleConfig(*app.dm);
    }
    EXPECT_FALSE(read);
    // Without a kept copy the reader does not restore over the file, so its bytes stay as they
    // were.
    EXPECT_EQ(app.read(cFile), damaged);
    EXPECT_FALSE(QFile::exists(app.path(cFile + QStringLiteral(".damaged"))));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("has been left as it is")));
    EXPECT_EQ(app.dm->ensemble.item_layout[0], 0) << "no paper selection";
    EXPECT_FALSE(app.ui.terminated());
}
