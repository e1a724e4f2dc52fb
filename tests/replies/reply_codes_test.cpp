// Reply codes, the event's reply file and the [RCD] tag.
#include "backup/backup_store.h"
#include "guests/guest_list.h"
#include "platform/atomic_file.h"
#include "qstring_print.h"
#include "replies/reply_book.h"
#include "replies/reply_code.h"
#include "replies/reply_file.h"
#include "state/replies/reply_store.h"
#include "test_support.h"
#include "wording/tags.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    // Lets gtest print QString values in failure messages by converting them to std::string first.
    return os << s.toStdString();
}

namespace {

// Builds a guest with a fixed city line, calling rebuildFullName last so the full name is made
// from the fields set just above. The street defaults to empty, so a test can make a guest with no
// address.
GuestRecord guest(const char* name, const char* last, const char* street = "") {
    GuestRecord g;
    g.name_line = QString::fromUtf8(name);
    g.last_name = QString::fromUtf8(last);
    g.address1 = QString::fromUtf8(street);
    g.city_state_zip = QStringLiteral("Mytown, ST 12345");
    g.rebuildFullName();
    return g;
}

// Appends the check symbol computed from the five symbols, giving the six-symbol form that
// isReplyCode accepts.
QString codeWith(const QString& five) {
    return five + replyCodeCheck(five);
}

// Covers the ways a printed code is typed back: lower case, letter O for zero, lower-case l for
// one, and a dash or blank after the third symbol. Each of these must normalise to the printed
// code. Wrong length, a last symbol swapped for another (A, or B when the check already is A), or
// a symbol outside the alphabet must give an empty string.
TEST(ReplyCode, TypedFormsComeBackToThePrintedCode) {
    const QString code = codeWith(QStringLiteral("K7F0Q")); // holds a 0
    ASSERT_TRUE(isReplyCode(code));
    QString lower = code.toLower();
    // Every zero is replaced, so this case only passes if O is read back as 0.
    QString withO = code;
    withO.replace(QLatin1Char('0'), QLatin1Char('O'));
    // A second code that holds a 1, so the l-for-1 case has something to replace.
    const QString one = codeWith(QStringLiteral("M1N42"));
    QString withL = one;
    withL.replace(QLatin1Char('1'), QLatin1Char('l'));
    const struct {
        QString typed;
        QString expected;
    } cases[] = {
        {code, code},
        {lower, code},
        {withO, code},
        {withO.toLower(), code},
        {withL, one},
        {code.left(3) + QStringLiteral("-") + code.mid(3), code},
        {code.left(3) + QStringLiteral(" ") + code.mid(3), code},
        {code.left(5), QString()},               // too short
        {code + QStringLiteral("A"), QString()}, // too long
        {code.left(5) + (code[5] == QLatin1Char('A') ? QStringLiteral("B") : QStringLiteral("A")),
         QString()},                           // check fails
        {QStringLiteral("U7F2QX"), QString()}, // U is no symbol
    };
    // The typed form is streamed so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(normaliseReplyCode(c.typed), c.expected) << c.typed;
}

// For two codes, every substitution of one symbol at every position must fail the check. Then
// every swap of neighbouring symbols must fail too.
TEST(ReplyCode, TheCheckCatchesEveryOneWrongSymbolAndSwappedNeighbours) {
    const QString alphabet = replyCodeAlphabet();
    // A 32-symbol alphabet is what the 32^5 count in the next test relies on.
    ASSERT_EQ(alphabet.size(), 32);
    for (const QString& code :
         {codeWith(QStringLiteral("K7F2Q")), codeWith(QStringLiteral("30ZZ9"))}) {
        for (int at = 0; at < kReplyCodeLength; ++at)
            for (QChar c : alphabet) {
                // Putting back the same symbol would leave a valid code, so it is skipped.
                if (c == code[at])
                    continue;
                QString wrong = code;
                wrong[at] = c;
                EXPECT_FALSE(isReplyCode(wrong)) << wrong;
            }
        // Every swap of neighbours but the one Luhn's scheme cannot see: the first and
        // last symbols of the alphabet, 0 and Z.
        for (int at = 0; at + 1 < kReplyCodeLength; ++at) {
            QString swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            const QString pair = QString(code[at]) + code[at + 1];
            // Equal neighbours, such as the ZZ in the second code, swap to the same string and are
            // skipped. In that code the 0Z pair at positions 1 and 2 is also skipped.
            if (swapped != code && pair != QStringLiteral("0Z") && pair != QStringLiteral("Z0")) {
                EXPECT_FALSE(isReplyCode(swapped)) << swapped;
            }
        }
    }
}

// Seed 7 makes the 2000 codes repeatable. Each code must already be in normalised form, so it
// passes its own check and uses only canonical symbols. The word list then checks that six-letter
// words whose O or L would map to digits still fail.
TEST(ReplyCode, NewCodesHoldTheirCheckADigitAndALetter) {
    QRandomGenerator random(7);
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString code = makeReplyCode(random);
        ASSERT_EQ(normaliseReplyCode(code), code) << code;
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 1990); // 32^5 codes: repeats are rare, and the book refuses them
    // An ordinary word is never a code, even when its letters pass for digits.
    for (const char* word : {"PLEASE", "before", "BOLOGNA", "Hello!", "LOLLIO"})
        EXPECT_TRUE(normaliseReplyCode(QString::fromLatin1(word)).isEmpty()) << word;
}

