/*
 * Tests three text formats: the program file, the handover file and the example sources. A program
 * holds cover settings and pages of headings with items. The tests build programs in code,
 * serialize them with CRLF line ends, change single lines through withLine, and parse the result
 * back. A parse result reports damage with a problem text and a 1-based line while keeping what it
 * read before that point. Handover text is checked for a round trip of large pages and for refusal
 * of malformed input. Example sources must name the line of each mistake, and the built examples
 * file must offer a wedding program.
 */
#include "program/program_examples.h"
#include "program/program_file.h"
#include "qstring_print.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// Includes an empty page title, an empty heading and an empty item; the line indexes in the damage
// cases refer to this program's serialized lines.
Program sampleProgram() {
    Program p;
    p.coverTitle = 7;
    p.withNames = true;
    p.nameForm = 2;
    p.withDate = true;
    p.dateForm = 1;
    p.withLocation = true;
    ProgramPage& one = p.page(1);
    one.autoCenter = true;
    one.autospaceHeadings = true;
    one.autospaceSubheads = false;
    one.autospaceItems = false;
    one.fontSize = 9.4;
    one.title = QStringLiteral("Order of Service");
    one.headings = {
        {QStringLiteral("Prelude"), false, {QStringLiteral("Air"), QStringLiteral("Trio")}},
        {QStringLiteral("The Bridesmaids"), true, {}},
        {QString(), false, {QString(), QStringLiteral("after an empty item")}}};
    p.page(2).title = QString(); // an empty title keeps its line
    p.page(2).headings = {{QStringLiteral("Best Man"), false, {QStringLiteral("James")}}};
    return p;
}

