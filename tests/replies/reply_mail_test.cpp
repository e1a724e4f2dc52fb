// Replies read back from saved mail: the mailbox of replies written the ways people write,
// the review, applying and undoing, and the command line.
#include "guests/guest_file.h"
#include "qstring_print.h"
#include "replies/mail_reader.h"
#include "replies/reply_code.h"
#include "replies/reply_reading.h"
#include "state/guests/guest_list_file.h"
#include "state/replies/reply_import.h"
#include "state/replies/reply_store.h"
#include "state/shell/command_line.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimeZone>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    // Lets gtest print QString values in failure messages.
    return os << s.toStdString();
}

namespace {

// The fixture path is joined to the source directory macro at compile time, so the tests find the
// mailbox from any working folder.
const QString kMailbox = QStringLiteral(ORVELLA_SOURCE_DIR "/tests/replies/fixtures/replies.mbox");

// The guests of the fixture mailbox (make_replies_mbox.py), with the five symbols of
// their codes and the answer the mailbox should leave them with: responded and attending,
// or -1 where the guest's entry is not to change.
struct FixtureGuest {
    const char* name;
    const char* last;
    const char* five;
    int responded;
    int attending;
};
// The order matters: index i gets street number i+1, and the two constants below index into this
// table. Rows with -1 must come out of the apply exactly as they went in.
const FixtureGuest kGuests[] = {
    {"Ann", "Abbot", "K7F2Q", 1, 2},    {"Ben", "Bright", "A3B4C", 1, 1},
    {"Cara", "Cole", "D5E6F", 1, 0},    {"Dev", "Dunn", "G7H8J", 1, 4},
    {"Eve", "Ellis", "K9M2N", 1, 3},    {"Finn", "Fox", "P3Q4R", 1, 0},
    {"Gia", "Gray", "S5T6V", 1, 2},     {"Hal", "Hart", "W7X8Y", 1, 1},
    {"Ida", "Irwin", "Z2A3B", 1, 2},    {"Jay", "Judd", "C4D5E", 1, 0},
    {"Kim", "Kerr", "F6G7H", 1, 5},     {"Lou", "Lund", "J8K9M", 1, 1},
    {"Max", "Moss", "N2P3Q", 1, 2},     {"Nell", "Nash", "R4S5T", 1, 0},
    {"Otto", "Orr", "V6W7X", 1, 3},     {"Pam", "Pike", "Y8Z2A", 1, 2},
    {"Hana", "Ito", "B3C4D", 1, 3},     {"Ivo", "Jansen", "E5F6G", 1, 0},
    {"Renée", "Dubois", "H7J8K", 1, 2}, {"Jon", "Kade", "M9N2P", 1, 4},
    {"Kai", "Lamb", "Q3R4S", 1, 2},     {"Lena", "Marsh", "T5V6W", 1, 2},
    {"Mo", "Nye", "X7Y8Z", 1, 0},       {"Nia", "Oakes", "A2B3C", 1, 0},
    {"Oli", "Park", "D4E5F", 1, 2},     {"Quin", "Rees", "G6H7J", 1, 0},
    {"Ros", "Shaw", "K8M9N", 1, 0},     {"Tess", "Todd", "P2Q3R", -1, -1},
    {"Uma", "Vale", "S4T5V", 1, 5},     {"Vic", "Wade", "W6X7Y", 1, 3},
    {"Wim", "Yates", "Z8A2B", 1, 2},    {"Abe", "Zorn", "C3D4E", 1, 3},
    {"Bea", "Ames", "E6F7G", 1, 2},     {"Cal", "Bond", "H8J9K", 1, 0},
    {"Dot", "Cruz", "M2N3P", 1, 4},     {"Eli", "Dean", "Q4R5S", 1, 0},
    {"Fay", "Egan", "T6V7W", 1, 1},     {"Gus", "Ford", "X8Y9Z", 1, 2},
    {"Hope", "Gill", "A4C6E", 1, 1},    {"Ian", "Hale", "B5D7F", 1, 0},
    {"Joy", "Innes", "G2J4M", 1, 2},    {"Xan", "Kemp", "H3K5N", 1, 2},
    {"Yara", "Lowe", "P6R8T", 1, 2},    {"Zed", "Mill", "Q7S9V", 1, 1},
    {"Al", "Nolan", "W2Y4A", -1, -1},   {"Bo", "Ortiz", "X3Z5B", -1, -1},
    {"Pia", "Quill", "40K0N", 1, 3},
};
// Both constants are zero-based indexes into kGuests. Guest numbers used by the review and by
// dm.guests.guest count from one, hence the +1 where they are passed.
constexpr int kHandChanged = 28; // Uma: answered by hand before her mail was read
constexpr int kNamesGiven = 37;  // Gus accepts without a number; his entry names two

// Same as codeWith: the five symbols followed by their check.
QString codeOf(const char* five) {
    const QString f = QString::fromLatin1(five);
    return f + replyCodeCheck(f);
}

// Each guest gets a distinct street from its position, so no two address keys are equal. All
// guests start as Invited with no response.
std::vector<GuestRecord> fixtureGuests() {
    std::vector<GuestRecord> out;
    int n = 0;
    for (const FixtureGuest& f : kGuests) {
        GuestRecord g;
        g.name_line = QString::fromUtf8(f.name);
        g.last_name = QString::fromUtf8(f.last);
        g.address1 = QStringLiteral("%1 Linden Row").arg(++n);
        g.city_state_zip = QStringLiteral("Harbourton, ST 01234");
        g.status = GuestStatus::Invited;
        g.rebuildFullName();
        out.push_back(g);
    }
    // Sets a response and 5 attending at both event and reception, as an answer entered by hand
    // would.
    GuestRecord& uma = out[kHandChanged];
    uma.response_received = 1;
    uma.attending_event = uma.attending_reception = 5;
    // Two listed names give Gus's entry a count of 2, which is used when his accepting reply gives
    // no number.
    GuestRecord& gus = out[kNamesGiven];
    gus.indv_count = 2;
    gus.indv_names[0] = QStringLiteral("Gus Ford");
    gus.indv_names[1] = QStringLiteral("Ada Ford");
    return out;
}

// The fixture's guests in the event's list, their codes in its reply file.
void prepareFixtureEvent(TestApp& app) {
    // Writes entries with the fixed codes the mailbox quotes instead of random ones. The keys come
    // from the same key functions, so the entries match the guests in the list.
    DataModule& dm = *app.dm;
    dm.guests.records = fixtureGuests();
    ReplyBook book;
    for (std::size_t i = 0; i < std::size(kGuests); ++i) {
        ReplyEntry e;
        e.code = codeOf(kGuests[i].five);
        e.guestKey = replyGuestKey(dm.guests.records[i]);
        e.addressKey = replyAddressKey(dm.guests.records[i]);
        book.entries.push_back(e);
    }
    ASSERT_TRUE(ReplyBook_Write(dm, book));
}

// Collects the where labels, so the unreadable messages compare as one list.
QStringList wheres(const std::vector<ReadReply>& replies) {
    QStringList out;
    for (const ReadReply& r : replies)
        out << r.where;
    return out;
}

// Reads the whole fixture mailbox, checks how the review sorts each message, then applies it and
// compares every saved guest with its expected answer.
TEST(ReplyMailbox, RepliesWrittenTheWaysPeopleWriteUpdateExactlyTheRightGuests) {
    TestApp app;
    prepareFixtureEvent(app);
    DataModule& dm = *app.dm;
    const std::vector<GuestRecord> before = dm.guests.records;

    // Replies_Read only builds a review; the guest list is checked unchanged after it.
    const RepliesRead read = Replies_Read(dm, kMailbox);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.messages, 51);
    EXPECT_EQ(read.codes[0], codeOf("K7F2Q")); // the codes in the file are kept
    const ReplyReview& review = read.review;
    // Every message it could not use is named: the two spams, the reply that does not say
    // yes or no, and the empty message; the code of no guest apart.
    EXPECT_EQ(wheres(review.unreadable),
              (QStringList{QStringLiteral("message 30"), QStringLiteral("message 31"),
                           QStringLiteral("message 33"), QStringLiteral("message 48")}));
    for (const ReadReply& r : review.unreadable)
        EXPECT_FALSE(r.problem.isEmpty()) << r.where;
    ASSERT_EQ(review.unknown.size(), 1u);
    EXPECT_EQ(review.unknown[0].where, QStringLiteral("message 32"));
    EXPECT_EQ(review.count(ReviewAction::AskFirst), 1);
    EXPECT_EQ(review.count(ReviewAction::Superseded), 2); // Ros's first reply, Zed's copy
    EXPECT_EQ(dm.guests.records, before);                 // the review changes nothing

