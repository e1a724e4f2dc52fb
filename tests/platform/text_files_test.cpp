/*
 * Checks the plain-text helpers. ItemReader reads quoted texts and whole numbers across commas and
 * line ends, and ItemWriter writes text that ItemReader reads back. LineReader splits on CR, LF or
 * CR LF, and the encoding functions handle Windows-1252. Table tests report the failing input with
 * each expectation.
 */
#include "platform/encoding.h"
#include "platform/text_files.h"

#include <gtest/gtest.h>

TEST(ItemReader, ReadsItemsAcrossCommasAndLineEnds) {
    // The quotes keep the comma inside "a, b", CR LF is crossed like a comma, blanks around -3 are
    // ignored, and "" is an empty text rather than a missing one.
    ItemReader r(QStringLiteral("\"a, b\",12\r\n  -3 , \"\"\n\"last\""));
    EXPECT_EQ(r.nextText(), QStringLiteral("a, b"));
    EXPECT_EQ(r.nextInt(), 12);
    EXPECT_EQ(r.nextInt(), -3);
    EXPECT_EQ(r.nextText(), QString());
    EXPECT_EQ(r.nextText(), QStringLiteral("last"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.nextText().has_value());
}

TEST(ItemReader, RejectsMalformedItems) {
    struct Case {
        const char* text;
        bool wantInt;
    } cases[] = {
        {"\"never closed", false},
        {"\"spans\nlines\"", false},
        {"twelve", true},
        {"1.5", true},
        {"", false},
    };
    // Each case gets a fresh reader, so each malformed item is the first thing read.
    for (const auto& c : cases) {
        ItemReader r(QString::fromUtf8(c.text));
        const bool got = c.wantInt ? r.nextInt().has_value() : r.nextText().has_value();
        EXPECT_FALSE(got) << c.text;
    }
}

TEST(ItemWriter, RoundTripsTextsThatLookLikeSyntax) {
    const QStringList texts = {QStringLiteral("Smith, John"), QStringLiteral("Zoë & José"),
                               QStringLiteral("  padded  "), QString(), QStringLiteral("a\tb")};
    ItemWriter w;
    for (const auto& t : texts)
        w.text(t);
    w.number(qint64(-1)).endLine();
    EXPECT_TRUE(w.result().endsWith(QStringLiteral("\r\n")));
    ItemReader r(w.result());
    for (const auto& t : texts)
        EXPECT_EQ(r.nextText(), t);
    EXPECT_EQ(r.nextInt(), -1);
}

TEST(ItemWriter, DoubleQuoteBecomesSingleQuoteSoTheFileStaysReadable) {
    ItemWriter w;
    w.text(QStringLiteral("the \"Big\" day")).text(QStringLiteral("next")).endLine();
    ItemReader r(w.result());
    // This text does not round-trip: it reads back with single quotes, and the next item is
    // unaffected.
    EXPECT_EQ(r.nextText(), QStringLiteral("the 'Big' day"));
    EXPECT_EQ(r.nextText(), QStringLiteral("next"));
}

TEST(LineReader, AcceptsCrLfAndLfAndKeepsBlanks) {
    LineReader r(QStringLiteral("one  \r\n\r\nthree\nfour\r\n"));
    EXPECT_EQ(r.next(), QStringLiteral("one  "));
    EXPECT_EQ(r.next(), QString());
    EXPECT_EQ(r.next(), QStringLiteral("three"));
    EXPECT_EQ(r.next(), QStringLiteral("four"));
    EXPECT_FALSE(r.next().has_value());
}

TEST(LineReader, EveryFormOfLineEndEndsOneLine) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\n", {QString()}},
        {"a", {QStringLiteral("a")}},
        {"a\rb\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\r\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"a\n\rb\n\n", {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
    };
    for (const auto& c : cases) {
        // A lone CR ends a line, so CR CR LF and LF CR are two line ends around a blank line; a
        // final line end adds no empty line.
        LineReader r(QString::fromLatin1(c.text));
        QStringList got;
        while (const auto line = r.next())
            got.push_back(*line);
        EXPECT_EQ(got, c.lines) << c.text;
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(r.lineNumber(), c.lines.size());
    }
}

TEST(ItemReader, LineNumbersFollowTheItemsRead) {
    ItemReader r(QStringLiteral("1,2\r\n3\n\n4\r\n"));
    // line() names the line the next item comes from. It reaches 2 only after the 2 ending the
    // first line is read, and the blank line, read as a failed item, still moves it on.
    EXPECT_EQ(r.line(), 1);
    r.nextInt();
    EXPECT_EQ(r.line(), 1);
    EXPECT_EQ(r.line(), 1); // asking twice changes nothing
    r.nextInt();
    EXPECT_EQ(r.line(), 2);
    r.nextInt();
    EXPECT_EQ(r.line(), 3);
    EXPECT_EQ(r.nextInt(), std::nullopt); // the blank line is an empty item
    EXPECT_EQ(r.line(), 4);
    EXPECT_EQ(r.nextInt(), 4);
    EXPECT_EQ(r.line(), 5);
}

TEST(CountLine, IgnoresSurroundingBlanks) {
    EXPECT_EQ(parseCountLine(QStringLiteral("  42  ")), 42);
    EXPECT_EQ(parseCountLine(QStringLiteral(" 7\t")), 7);
    EXPECT_FALSE(parseCountLine(QStringLiteral("4 2")).has_value());
    EXPECT_FALSE(parseCountLine(QString()).has_value());
}

TEST(Encoding, Cp1252RoundTripAndFallback) {
    const QString text = QStringLiteral("Zoë – “José” €5");
    const QByteArray bytes = toCp1252(text);
    // Each of these characters has a single Windows-1252 byte, so the byte count equals the
    // character count.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(fromCp1252(bytes), text);
    // Bytes that are not UTF-8 come from the Windows program.
    EXPECT_EQ(decodeTextFile(bytes), text);
    EXPECT_EQ(decodeTextFile(text.toUtf8()), text);
    // A leading UTF-8 byte order mark is dropped, and a character with no Windows-1252 byte
    // becomes a question mark.
    EXPECT_EQ(decodeTextFile(QByteArray("\xEF\xBB\xBFok")), QStringLiteral("ok"));
    EXPECT_EQ(toCp1252(QStringLiteral("漢")), QByteArray("?"));
    EXPECT_FALSE(isCp1252Encodable(QStringLiteral("漢")));
}
