/*
 * Tests reading and writing the guest list file for one event: loading a four-line-per-guest V5
 * file, writing it back byte for byte, upgrading three-line files, and recovering from damage by
 * keeping the bad file and restoring the backup or starting a new one-guest list. Each fixture
 * test works through a TestApp whose DataModule gives GuestList_Read, GuestList_Write,
 * GuestList_SortSave and MainScreen_Activate their configuration, in-memory list and message sink.
 * Expectations look at three things: the outcome enum, the messages collected by app.ui, and the
 * bytes left under data/. Sorting and the tally of guest counts are also checked on lists built in
 * memory, with no file involved.
 */
#include "guests/guest_file.h"
#include "qstring_print.h"
#include "state/guests/guest_list_file.h"
#include "state/shell/main_actions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds a record from just the two name parts; rebuildFullName derives full_name from them, for
// example "Mr. and Mrs. John R." and "Okafor" give "Mr. and Mrs. John R. Okafor".
GuestRecord guest(const QString& nameLine, const QString& last) {
    GuestRecord g;
    g.name_line = nameLine;
    g.last_name = last;
    g.rebuildFullName();
    return g;
}

// Flattens records to "last|nameLine" strings so a whole sorted order compares as one list; the
// '|' only appears in these strings and plays no part in sorting.
QStringList lastAndNameLines(const std::vector<GuestRecord>& records) {
    QStringList out;
    for (const auto& g : records)
        out << g.last_name + u'|' + g.name_line;
    return out;
}

// A wedding, event 01.000: G01.000 and backup_G01.000 in data/.
struct GuestFiles : ::testing::Test {
    TestApp app;
    // Must follow app among the members, since it binds to the module that app owns and members
    // are initialised in declaration order.
    DataModule& dm = *app.dm;
    void SetUp() override {
        dm.config.EventTypeNumber = 1;
        dm.config.EventNumber = 0;
        dm.eventType.code = QStringLiteral("01");
        dm.eventType.name = QStringLiteral("Wedding");
        // With -1 the reception count is stored as entered; with 0 a sorted save overwrites it
        // with the event count, as the later tests show.
        dm.eventType.ReceptionCountSwitch = -1;
    }
    void writeG(const QByteArray& bytes) { app.write(QStringLiteral("data/G01.000"), bytes); }
    QByteArray readG() const { return app.read(QStringLiteral("data/G01.000")); }
};

const char* const kOneGuestV5 = "V5\r\n"
                                "1\r\n"
                                "\"Mr. and Mrs. John R.\",\"Okafor\",\"12 Elm Street, Apt. "
                                "4\",\"\",\"Lyon, 69001\",\"555-0100\"\r\n"
                                "\"John and Ada\"\r\n"
                                "1,1,0,2,1,2,2,\"7\",1,0,\"Crystal vase\"\r\n"
                                "2,\"John\",\"Ada\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

} // namespace

// Names being present is what turns the place card list on; the later activation test turns it off
// again with a name count of 0.
TEST_F(GuestFiles, FileIsWrittenByteExactAndReadBack) {
    writeG(kOneGuestV5);
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    ASSERT_EQ(dm.guests.guest_count(), 1);
    const GuestRecord& g = dm.guests.guest(1);
    EXPECT_EQ(g.full_name, QStringLiteral("Mr. and Mrs. John R. Okafor"));
    EXPECT_EQ(g.address1, QStringLiteral("12 Elm Street, Apt. 4"));
    EXPECT_EQ(g.friend_of, 2);
    EXPECT_EQ(g.table_nr, QStringLiteral("7"));
    EXPECT_EQ(g.individualNames(), (QStringList{"John", "Ada"}));
    EXPECT_EQ(dm.guests.indv_names_total, 2);
    EXPECT_TRUE(dm.shell.PlaceCardListEnabled);

    // Removing the file first means matching bytes can only come from the writer, not from the old
    // content surviving.
    QFile::remove(app.path(QStringLiteral("data/G01.000")));
    ASSERT_TRUE(GuestList_Write(dm));
    EXPECT_EQ(readG(), QByteArray(kOneGuestV5));
    EXPECT_TRUE(app.ui.messages.empty());
}

// Commas inside fields and non-Latin-1 letters must survive quoting and encoding; equality is
// checked on whole records, not on a few fields.
TEST_F(GuestFiles, CommasAndNonAsciiTextsRoundTripUnchanged) {
    GuestRecord g =
        guest(QStringLiteral("Señor y Señora José, Jr."), QStringLiteral("Müller-Ødegård"));
    g.city_state_zip = QStringLiteral("Zürich, ZH 8001");
    g.gift_description = QStringLiteral("Crêpe pan, two whisks, «spoons»");
    g.indv_count = 1;
    g.indv_names[0] = QStringLiteral("Zoë");
    dm.guests.records = {g};
    ASSERT_TRUE(GuestList_Write(dm));
    ASSERT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    EXPECT_EQ(dm.guests.records, std::vector<GuestRecord>{g});
}