    int changed = 0;
    QString why;
    // Passing false keeps hand changes, so Uma's row expects her hand-entered 1 and 5.
    ASSERT_TRUE(Replies_Apply(dm, review, false, &changed, nullptr, &why)) << why;
    EXPECT_EQ(changed, 43);
    const std::vector<GuestRecord> saved =
        parseGuestFile(QString::fromUtf8(app.read(QStringLiteral("data/G01.000")))).records;
    // The saved file keeps the fixture's order, so index i is kGuests[i].
    ASSERT_EQ(saved.size(), std::size(kGuests));
    for (std::size_t i = 0; i < std::size(kGuests); ++i) {
        const FixtureGuest& f = kGuests[i];
        const GuestRecord& g = saved[i];
        // Rows marked -1 must equal their earlier records in every field.
        if (f.responded < 0) {
            EXPECT_EQ(g, before[i]) << f.name;
            continue;
        }
        EXPECT_EQ(g.response_received, f.responded) << f.name;
        EXPECT_EQ(g.attending_event, f.attending) << f.name;
        EXPECT_EQ(g.attending_reception, f.attending) << f.name;
    }
}

// Checks what a review item keeps for a matched reply, then what the reply book records once the
// replies are applied.
TEST(ReplyMailbox, DatesMealsAndTheReasonsForEachAnswerAreKept) {
    TestApp app;
    prepareFixtureEvent(app);
    DataModule& dm = *app.dm;
    const RepliesRead read = Replies_Read(dm, kMailbox);
    ASSERT_TRUE(read.ok);
    // Returns the first matched item for a 1-based guest number and action, or null if there is
    // none.
    const auto itemFor = [&](int guest, ReviewAction action) -> const ReviewItem* {
        for (const ReviewItem& i : read.review.matched)
            if (i.guest == guest && i.action == action)
                return &i;
        return nullptr;
    };
    // Guest 26 is Quin, index 25: he declines, and the note says the number he wrote is ignored.
    const ReviewItem* quin = itemFor(26, ReviewAction::Apply);
    ASSERT_NE(quin, nullptr);
    EXPECT_TRUE(quin->note.contains(QStringLiteral("the 2 given is not counted"))) << quin->note;
    // Ros (guest 27) replied twice. The later reply is applied and the earlier one is marked
    // superseded.
    const ReviewItem* rosLater = itemFor(27, ReviewAction::Apply);
    const ReviewItem* rosEarlier = itemFor(27, ReviewAction::Superseded);
    ASSERT_TRUE(rosLater && rosEarlier);
    EXPECT_EQ(rosLater->reply.answer, ReplyAnswer::Declines);
    EXPECT_EQ(rosLater->reply.date, QDateTime(QDate(2026, 5, 16), QTime(18, 0), Qt::UTC));
    EXPECT_TRUE(reviewItemLine(*rosEarlier).contains(QStringLiteral("replied again later")));
    const ReviewItem* gus = itemFor(kNamesGiven + 1, ReviewAction::Apply);
    ASSERT_NE(gus, nullptr);
    // With no number in the reply, the count comes from the two individual names on the entry.
    EXPECT_EQ(gus->attending, 2);
    EXPECT_TRUE(gus->note.contains(QStringLiteral("no number given"))) << gus->note;
    const ReviewItem* renee = itemFor(19, ReviewAction::Apply);
    ASSERT_NE(renee, nullptr);
    // The From header keeps the accented display name as decoded text.
    EXPECT_EQ(renee->reply.from, QStringLiteral("Renée Dubois <renee@example.net>"));

    QString why;
    ASSERT_TRUE(Replies_Apply(dm, read.review, false, nullptr, nullptr, &why));
    // After apply, the book records Ann's last answer as applied, with a meal and a date.
    const ReplyBook book = ReplyBook_Read(dm);
    const ReplyEntry* ann = book.find(codeOf("K7F2Q"));
    ASSERT_NE(ann, nullptr);
    EXPECT_TRUE(ann->last.applied);
    EXPECT_EQ(ann->last.meal, QStringLiteral("Fish"));
    EXPECT_FALSE(ann->last.date.isEmpty());

    // Read again, every reply is one applied before and nothing changes.
    const RepliesRead again = Replies_Read(dm, kMailbox);
    int changed = -1;
    ASSERT_TRUE(Replies_Apply(dm, again.review, false, &changed, nullptr, &why));
    EXPECT_EQ(changed, 0);
}

