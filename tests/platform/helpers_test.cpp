/*
 * Tests small platform helpers: number and date text forms, case-blind file name patterns and
 * folder searches, whole-file replacement with numbered damaged copies, and the counting of
 * repeated diagnostics. Each test builds its input inline, and those needing files work in a
 * QTemporaryDir removed afterwards.
 */
#include "platform/atomic_file.h"
#include "platform/date_text.h"
#include "platform/diagnostics.h"
#include "platform/file_patterns.h"
#include "platform/num_text.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(NumText, LeadingBlankUnlessNegative) {
    // Integers and reals share one rule: a blank where a minus would go, no zero before the point
    // and no point for a whole value, so 0.85 reads .85 and 2.0 reads 2.
    const std::pair<qint64, const char*> ints[] = {{6, " 6"}, {0, " 0"}, {-3, "-3"}, {123, " 123"}};
    for (const auto& [n, want] : ints)
        EXPECT_EQ(numText(n), QString::fromLatin1(want));
    const std::pair<double, const char*> reals[] = {
        {1.5, " 1.5"}, {0.85, " .85"}, {-0.5, "-.5"}, {2.0, " 2"}};
    for (const auto& [n, want] : reals)
        EXPECT_EQ(numText(n), QString::fromLatin1(want));
}

TEST(DateText, FormsAndParsing) {
    const QDate d(2005, 6, 4);
    EXPECT_EQ(dateSlashed(d), QStringLiteral("06/04/2005"));
    EXPECT_EQ(dateDashed(d), QStringLiteral("06-04-2005"));
    EXPECT_EQ(dateShortSlashed(d), QStringLiteral("6/4/2005"));
    EXPECT_EQ(timeHourMinute(QTime(7, 5)), QStringLiteral("07:05"));
    // Parsing trims outer spaces and accepts one- or two-digit month and day.
    EXPECT_EQ(parseDateSlashed(QStringLiteral(" 6/4/2005  ")), d);
    EXPECT_EQ(parseDateSlashed(QStringLiteral("06/04/2005")), d);
    // Refused inputs: a day the month lacks, a two-digit year, words, an empty text and a fourth
    // part.
    for (const char* bad : {"2/30/2005", "6/4/05", "June 4", "", "1/1/1/2000"})
        EXPECT_FALSE(parseDateSlashed(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(FilePatterns, MatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"C01.000", "c??.000", true},   {"c01.000", "C??.000", true},
        {"C1.000", "c??.000", false},   {"G01.000", "c??.000", false},
        {"LOG.007", "log.*", true},     {"backup_G01.000", "*g01.000", true},
        {"E01.0001", "e??.000", false}, {"", "*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesFilePattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)),
                  c.match)
            << c.name << " ~ " << c.pattern;
}

TEST(FilePatterns, FindsFilesInAFolder) {
    QTemporaryDir dir;
    for (const char* n : {"E01.000", "e02.000", "G01.000", "E01.000.damaged"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // E01.000.damaged is left out because the pattern must cover the whole name.
    EXPECT_EQ(findFiles(dir.path(), QStringLiteral("e??.000")),
              QStringList({QStringLiteral("E01.000"), QStringLiteral("e02.000")}));
    // findFileNoCase gives the name as stored on disk, and an empty string when nothing matches.
    EXPECT_EQ(findFileNoCase(dir.path(), QStringLiteral("g01.000")), QStringLiteral("G01.000"));
    EXPECT_TRUE(findFileNoCase(dir.path(), QStringLiteral("x.000")).isEmpty());
}

TEST(AtomicFile, ReplacesWholeAndKeepsNumberedDamagedCopies) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("G01.000"));
    ASSERT_TRUE(writeFileAtomic(path, "first"));
    ASSERT_TRUE(writeFileAtomic(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    // Each kept copy takes the next free name: .damaged first, then .damaged2.
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged"));
    EXPECT_EQ(keepDamagedFile(path), path + QStringLiteral(".damaged2"));
    EXPECT_TRUE(QFile::exists(path)) << "keeping a copy leaves the file in place";
    // An absent file gives an empty result, and writing into a missing folder fails.
    EXPECT_TRUE(keepDamagedFile(path + QStringLiteral(".absent")).isEmpty());
    EXPECT_FALSE(writeFileAtomic(QDir(dir.path()).filePath(QStringLiteral("no/such/dir/x")), "x"));
}

// A run's problem is one line however many guests share it: the count and the first few.
TEST(Diagnostics, OneProblemOfManyGuestsIsCountedOnceWithTheFirstFewNamed) {
    const auto told = [](const std::vector<const char*>& subjects) {
        Diagnostics d;
        for (const char* who : subjects)
            d.add(Diagnostic{QStringLiteral("Too small"),
                             QStringLiteral("LABELS"),
                             {},
                             0,
                             {},
                             DiagnosticLevel::Warning,
                             QString::fromUtf8(who)});
        d.add(Diagnostic{QStringLiteral("Other"), {}, {}, 0, {}, DiagnosticLevel::Note, {}});
        // counted() groups entries with the same text and run, so the Warnings become one line
        // beside the Note, and count includes repeated subjects.
        const auto counted = d.counted();
        EXPECT_EQ(counted.size(), 2u);
        EXPECT_EQ(counted[0].count, int(subjects.size()));
        return countedTail(counted[0]);
    };
    EXPECT_EQ(told({"", "", ""}), QStringLiteral("(3 times)"));
    EXPECT_EQ(told({"Anna"}), QStringLiteral("(Anna)"));
    // Anna twice makes a count of three but names two guests. With more than three names, the
    // first three are listed and the rest given as a number.
    EXPECT_EQ(told({"Anna", "Carl", "Anna"}), QStringLiteral("(2 guests: Anna and Carl)"));
    EXPECT_EQ(told({"Anna", "Carl", "Eva"}), QStringLiteral("(3 guests: Anna, Carl and Eva)"));
    EXPECT_EQ(told({"Anna", "Carl", "Eva", "Olle", "Per"}),
              QStringLiteral("(5 guests: Anna, Carl, Eva and 2 more)"));
}