// Assigns codes three times to one book and checks that each guest keeps a code by identity, not
// by position in the list.
TEST(ReplyBook, CodesFollowTheirGuestsThroughSortingRenamingAndRemoval) {
    QRandomGenerator random(11);
    ReplyBook book;
    std::vector<GuestRecord> list{guest("Ann", "Ames", "1 Elm St"), guest("Bo", "Bell", "2 Oak St"),
                                  guest("Cy", "Cole", "3 Ash St"), guest("", "")};
    // The returned list runs parallel to the guest list, one entry per position.
    const QStringList first = assignReplyCodes(book, list, random);
    ASSERT_EQ(first.size(), 4);
    EXPECT_TRUE(first[3].isEmpty()); // a nameless entry gets none
    // The three named guests get three different codes.
    EXPECT_EQ(QSet<QString>(first.begin(), first.begin() + 3).size(), 3);

    // Sorted the other way, Bo renamed at the same address, Cy gone, Di new.
    std::vector<GuestRecord> later{guest("Di", "Dunn", "4 Elm St"),
                                   guest("Robert", "Bell", "2 Oak St"),
                                   guest("Ann", "Ames", "1 Elm St")};
    // In the later list, Ann is at index 2 and the renamed Bell, still at 2 Oak St, is at index 1.
    // Both keep their first codes.
    const QStringList second = assignReplyCodes(book, later, random);
    EXPECT_EQ(second[2], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_FALSE(second[0].isEmpty());
    EXPECT_NE(second[0], first[2]); // a gone guest's code is never given again
    // The gone guest's entry stays in the book, marked retired rather than removed.
    ASSERT_NE(book.find(first[2]), nullptr);
    EXPECT_TRUE(book.find(first[2])->retired);

    // Cy comes back: the old code, no longer retired.
    later.push_back(guest("Cy", "Cole", "9 New Rd"));
    const QStringList third = assignReplyCodes(book, later, random);
    EXPECT_EQ(third[3], first[2]);
    EXPECT_FALSE(book.find(first[2])->retired);
}

// Two entries share a name line and a last name and differ only by street. Reversing the list must
// swap their codes with them.
TEST(ReplyBook, TwoEntriesWithOneNameKeepTheirOwnCodesByAddress) {
    QRandomGenerator random(3);
    ReplyBook book;
    const std::vector<GuestRecord> list{guest("Mr. and Mrs.", "Lee", "1 Elm St"),
                                        guest("Mr. and Mrs.", "Lee", "7 Pine Rd")};
    const QStringList codes = assignReplyCodes(book, list, random);
    ASSERT_NE(codes[0], codes[1]);
    const QStringList swapped = assignReplyCodes(book, {list[1], list[0]}, random);
    EXPECT_EQ(swapped[0], codes[1]);
    EXPECT_EQ(swapped[1], codes[0]);
}

// Makes a book with settings, two assigned codes and a recorded last answer for the first entry.
// The second guest's name holds a tab, to test how tabs are written.
ReplyBook sampleBook() {
    QRandomGenerator random(5);
    ReplyBook book;
    book.settings = {QStringLiteral("ann.and.bo@example.org"), QStringLiteral("555 0100"), true,
                     true};
    assignReplyCodes(book, {guest("Ann", "Ames", "1 Elm St"), guest("Bo\tTab", "Bell")}, random);
    book.entries[0].last = {
        true, QStringLiteral("2026-05-01T10:00:00Z"), 1, 2, 2, QStringLiteral("Fish")};
    return book;
}

// Formats, parses and reformats the sample book. The only change is the tab in the guest key
// turning into a blank. The reformatted text must match exactly, so formatting is stable.
TEST(ReplyFile, RoundTripsWithTabsInNamesMadeBlanks) {
    const ReplyBook book = sampleBook();
    const QString text = formatReplyFile(book);
    const ReplyFileContent read = parseReplyFile(text);
    ASSERT_TRUE(read.ok) << read.error;
    ReplyBook expected = book;
    expected.entries[1].guestKey = QStringLiteral("Bo Tab Bell");
    EXPECT_EQ(read.book, expected);
    EXPECT_EQ(formatReplyFile(read.book), text);
}

// Each case damages one line of good text. The parse must fail with an error that names the
// 1-based line number or the problem found.
TEST(ReplyFile, DamageIsFoundAndNamedByLine) {
    const QString good = formatReplyFile(sampleBook());
    // Lines are split on CRLF, the line ending the formatter writes.
    QStringList lines = good.split(QStringLiteral("\r\n"));
    const auto with = [&](int line, const QString& text) {
        QStringList l = lines;
        l[line] = text;
        return l.join(QStringLiteral("\r\n"));
    };
    const QString entry = lines[6];
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(), QStringLiteral("line 1")},
        {with(0, QStringLiteral("REPLIES9")), QStringLiteral("line 1")},
        {with(3, QStringLiteral("2")), QStringLiteral("line 4")},
        {with(5, QStringLiteral("3")), QStringLiteral("3 entries are counted")},
        {with(5, QStringLiteral("-1")), QStringLiteral("line 6")},
        {with(5, QStringLiteral("999999999")), QStringLiteral("line 6")},
        {with(7, entry), QStringLiteral("listed twice")},
        {with(6, QStringLiteral("ABCDEF") + entry.mid(6)), QStringLiteral("not a reply code")},
        {with(6, entry + QStringLiteral("\textra")), QStringLiteral("fields")},
        {with(6, QString(entry).replace(QStringLiteral("\t1\t2026"), QStringLiteral("\tx\t2026"))),
         QStringLiteral("line 7")},
    };
    // Streams both the text and the expected words, so a mismatch shows what was looked for.
    for (const auto& c : cases) {
        const ReplyFileContent read = parseReplyFile(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_TRUE(read.error.contains(c.expected)) << read.error << " / " << c.expected;
    }
}