// Applies with overwrite on, then undoes, and checks that memory and both files return to their
// earlier state.
TEST(ReplyMailbox, AHandChangeIsOverwrittenOnlyWhenAskedAndUndoPutsAllBack) {
    TestApp app;
    prepareFixtureEvent(app);
    DataModule& dm = *app.dm;
    // Writes the guest list first, so there is a saved file to compare bytes against after undo.
    ASSERT_TRUE(GuestList_Write(dm));
    const QByteArray listBefore = app.read(QStringLiteral("data/G01.000"));
    const QByteArray bookBefore = app.read(QStringLiteral("data/Y01.000"));
    const RepliesRead read = Replies_Read(dm, kMailbox);
    ReplyUndo undo;
    QString why;
    // true overwrites hand changes: guest 29, Uma, takes the mail's 2 instead of her 5.
    ASSERT_TRUE(Replies_Apply(dm, read.review, true, nullptr, &undo, &why)) << why;
    EXPECT_EQ(dm.guests.guest(kHandChanged + 1).attending_event, 2);
    ASSERT_TRUE(undo.valid);
    // Undo must restore the in-memory records and both files byte for byte.
    ASSERT_TRUE(Replies_Undo(dm, undo, &why)) << why;
    EXPECT_EQ(dm.guests.records, fixtureGuests());
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), listBefore);
    EXPECT_EQ(app.read(QStringLiteral("data/Y01.000")), bookBefore);
}