// A file as the editor writes it, with one line replaced.
QString withLine(int index, const QString& replacement) {
    // Splitting on CRLF matches how serializeProgram ends its lines, as the next test checks;
    // index must be within the line count.
    QStringList lines = serializeProgram(sampleProgram()).split(QStringLiteral("\r\n"));
    lines[index] = replacement;
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

TEST(ProgramFile, RoundTripsEveryFieldAndStartsTheSpacingAgain) {
    Program p = sampleProgram();
    p.page(1).spacingFactor = 0.65;
    const ProgramReadResult read = parseProgram(serializeProgram(p));
    ASSERT_FALSE(read.damaged) << read.problem.toStdString();
    // A spacing factor set before writing comes back as 1.0, so the expectation is reset to 1.0
    // before comparing whole programs.
    p.page(1).spacingFactor = 1.0;
    EXPECT_EQ(read.program, p);
}

TEST(ProgramFile, NumbersAreWrittenSingleSpacedAndReadWithAnySpacing) {
    const QString text = serializeProgram(sampleProgram());
    // The start of the file: cover title 7, names "1 2", date "1 1", a line "1", page one's four
    // switches "1 1 0 0" from autoCenter and the three autospace flags, then "9.4 1".
    EXPECT_TRUE(text.startsWith(QStringLiteral("7\r\n1 2\r\n1 1\r\n1\r\n1 1 0 0\r\n9.4 1\r\n")))
        << text.toStdString();
    // Blanks, tabs, commas and LF-only line ends, as other programs write them.
    QString loose = text;
    loose.replace(QStringLiteral("\r\n1 2\r\n"), QStringLiteral("\n  1 ,\t 2  \n"));
    loose.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const ProgramReadResult read = parseProgram(loose);
    ASSERT_FALSE(read.damaged) << read.problem.toStdString();
    EXPECT_EQ(read.program, sampleProgram());
}

TEST(ProgramFile, ValuesOutsideTheirTablesAreDamage) {
    // Line indexes of the sample: 0 title, 1 names, 2 date, 4 page 1 switches, 7 count,
    // 9 first heading's sub head and item count.
    const struct {
        int line;
        const char* value;
        const char* problem;
    } cases[] = {
        {0, "31", "cover title"},
        {0, "-1", "cover title"},
        {1, "1 3", "name form"},
        {2, "1 2", "date form"},
        {4, "1 2 0 0", "Autospace Headings"},
        {7, "101", "number of headings"},
        {7, "-2", "number of headings"},
        {9, "0 16", "number of items"},
        {9, "2 1", "sub head"},
        {9, "0 x", "number of items"},
        {5, "abc 1", "font size"},
    };
    for (const auto& c : cases) {
        const ProgramReadResult read = parseProgram(withLine(c.line, QString::fromLatin1(c.value)));
        EXPECT_TRUE(read.damaged) << c.value;
        EXPECT_TRUE(read.problem.contains(QLatin1String(c.problem))) << read.problem.toStdString();
        EXPECT_EQ(read.line, c.line + 1) << c.value;
    }
}

TEST(ProgramFile, KeepsWhatWasReadBeforeTheDamage) {
    // An item count of 99 on the first heading's line damages the file before that heading is
    // kept, so page 1 has no headings while the cover title and page title read earlier remain.
    const ProgramReadResult read = parseProgram(withLine(9, QStringLiteral("0 99")));
    ASSERT_TRUE(read.damaged);
    EXPECT_EQ(read.program.coverTitle, 7);
    EXPECT_EQ(read.program.page(1).title, QStringLiteral("Order of Service"));
    ASSERT_EQ(read.program.page(1).headings.size(), 0u);
    // A file that ends early: the heading read so far stays.
    QStringList lines = serializeProgram(sampleProgram()).split(QStringLiteral("\r\n"));
    // The first 11 lines end just after the item "Air", so the file stops inside the first
    // heading, which is kept with its single item.
    const ProgramReadResult cut = parseProgram(lines.mid(0, 11).join(QStringLiteral("\r\n")));
    ASSERT_TRUE(cut.damaged);
    ASSERT_EQ(cut.program.page(1).headings.size(), 1u);
    EXPECT_EQ(cut.program.page(1).headings[0].items, QStringList{QStringLiteral("Air")});
}

TEST(ProgramFile, StoredMinusOneCheckBoxesReadAsOn) {
    // A stored -1 for the names switch reads as on and is not damage.
    const ProgramReadResult read = parseProgram(withLine(1, QStringLiteral("-1 0")));
    ASSERT_FALSE(read.damaged) << read.problem.toStdString();
    EXPECT_TRUE(read.program.withNames);
}

TEST(ProgramHandover, RoundTripsLargePagesWithoutALineLimit) {
    ProgramPages pages;
    // 100 headings with two items each and their leaders: far beyond 101 lines.
    for (int h = 0; h < 100; ++h) {
        pages[1].push_back(
            {ProgramAlign::Left, 72, 100 + h * 90, 8.5, QStringLiteral("Head %1").arg(h)});
        pages[1].push_back(
            {ProgramAlign::Leader, 900, 100 + h * 90, 8.5, QStringLiteral(" ..... ")});
        pages[1].push_back({ProgramAlign::Right, 4000, 100 + h * 90, 8.5, QStringLiteral("Item")});
        pages[1].push_back({ProgramAlign::Right, 4000, 145 + h * 90, 8.5, QStringLiteral("More")});
    }
    pages[2].push_back({ProgramAlign::Center, 10, 20, 10, QStringLiteral("The Wedding Party")});
    const QString text = serializeHandover(pages);
    EXPECT_TRUE(text.startsWith(QStringLiteral("-1\r\n399\r\nL\r\n72 100 8.5\r\nHead 0\r\n")));
    QString error;
    const auto read = parseHandover(text, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(*read, pages);
}

TEST(ProgramHandover, DamageIsRefused) {
    const char* const cases[] = {
        "-1\r\n-1\r\n",                             // a page missing
        "-2\r\n-1\r\n-1\r\n",                       // below the empty page's -1
        "5\r\nC\r\n1 2 10\r\nText\r\n-1\r\n-1\r\n", // more lines counted than the file has
        "0\r\nX\r\n1 2 10\r\nText\r\n-1\r\n-1\r\n", // an unknown alignment
        "0\r\nC\r\n1 2\r\nText\r\n-1\r\n-1\r\n",    // the size missing
    };
    for (const char* c : cases) {
        QString error;
        EXPECT_FALSE(parseHandover(QString::fromLatin1(c), &error)) << c;
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // Three lines of -1 are three empty pages, which parse without error.
    const auto empty = parseHandover(QStringLiteral("-1\r\n-1\r\n-1\r\n"), &error);
    ASSERT_TRUE(empty) << error.toStdString();
    EXPECT_TRUE((*empty)[0].empty() && (*empty)[1].empty() && (*empty)[2].empty());
}

TEST(ProgramExamples, SourceMistakesNameTheirLine) {
    const struct {
        const char* source;
        const char* part;
    } cases[] = {
        {"Example: X\nFor: 01\nCover: No Such Title\n", "line 3"},
        {"Example: X\nFor: 01\n    an item first\n", "before any Head"},
        {"Example: X\nFor: 01\nPage: 3\n", "Page is 1"},
        {"Example: X\nFor: 01\nTitle: T\n", "belongs to a Page"},
        {"Example: X\nFor: 01\nPage: 1\nLayout: Auto Centre\n", "unknown layout setting"},
        {"Example: X\nFor: 01\nPage: 1\nHead: A \"quoted\" head\n", "double quote"},
        {"For: 01\nPage: 1\n", "no name"},
    };
    for (const auto& c : cases) {
        try {
            // Each bad source must throw runtime_error with the expected part in its message;
            // returning normally is a failure.
            parseExampleSource(QString::fromLatin1(c.source));
            ADD_FAILURE() << c.source;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

TEST(ProgramExamples, TheBuiltFileOffersAnOrderOfServiceForAWedding) {
    // Reads the examples file from the built application directory; it must parse without any
    // diagnostic.
    QFile f(builtAppDir() + QStringLiteral("/581204.epx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Diagnostics diagnostics;
    const auto all = parseExamples(QString::fromUtf8(f.readAll()), diagnostics);
    EXPECT_TRUE(diagnostics.empty());
    // The examples for code 01 must include one whose joined page 1 headings contain each listed
    // part; the match is on text, so a part may sit inside a longer heading.
    const auto wedding = examplesFor(all, QStringLiteral("01"));
    ASSERT_FALSE(wedding.empty());
    const Program& p = wedding.front().program;
    QStringList heads;
    for (const ProgramHeading& h : p.page(1).headings)
        heads << h.text;
    for (const char* part :
         {"Processional", "Welcome", "Reading", "Vows", "Rings", "Pronouncement", "Recessional"})
        EXPECT_TRUE(heads.join(u'|').contains(QLatin1String(part))) << part;
    EXPECT_EQ(p.page(2).title, QStringLiteral("The Wedding Party"));
    EXPECT_TRUE(examplesFor(all, QStringLiteral("04")).empty()); // no program for sympathy notes
}