// The first call to ReplyCodes_Give creates and saves the codes. The second must return the same
// codes, leave the file's bytes unchanged and show no message.
TEST(ReplyStore, CodesAreSavedOnceAndKeptOnTheNextRun) {
    TestApp app;
    DataModule& dm = *app.dm;
    dm.guests.records = {guest("Ann", "Ames", "1 Elm St"), guest("Bo", "Bell", "2 Oak St")};
    QStringList codes;
    ASSERT_TRUE(ReplyCodes_Give(dm, &codes));
    ASSERT_EQ(codes.size(), 2);
    const QByteArray saved = app.read(QStringLiteral("data/Y01.000"));
    ASSERT_FALSE(saved.isEmpty());
    QStringList again;
    ASSERT_TRUE(ReplyCodes_Give(dm, &again));
    EXPECT_EQ(again, codes);
    EXPECT_EQ(app.read(QStringLiteral("data/Y01.000")), saved);
    EXPECT_TRUE(app.ui.messages.empty());
}

// The damaged file counts 5 entries but holds none. Reading it gives an empty book and one message
// naming the copy kept aside. The copy with the .damaged suffix holds the same bytes.
TEST(ReplyStore, ADamagedFileIsKeptAsideAndTold) {
    TestApp app;
    const QByteArray damaged = "REPLIES1\r\nx@example.org\r\n\r\n1\r\n0\r\n5\r\n";
    app.write(QStringLiteral("data/Y01.000"), damaged);
    EXPECT_EQ(ReplyBook_Read(*app.dm), ReplyBook{});
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("REPLY CODES"));
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("Y01.000.damaged")));
    EXPECT_EQ(app.read(QStringLiteral("data/Y01.000.damaged")), damaged);
}