// In a folder only the .eml files are read, in name order, so 1.eml comes first; notes.txt is
// skipped. The encoded-word subject is decoded, and the Date header is parsed to UTC.
TEST(ReplyMailbox, AFolderOfSavedMessagesAndASingleMessageReadAsMail) {
    QTemporaryDir dir;
    const QByteArray a = "From: A <a@example.net>\nSubject: Reply one\nDate: Mon, 04 May 2026 "
                         "10:00:00 +0000\n\nWe accept.\n";
    const QByteArray b = "From: B <b@example.net>\nSubject: =?ISO-8859-1?Q?R=E9ponse?=\n\nNo.\n";
    QFile fa(dir.filePath(QStringLiteral("2.eml")));
    QFile fb(dir.filePath(QStringLiteral("1.eml")));
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(fa.open(QIODevice::WriteOnly) && fb.open(QIODevice::WriteOnly) &&
                other.open(QIODevice::WriteOnly));
    fa.write(a);
    fb.write(b);
    other.write("not mail");
    fa.close();
    fb.close();
    other.close();
    std::vector<MailMessage> seen;
    QString error;
    ASSERT_TRUE(readMail(
        dir.path(), [&](const MailMessage& m) { seen.push_back(m); }, &error));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].where, QStringLiteral("1.eml"));
    EXPECT_EQ(seen[0].subject, QStringLiteral("Réponse"));
    EXPECT_EQ(seen[1].text.trimmed(), QStringLiteral("We accept."));
    EXPECT_EQ(seen[1].date, QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC));

    seen.clear();
    // A path to a single message file reads as exactly one message.
    ASSERT_TRUE(readMail(
        fa.fileName(), [&](const MailMessage& m) { seen.push_back(m); }, &error));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].from, QStringLiteral("A <a@example.net>"));

    const struct {
        QString path;
        QString says;
    } bad[] = {{dir.filePath(QStringLiteral("missing.mbox")), QStringLiteral("neither")},
               {QDir::tempPath() + QStringLiteral("/orvella-empty-folder-that-is-not-there"),
                QStringLiteral("neither")}};
    // A missing file and a missing folder both fail, with an error containing "neither".
    for (const auto& c : bad) {
        error.clear();
        EXPECT_FALSE(readMail(
            c.path, [](const MailMessage&) {}, &error));
        EXPECT_TRUE(error.contains(c.says)) << error;
    }
}