// V3 records have three lines each; reading them fills inner_envelope from full_name, rewrites the
// file as V5 and shows one notice.
TEST_F(GuestFiles, OlderVersionIsUpgradedOnceWithInnerEnvelopeNames) {
    writeG("V3\r\n2\r\n"
           "\"Ms. Ines\",\"Abara\",\"\",\"\",\"\",\"\"\r\n"
           "0,1,0,0,0,1,1,\"\",0,0,\"\"\r\n"
           "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
           "\"\",\"Lund\",\"\",\"\",\"\",\"\"\r\n"
           "0,2,0,-1,0,0,0,\"\",0,0,\"\"\r\n"
           "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Upgraded);
    ASSERT_EQ(dm.guests.guest_count(), 2);
    EXPECT_EQ(dm.guests.guest(1).inner_envelope, QStringLiteral("Ms. Ines Abara"));
    // An empty name line still yields the joining blank, so the derived envelope text starts with
    // a space.
    EXPECT_EQ(dm.guests.guest(2).inner_envelope, QStringLiteral(" Lund"));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Guest List New Feature INNER ENVELOPE support")),
              1);
    EXPECT_TRUE(app.ui.last()->text.endsWith(QStringLiteral("user Inner Envelopes.")));
    EXPECT_TRUE(readG().startsWith("V5\r\n2\r\n"));

    // The file is V5 by now, so a second read is plain: no further notice, and the names derived
    // on upgrade persist.
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    EXPECT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(dm.guests.guest(1).inner_envelope, QStringLiteral("Ms. Ines Abara"));
}

TEST_F(GuestFiles, MissingFileStartsAOneGuestListOnDisk) {
    // Set beforehand so the test can show that rebuilding clears it.
    dm.shell.PlaceCardListEnabled = true;
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Rebuilt);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("BUILDING LIST"));
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("A new GUEST/MAILING LIST will be created."));
    EXPECT_EQ(dm.guests.records, std::vector<GuestRecord>{placeholderGuest()});
    EXPECT_FALSE(dm.shell.PlaceCardListEnabled);
    // The new file is decoded and parsed on its own to prove that the placeholder was really saved
    // and not only held in memory.
    const auto onDisk = parseGuestFile(QString::fromUtf8(readG()));
    ASSERT_TRUE(onDisk.ok);
    EXPECT_EQ(onDisk.records, std::vector<GuestRecord>{placeholderGuest()});
    // With nothing to keep, no .damaged copy may be made.
    EXPECT_TRUE(QDir(dm.folder.data()).entryList({QStringLiteral("*.damaged*")}).isEmpty());
}

// Every kind of damage: the file is kept, and the list comes from the backup copy when
// there is one, else it starts afresh; never a crash or a hang.
TEST_F(GuestFiles, UnknownVersionIsReadInTheOlderLayoutWithoutUpgrade) {
    // Any header other than V5 is parsed in the three-line layout. By contrast, the "unknown
    // version" damage case below puts V4 on four-line records and fails to parse.
    for (const char* version : {"V4", "V6", "V3.1"}) {
        SCOPED_TRACE(version);
        const QByteArray file = QByteArray(version) +
                                "\r\n1\r\n"
                                "\"Ms. Ines\",\"Abara\",\"\",\"\",\"\",\"\"\r\n"
                                "0,1,0,0,0,1,1,\"\",0,0,\"\"\r\n"
                                "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        writeG(file);
        // Messages are cleared on each pass so that every version is checked for silence on its
        // own.
        app.ui.clear();
        EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
        EXPECT_TRUE(app.ui.messages.empty());
        ASSERT_EQ(dm.guests.guest_count(), 1);
        EXPECT_EQ(dm.guests.guest(1).last_name, QStringLiteral("Abara"));
        EXPECT_TRUE(dm.guests.guest(1).inner_envelope.isEmpty()) << "not upgraded";
        EXPECT_EQ(readG(), file) << "not rewritten";
        EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/G01.000.damaged"))));
    }
}

TEST_F(GuestFiles, TheMessageSaysWhereTheDamagedListStopsReading) {
    writeG(QByteArray(kOneGuestV5).replace("1,1,0,2", "1,x,0,2"));
    GuestList_Read(dm);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("(line 5:")))
        << app.ui.messages[0].text.toStdString();
}