// The write fault returns ENOSPC only for paths ending in the reply file's name. The call then
// fails, empties the stale list so nothing is printed, shows one message and leaves no reply file
// behind.
TEST(ReplyStore, AFailedSaveMeansNoCodesToPrint) {
    TestApp app;
    DataModule& dm = *app.dm;
    dm.guests.records = {guest("Ann", "Ames")};
    setWriteFault(
        [](const QString& path) { return path.endsWith(QStringLiteral("Y01.000")) ? ENOSPC : 0; });
    QStringList codes{QStringLiteral("stale")};
    EXPECT_FALSE(ReplyCodes_Give(dm, &codes));
    // The fault is cleared before the checks, so an early test failure cannot leave later writes
    // failing.
    setWriteFault({});
    EXPECT_TRUE(codes.isEmpty());
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/Y01.000"))));
}

// Both backup forms must carry the reply file byte for byte. Each round writes a backup to a fresh
// temporary folder and reads it back.
TEST(ReplyStore, TheReplyFileTravelsInBothFormsOfBackup) {
    TestApp app;
    app.dm->guests.records = {guest("Ann", "Ames")};
    QStringList codes;
    ASSERT_TRUE(ReplyCodes_Give(*app.dm, &codes));
    const QByteArray file = app.read(QStringLiteral("data/Y01.000"));
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        QTemporaryDir target;
        const BackupOutcome out = writeBackup(app.dm->folder.data(), target.path(), form, -1);
        ASSERT_TRUE(out.error.isEmpty()) << out.error;
        const BackupContents in = readBackup(target.path());
        const auto kept = std::find_if(in.files.begin(), in.files.end(), [](const DataFile& f) {
            return f.name == QStringLiteral("Y01.000");
        });
        ASSERT_NE(kept, in.files.end()) << in.error;
        EXPECT_EQ(kept->bytes, file);
    }
}

// For guest 1 with no codes supplied, [RCD] becomes a placeholder text. For guest 2 with two codes
// supplied, it becomes the second code, so the guest number counts from one.
TEST(ReplyCodeTag, PrintsEachGuestsCodeAndAPlaceholderForTheFirst) {
    GuestList guests;
    guests.records = {guest("Ann", "Ames"), guest("Bo", "Bell")};
    TagSources sources;
    sources.guests = &guests;
    Diagnostics d;
    const WordingLines lines{WordingLine{QStringLiteral("Your reply code: [RCD]")}};
    EXPECT_EQ(Wording_Substitute(lines, 1, sources, d)[0].text,
              QStringLiteral("Your reply code: Reply Code (List)"));
    sources.replyCodes = {QStringLiteral("K7F2QX"), QStringLiteral("M3N4PR")};
    EXPECT_EQ(Wording_Substitute(lines, 2, sources, d)[0].text,
              QStringLiteral("Your reply code: M3N4PR"));
    // Neither substitution adds a diagnostic, and RCD is listed as a known tag.
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(isKnownTagCode(QStringLiteral("RCD")));
}

} // namespace