// The quoted "yes" must not count. The "On … wrote:" line and the ">" lines are dropped, leaving
// only the sender's own text.
TEST(ReplyReading, OwnWordsLeaveQuotedMailAside) {
    const QString text = QStringLiteral("We cannot come, sorry.\n\nOn Sat, 2 May 2026, Ann wrote:\n"
                                        "> Will you attend? yes\n");
    EXPECT_EQ(ownWords(text).trimmed(), QStringLiteral("We cannot come, sorry."));
    EXPECT_EQ(ownWords(QStringLiteral("> yes\nno thanks")).trimmed(), QStringLiteral("no thanks"));
}

struct CommandLineReplies : ::testing::Test {
    TestApp app;
    void SetUp() override { app.prepareWeddingStart(); }
    // Puts the program name first and the event folder last, then wraps the two strings in streams
    // so the tests can read what was printed.
    int run(QStringList args, QString* out, QString* err) {
        args.prepend(QStringLiteral("orvella"));
        args << QStringLiteral("--folder") << app.dir.path();
        QTextStream o(out);
        QTextStream e(err);
        const CommandLineFolders folders{builtAppDir(), app.path(QStringLiteral("user")),
                                         app.path(QStringLiteral("share"))};
        return runCommandLine(args, folders, o, e);
    }
};

// Without --apply the command prints the review and leaves the guest file untouched. With --apply
// the hand change at index 28 keeps its 5 and the first guest gets 2.
TEST_F(CommandLineReplies, PrintsTheReviewAndAppliesOnlyWithApply) {
    prepareFixtureEvent(app);
    // The command line reads the guest list from disk, so the fixture list is written out first.
    app.write(QStringLiteral("data/G01.000"), formatGuestFile(fixtureGuests()).toUtf8());
    const QByteArray list = app.read(QStringLiteral("data/G01.000"));
    QString out;
    QString err;
    ASSERT_EQ(run({QStringLiteral("--import-replies"), kMailbox}, &out, &err), 0) << err;
    EXPECT_TRUE(out.contains(QStringLiteral("read 51 messages"))) << out;
    EXPECT_TRUE(out.contains(QStringLiteral("message 30 from Deals"))) << out;
    EXPECT_TRUE(out.contains(QStringLiteral("Codes that match no guest"))) << out;
    EXPECT_TRUE(out.contains(QStringLiteral("give --apply"))) << out;
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), list);

    out.clear();
    ASSERT_EQ(
        run({QStringLiteral("--import-replies"), kMailbox, QStringLiteral("--apply")}, &out, &err),
        0)
        << err;
    EXPECT_TRUE(out.contains(QStringLiteral("applied the replies of 43 guests; kept 1 changed by "
                                            "hand")))
        << out;
    const auto saved =
        parseGuestFile(QString::fromUtf8(app.read(QStringLiteral("data/G01.000")))).records;
    ASSERT_EQ(saved.size(), std::size(kGuests));
    EXPECT_EQ(saved[kHandChanged].attending_event, 5);
    EXPECT_EQ(saved[0].attending_event, 2);
}

// Misuse exits with status 2 and writes to err: --apply alone, an unknown extra option, or
// --import-replies with no path. A path that does not exist exits with 1 and names the file.
TEST_F(CommandLineReplies, WrongUseIsToldWithStatusTwo) {
    app.write(QStringLiteral("data/G01.000"), formatGuestFile(fixtureGuests()).toUtf8());
    QString out;
    QString err;
    for (const QStringList& args :
         {QStringList{QStringLiteral("--apply")},
          QStringList{QStringLiteral("--import-replies"), kMailbox, QStringLiteral("--seat")},
          QStringList{QStringLiteral("--import-replies")}}) {
        err.clear();
        EXPECT_EQ(run(args, &out, &err), 2) << args.join(u' ');
        EXPECT_FALSE(err.isEmpty());
    }
    err.clear();
    EXPECT_EQ(run({QStringLiteral("--import-replies"), app.path(QStringLiteral("none.mbox"))}, &out,
                  &err),
              1);
    EXPECT_TRUE(err.contains(QStringLiteral("none.mbox"))) << err;
}

} // namespace