// Each damaged input is run twice, with and without a good backup. Each run uses a fresh TestApp,
// so files and messages cannot leak from one case to the next.
TEST_F(GuestFiles, DamagedFileIsKeptThenRestoredFromBackupOrRebuilt) {
    const QByteArray good(kOneGuestV5);
    const QList<QPair<const char*, QByteArray>> cases = {
        {"truncated", good.left(good.size() - 30)},
        {"count above records", QByteArray(kOneGuestV5).replace("\r\n1\r\n", "\r\n2\r\n")},
        {"count above room", "V5\r\n1001\r\n"},
        {"negative count", "V5\r\n-1\r\n"},
        {"number not numeric", QByteArray(kOneGuestV5).replace("1,1,0,2", "1,x,0,2")},
        {"number beyond 16 bits", QByteArray(kOneGuestV5).replace("1,1,0,2", "1,70000,0,2")},
        {"more than ten names",
         QByteArray(kOneGuestV5).replace("\r\n2,\"John\"", "\r\n11,\"John\"")},
        {"unterminated quote",
         QByteArray(kOneGuestV5).replace("\"Crystal vase\"", "\"Crystal vase")},
        {"unknown version", QByteArray(kOneGuestV5).replace("V5", "V4")},
        {"empty file", ""},
        {"binary bytes", QByteArray("\x00\xff\xfe\x01V5\x00\x80\x81", 10)},
    };
    for (const auto& [label, bytes] : cases) {
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(label) + (withBackup ? " / backup" : " / no backup"));
            TestApp fresh;
            DataModule& d = *fresh.dm;
            d.config.EventTypeNumber = 1;
            if (withBackup)
                fresh.write(QStringLiteral("data/backup_G01.000"), good);
            fresh.write(QStringLiteral("data/G01.000"), bytes);

            const GuestReadOutcome outcome = GuestList_Read(d);
            ASSERT_EQ(fresh.ui.messages.size(), 1u);
            const auto& msg = fresh.ui.messages[0];
            // The message shows the kept path with the platform's separators, so the expectation
            // converts the same way.
            const QString kept = QDir::toNativeSeparators(fresh.path("data/G01.000.damaged"));
            EXPECT_TRUE(msg.text.contains(kept)) << msg.text.toStdString();
            // The damaged bytes are kept unchanged under the .damaged name.
            EXPECT_EQ(fresh.read(QStringLiteral("data/G01.000.damaged")), bytes);
            if (withBackup) {
                EXPECT_EQ(outcome, GuestReadOutcome::Restored);
                EXPECT_EQ(msg.title, QStringLiteral("GUEST LIST RESTORED"));
                ASSERT_EQ(d.guests.guest_count(), 1);
                EXPECT_EQ(d.guests.guest(1).last_name, QStringLiteral("Okafor"));
                // Restoring copies the backup's bytes over the main file.
                EXPECT_EQ(fresh.read(QStringLiteral("data/G01.000")), good);
                EXPECT_TRUE(d.shell.PlaceCardListEnabled);
            } else {
                EXPECT_EQ(outcome, GuestReadOutcome::Rebuilt);
                EXPECT_EQ(msg.title, QStringLiteral("BUILDING LIST"));
                EXPECT_TRUE(msg.text.startsWith(
                    QStringLiteral("A new GUEST/MAILING LIST will be created.\r\n")));
                EXPECT_EQ(d.guests.records, std::vector<GuestRecord>{placeholderGuest()});
                EXPECT_FALSE(d.shell.PlaceCardListEnabled);
            }
            // What was written over the damaged file reads back cleanly.
            EXPECT_NE(GuestList_Read(d), GuestReadOutcome::Rebuilt);
            EXPECT_EQ(fresh.ui.messages.size(), 1u);
        }
    }
}

TEST_F(GuestFiles, DamagedBackupFallsBackToANewList) {
    // The count says 3 but no records follow, so the main file is damaged; the backup is also
    // unparseable.
    writeG("V5\r\n3\r\n");
    app.write(QStringLiteral("data/backup_G01.000"), "V5\r\nabc\r\n");
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Rebuilt);
    // A damaged backup is neither renamed nor overwritten.
    EXPECT_EQ(app.read(QStringLiteral("data/backup_G01.000")), QByteArray("V5\r\nabc\r\n"));
}

// A restored backup goes through the same upgrade as a main file, so its inner envelope is filled
// and the restored file is written as V5.
TEST_F(GuestFiles, OlderVersionBackupIsUpgradedWhenRestored) {
    writeG("V5\r\n3\r\n");
    app.write(QStringLiteral("data/backup_G01.000"),
              "V3\r\n1\r\n"
              "\"Ms. Ines\",\"Abara\",\"\",\"\",\"\",\"\"\r\n"
              "0,1,0,0,0,1,1,\"\",0,0,\"\"\r\n"
              "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Restored);
    ASSERT_EQ(dm.guests.guest_count(), 1);
    EXPECT_EQ(dm.guests.guest(1).inner_envelope, QStringLiteral("Ms. Ines Abara"));
    // The restored list is written in the current form and keeps the names.
    EXPECT_TRUE(readG().startsWith("V5\r\n1\r\n"));
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    EXPECT_EQ(dm.guests.guest(1).inner_envelope, QStringLiteral("Ms. Ines Abara"));
}

// The key is last name then name line with each part trimmed, joined with no separator and
// compared without case. For example "SmithZed" against "SmithersAl" compares 'z' with 'e', so
// Smithers comes first. The records come back with their blanks untouched.
TEST(GuestSort, OrdersByLastNameThenNameLineIgnoringCase) {
    const struct {
        const char* what;
        std::vector<GuestRecord> in;
        QStringList expected;
    } cases[] = {
        {"same last name by name line",
         {guest("Bob", "Smith"), guest("Anna", "Smith")},
         {"Smith|Anna", "Smith|Bob"}},
        {"no separator in the key",
         {guest("Zed", "Smith"), guest("Al", "Smithers")},
         {"Smithers|Al", "Smith|Zed"}},
        {"case does not split a family",
         {guest("Carl", "de Vries"), guest("Ann", "Dexter"), guest("Bea", "De Vries")},
         {"De Vries|Bea", "de Vries|Carl", "Dexter|Ann"}},
        {"blanks around the names ignored",
         {guest("  Zoe", "Brown "), guest("Adam", " Brown")},
         {" Brown|Adam", "Brown |  Zoe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lastAndNameLines(sortedForSave(c.in, true)), c.expected);
    }
}

// Four rules are shown here: a blank last name takes the name line's text, a record with neither
// name is dropped, reception counts are copied from event counts because the switch is 0, and
// individual names are trimmed. The written file also becomes the backup.
TEST_F(GuestFiles, SortedSaveMovesNamesDropsNamelessAndFillsBackup) {
    GuestRecord a = guest("Pastor Jim", "  ");
    a.attending_event = 2;
    a.attending_reception = 5;
    GuestRecord nameless = guest(" ", "");
    nameless.indv_count = 3;
    GuestRecord b = guest("Ann", "Zimmer");
    b.attending_event = 3;
    b.indv_count = 2;
    b.indv_names[0] = QStringLiteral("  Ann ");
    b.indv_names[1] = QStringLiteral("Leo  ");
    dm.guests.records = {b, nameless, a};
    dm.eventType.ReceptionCountSwitch = 0;

    ASSERT_TRUE(GuestList_SortSave(dm));
    // The save works on a sorted copy, so memory keeps the unsorted three records until the file
    // is read again.
    EXPECT_EQ(dm.guests.guest_count(), 3); // memory keeps its order until read again
    EXPECT_EQ(dm.guests.guest(1).last_name, QStringLiteral("Zimmer"));
    // Only the named guest's two names are counted; the nameless record's indv_count of 3 does not
    // add to the total.
    EXPECT_EQ(dm.guests.indv_names_total, 2);

    const QByteArray written = readG();
    EXPECT_TRUE(written.startsWith("V5\r\n2\r\n"));
    EXPECT_EQ(app.read(QStringLiteral("data/backup_G01.000")), written);
    ASSERT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    ASSERT_EQ(dm.guests.guest_count(), 2);
    const GuestRecord& moved = dm.guests.guest(1);
    EXPECT_EQ(moved.name_line, QString());
    EXPECT_EQ(moved.last_name, QStringLiteral("Pastor Jim"));
    EXPECT_EQ(moved.full_name, QStringLiteral(" Pastor Jim"));
    // The switch is 0, so attending_reception 5 is replaced by attending_event 2.
    EXPECT_EQ(moved.attending_reception, 2);
    EXPECT_EQ(dm.guests.guest(2).attending_reception, 3);
    EXPECT_EQ(dm.guests.guest(2).individualNames(), (QStringList{"Ann", "Leo"}));
}

// The switch is -1, so the stored reception count of 1 survives even though the event count is 3.
TEST_F(GuestFiles, ReceptionCountsKeptWhenCountedApart) {
    GuestRecord g = guest("Ann", "Zimmer");
    g.attending_event = 3;
    g.attending_reception = 1;
    dm.guests.records = {g};
    dm.eventType.ReceptionCountSwitch = -1;
    ASSERT_TRUE(GuestList_SortSave(dm));
    GuestList_Read(dm);
    EXPECT_EQ(dm.guests.guest(1).attending_reception, 1);
}

// A plain write also trims individual names, and it changes the in-memory record, not only the
// file.
TEST_F(GuestFiles, PlainWriteTrimsIndividualNamesInMemoryToo) {
    GuestRecord g = guest("Ann", "Zimmer");
    g.indv_count = 1;
    g.indv_names[0] = QStringLiteral("  Ann  ");
    dm.guests.records = {g};
    ASSERT_TRUE(GuestList_Write(dm));
    EXPECT_EQ(dm.guests.guest(1).indv_names[0], QStringLiteral("Ann"));
    EXPECT_EQ(dm.guests.indv_names_total, 1);
}

// Builds the three records by hand and checks the tally with no file involved.
TEST(GuestCountsTest, CountOnlyTheValueOneAndBothFriends) {
    GuestList list;
    GuestRecord a = guest("A", "A");
    a.status = GuestStatus::Invited;
    a.friend_of = 2;
    a.wedding_party = -1; // shows checked, but does not count
    a.response_received = 1;
    a.attending_event = 4;
    a.attending_reception = 3;
    GuestRecord b = guest("B", "B");
    b.status = GuestStatus::ReceptionOnly;
    b.friend_of = -1;
    b.gift_received = 1;
    b.thank_you_sent = 1;
    b.attending_event = 2;
    GuestRecord c = guest("C", "C");
    c.status = GuestStatus::Invited;
    c.friend_of = 1;
    c.wedding_party = 1;
    list.records = {a, b, c};

    const GuestCounts n = list.counts();
    // Indexing by status value, the expectation puts the two Invited guests at index 1 and the
    // ReceptionOnly guest at index 3.
    EXPECT_EQ(n.byStatus, (std::array<int, 4>{0, 2, 0, 1}));
    EXPECT_EQ(list.countWithStatus(GuestStatus::Invited), 2);
    EXPECT_EQ(n.friendsOfBride, 1);
    // From the friend_of values 2, -1 and 1, the expected totals are 1 for the bride and 2 for the
    // groom.
    EXPECT_EQ(n.friendsOfGroom, 2);
    EXPECT_EQ(n.weddingParty, 1);
    EXPECT_EQ(n.responsesReceived, 1);
    EXPECT_EQ(n.giftsReceived, 1);
    EXPECT_EQ(n.thankYousSent, 1);
    // Attending counts are summed, not counted: 4 + 2 + 0 = 6.
    EXPECT_EQ(n.attendingEvent, 6);
    EXPECT_EQ(n.attendingReception, 3);
}

TEST_F(GuestFiles, MainScreenActivationRereadsTheListAndFollowsItsNames) {
    int buttonUpdates = 0;
    // Counts the callbacks so the test can show that activation notifies the buttons exactly once.
    dm.mainButtonsChanged = [&] { ++buttonUpdates; };
    writeG(kOneGuestV5);
    MainScreen_Activate(dm);
    EXPECT_TRUE(dm.shell.PlaceCardListEnabled);
    EXPECT_EQ(buttonUpdates, 1);

    // Setting the names line's count to 0 must disable place cards and reset the name total on the
    // next activation.
    writeG(QByteArray(kOneGuestV5).replace("\r\n2,\"John\"", "\r\n0,\"John\""));
    MainScreen_Activate(dm);
    EXPECT_FALSE(dm.shell.PlaceCardListEnabled);
    EXPECT_EQ(dm.guests.indv_names_total, 0);
}

// When the damaged file can be neither kept nor replaced, it is left alone, and the
// same trouble is not reported again on every activation of the main screen.
TEST_F(GuestFiles, UnreplaceableFileIsLeftAloneAndReportedOnce) {
    // A directory where the file should be can be neither renamed to .damaged nor overwritten.
    ASSERT_TRUE(QDir().mkpath(app.path(QStringLiteral("data/G01.000"))));
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Rebuilt);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("left as it is")));
    EXPECT_EQ(dm.guests.records, std::vector<GuestRecord>{placeholderGuest()});
    EXPECT_TRUE(QFileInfo(app.path(QStringLiteral("data/G01.000"))).isDir());

    // The second read still rebuilds in memory, but adds no message.
    EXPECT_EQ(GuestList_Read(dm), GuestReadOutcome::Rebuilt);
    EXPECT_EQ(app.ui.messages.size(), 1u);
}
