/*
 * Drives the guest list screen through its widgets, as a user or a screen reader would, and checks
 * what the screen shows, the records in `dm.guests` and the files it writes. Each test opens the
 * screen on a set of guests with `open`, then reaches text boxes through `tb(n)`, other controls
 * by object name, and buttons through `press`. Message boxes and input prompts are answered ahead
 * of time through `app.ui`, which also records each message. Records are numbered from 1 in
 * `guest(n)` and in the caption. Edits reach the model when the user moves to another record,
 * adds, deletes, sorts or closes; checkbox and option toggles reach it at once.
 */
#include "guest_screen_fixture.h"
#include "guests/guest_file.h"
#include "state/usage_log.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QGroupBox>

namespace {
// The last names are already in alphabetical order, so a sort keeps the three guests in the order
// given.
std::vector<GuestRecord> threeGuests() {
    return {namedGuest("Mr. and Mrs. Jonas", "Berg"), namedGuest("Ms. Ada", "Quist"),
            namedGuest("Dr. Lee", "Tamm")};
}
} // namespace

TEST_F(GuestScreenTest, AdaptsToAWeddingAndToAMailingList) {
    // Each case gives an event type and its number, the expected window and frame titles, and
    // which wedding-only controls should be visible.
    struct Case {
        EventType type;
        int number;
        const char* title;
        const char* nameFrame;
        const char* afterFrame;
        bool weddingParty, friendOf, totals, reception, receptionOnly;
    };
    const Case cases[] = {
        {testWedding(), 1, "Guest List", "Guest Name, Address, Telephone", "After the Wedding",
         true, true, true, true, true},
        {testSympathy(), 4, "Mailing List", "Name, Address, Telephone",
         "After the Sympathy Acknowledgement", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Deletes the screen from the previous case so that `open` builds a new one under the new
        // event type.
        delete screen.data();
        useType(c.type, c.number);
        open(threeGuests());
        EXPECT_EQ(screen->objectName(), QStringLiteral("guest_list"));
        EXPECT_EQ(screen->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(w<QGroupBox>("frm_name")->title(), QString::fromLatin1(c.nameFrame));
        EXPECT_EQ(w<QGroupBox>("Panel3D3")->title(), QString::fromLatin1(c.afterFrame));
        EXPECT_EQ(label("l_subtote_event"), c.type.name);
        EXPECT_EQ(w<QWidget>("ck_mbr")->isVisible(), c.weddingParty);
        EXPECT_EQ(w<QWidget>("lb_status_3")->isVisible(), c.weddingParty);
        EXPECT_EQ(w<QWidget>("frm_friendof")->isVisible(), c.friendOf);
        EXPECT_EQ(w<QWidget>("f_totals")->isVisible(), c.totals);
        EXPECT_EQ(tb(6)->isVisible(), c.reception);
        EXPECT_EQ(w<QWidget>("l_tote_rec")->isVisible(), c.reception);
        EXPECT_EQ(w<QWidget>("l_subtote_rec")->isVisible(), c.reception);
        EXPECT_EQ(w<QWidget>("opt_invite_3")->isVisible(), c.receptionOnly);
        EXPECT_EQ(w<QWidget>("lb_status_6")->isVisible(), c.receptionOnly);
        // Whatever the type, the screen opens on the first of the three records.
        EXPECT_EQ(caption(), QStringLiteral("Record  1 of  3"));
        EXPECT_EQ(tb(0)->text(), QStringLiteral("Mr. and Mrs. Jonas"));
        // On the first record the button that goes to the first record is disabled, while the one
        // that goes to the last is enabled.
        EXPECT_FALSE(button("btn_rec_1")->isEnabled());
        EXPECT_TRUE(button("btn_rec_3")->isEnabled());
        // The opener stays hidden while the screen is open; the closing test shows it comes back.
        EXPECT_FALSE(opener.isVisible());
    }
}

TEST_F(GuestScreenTest, NavigationStoresEditsAndKeepsCountsCurrent) {
    open(threeGuests());
    EXPECT_EQ(label("lb_status_1"), QStringLiteral("3"));
    // The padding around the street is there to show that the value is trimmed on store.
    tb(1)->setText(QStringLiteral("  14 Harbour Road  "));
    // Count labels follow the click before anything is stored: the invited count drops from 3 to 2
    // and the announcement count rises to 1.
    w<QRadioButton>("opt_invite_2")->click();
    EXPECT_EQ(label("lb_status_1"), QStringLiteral("2"));
    EXPECT_EQ(label("lb_status_2"), QStringLiteral("1"));
    w<QCheckBox>("ck_friendof_1")->click(); // Bride and Groom
    EXPECT_EQ(label("lb_friendof_0"), QStringLiteral("3"));
    EXPECT_EQ(label("lb_friendof_1"), QStringLiteral("1"));
    w<QCheckBox>("ck_gift")->click();
    EXPECT_EQ(label("lb_status_5"), QStringLiteral("1"));
    tb(5)->clear();
    // The wedding total in `l_tote_wed` updates as the digits are typed.
    type(tb(5), QStringLiteral("40"));
    EXPECT_EQ(label("l_tote_wed"), QStringLiteral("Wedding 40"));

    // Moving to the last record stores the first record's edits: the trimmed street,
    // `AnnouncementOnly`, `friend_of` 2, a received gift, and 40 attending.
    press("btn_rec_4");
    EXPECT_EQ(caption(), QStringLiteral("Record  3 of  3"));
    EXPECT_FALSE(button("btn_rec_3")->isEnabled());
    const GuestRecord& first = dm.guests.guest(1);
    EXPECT_EQ(first.address1, QStringLiteral("14 Harbour Road"));
    EXPECT_EQ(first.status, GuestStatus::AnnouncementOnly);
    EXPECT_EQ(first.friend_of, 2);
    EXPECT_EQ(first.gift_received, 1);
    EXPECT_EQ(first.attending_event, 40);
    // Going to the first record reloads the stored values into the widgets, so the trimmed street
    // and the chosen option come back.
    press("btn_rec_1");
    press("btn_rec_0");
    EXPECT_EQ(tb(1)->text(), QStringLiteral("14 Harbour Road"));
    EXPECT_TRUE(w<QRadioButton>("opt_invite_2")->isChecked());
}

TEST_F(GuestScreenTest, MoreThan99PeopleAreCutToTheFirstTwoDigits) {
    open(threeGuests());
    tb(5)->clear();
    // Typing 150 keeps only the first two digits, 15, and shows one message. The value is stored
    // and the total updated at once, with no move to another record.
    type(tb(5), QStringLiteral("150"));
    EXPECT_EQ(tb(5)->text(), QStringLiteral("15"));
    EXPECT_EQ(messagesTitled(QStringLiteral("How about 2 or 3?")), 1);
    EXPECT_EQ(app.ui.last()->text,
              QStringLiteral("No more than 99 people in each party . . . please!"));
    EXPECT_EQ(dm.guests.guest(1).attending_event, 15);
    EXPECT_EQ(label("l_tote_wed"), QStringLiteral("Wedding 15"));

    // In the reception box the letter is dropped and the 3 is shown as two digits, `03`. It is
    // stored as 3, and both the individual-names prompt and the reception total follow it.
    type(tb(6), QStringLiteral("x3"));
    EXPECT_EQ(tb(6)->text(), QStringLiteral("03"));
    EXPECT_EQ(dm.guests.guest(1).attending_reception, 3);
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral("Enter 3 Individual Names"));
    EXPECT_EQ(label("l_tote_rec"), QStringLiteral("Reception 3"));
}

TEST_F(GuestScreenTest, TypedDoubleQuoteBecomesSingleWithOneMessage) {
    open(threeGuests());
    tb(7)->clear();
    // Both quotes are replaced as they are typed, yet only one message appears.
    type(tb(7), QStringLiteral("Table \"A\""));
    EXPECT_EQ(tb(7)->text(), QStringLiteral("Table 'A'"));
    EXPECT_EQ(messagesTitled(QStringLiteral("Double Quotes Not Permitted")), 1);
    EXPECT_TRUE(
        app.ui.last()->text.endsWith(QStringLiteral("This message will not appear again!")));
}

TEST_F(GuestScreenTest, PastedDoubleQuoteIsReplacedOnStoreWithOneMessage) {
    open(threeGuests());
    // `insert` bypasses the per-key check, so the quote is replaced only when the record is stored
    // on moving to the next one.
    tb(1)->insert(QStringLiteral("The \"Old Mill\""));
    press("btn_rec_3");
    EXPECT_EQ(dm.guests.guest(1).address1, QStringLiteral("The 'Old Mill'"));
    EXPECT_EQ(messagesTitled(QStringLiteral("Double Quotes Not Permitted in Guest List")), 1);
    EXPECT_EQ(app.ui.last()->text,
              QStringLiteral("Double Quotes will be replaced with Single Quotes"));
    // A second paste, on record 2 and stored by going to the first record, is replaced silently;
    // the message count stays at 1.
    tb(2)->insert(QStringLiteral("\"Rear\""));
    press("btn_rec_1");
    EXPECT_EQ(dm.guests.guest(2).address2, QStringLiteral("'Rear'"));
    EXPECT_EQ(app.ui.messages.size(), 1u);
}

TEST_F(GuestScreenTest, GoToTakesANumberOrSearchesTheNames) {
    const struct {
        const char* answer; // nullptr: Cancel
        int expectedRecord;
        const char* messageTitle; // nullptr: none
    } cases[] = {
        {"4", 4, nullptr},      {"2.4", 2, nullptr},       {"5", 1, "FIND/GOTO"},
        {"-1", 1, "FIND/GOTO"}, {"0", 3, nullptr},         {"Jon", 4, nullptr},
        {"jon", 2, nullptr},    {"JON", 1, "NAME SEARCH"}, {"", 1, nullptr},
        {nullptr, 1, nullptr},  {" 3 tables", 3, nullptr},
    };
    open({namedGuest("Mr.", "Abbot"), namedGuest("Ms. jonquil", "Avery"), namedGuest("Room", "101"),
          namedGuest("Mr. Jonas", "Berg")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "(cancel)");
        // Each case starts from record 1 with no messages left over, so its expected record and
        // message count are its own.
        press("btn_rec_0");
        app.ui.clear();
        if (c.answer)
            app.ui.inputNext(QString::fromUtf8(c.answer));
        else
            app.ui.cancelNextInput();
        press("btn_rec_2");
        EXPECT_EQ(dm.guests.current_guest, c.expectedRecord);
        EXPECT_EQ(tb(9)->text(), dm.guests.guest(c.expectedRecord).last_name);
        if (c.messageTitle) {
            ASSERT_EQ(app.ui.messages.size(), 1u);
            EXPECT_EQ(app.ui.messages[0].title, QString::fromLatin1(c.messageTitle));
        } else {
            EXPECT_TRUE(app.ui.messages.empty());
        }
    }
    // Searching from where the last case left off (record 3) shows the not-found text. The prompt
    // gives the range 1 to 4, padded like the caption.
    app.ui.inputNext(QStringLiteral("JON"));
    press("btn_rec_2");
    ASSERT_NE(app.ui.last(), nullptr);
    EXPECT_EQ(app.ui.last()->text, QStringLiteral("Cannot find > JON"));
    EXPECT_TRUE(app.ui.prompts.last().startsWith(QStringLiteral(
        "Enter a Record Number from 1 to  4\r\nOR\r\nEnter part or all of a name!")));
}

TEST_F(GuestScreenTest, NameChecksKeepTheUserOnAGuestWithoutALastName) {
    open(threeGuests());
    tb(9)->clear();
    // With the last name cleared, moving away is refused: the screen stays on record 1 and moves
    // the first-name text into the last-name box, leaving the first name empty.
    press("btn_rec_3");
    EXPECT_EQ(messagesTitled(QStringLiteral("LAST NAME REQUIRED")), 1);
    EXPECT_EQ(app.ui.last()->icon, MsgIcon::Information);
    EXPECT_EQ(caption(), QStringLiteral("Record  1 of  3"));
    EXPECT_EQ(tb(9)->text(), QStringLiteral("Mr. and Mrs. Jonas"));
    EXPECT_EQ(tb(0)->text(), QString());
    // The move now succeeds, and the stored full name is the empty first name, a space, then the
    // last name, hence the leading space.
    press("btn_rec_3");
    EXPECT_EQ(caption(), QStringLiteral("Record  2 of  3"));
    EXPECT_EQ(dm.guests.guest(1).full_name, QStringLiteral(" Mr. and Mrs. Jonas"));

    tb(0)->clear();
    tb(9)->clear();
    // With both names empty, Add is refused and no record is appended.
    press("btn_add");
    EXPECT_EQ(messagesTitled(QStringLiteral("GUEST NAME REQUIRED")), 1);
    EXPECT_EQ(app.ui.last()->text, QStringLiteral("You MUST have an entry for the Guest Name."));
    EXPECT_EQ(dm.guests.guest_count(), 3);
}

TEST_F(GuestScreenTest, AddStartsAnEmptyUnderConsiderationGuest) {
    open(threeGuests());
    // A new record goes to the end, with the first invite option and the first friend-of box
    // checked. The first status count already counts it as 1.
    press("btn_add");
    EXPECT_EQ(caption(), QStringLiteral("Record  4 of  4"));
    EXPECT_EQ(tb(0)->text(), QString());
    EXPECT_TRUE(w<QRadioButton>("opt_invite_0")->isChecked());
    EXPECT_TRUE(w<QCheckBox>("ck_friendof_0")->isChecked());
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral("No Individual Names"));
    EXPECT_EQ(label("lb_status_0"), QStringLiteral("1"));
}

TEST_F(GuestScreenTest, AddStopsAt999Guests) {
    std::vector<GuestRecord> many;
    // 998 guests plus one Add reach 999, the limit at which Add is disabled.
    for (int i = 0; i < 998; ++i)
        many.push_back(namedGuest(QStringLiteral("Guest"), QStringLiteral("No%1").arg(i)));
    open(many);
    EXPECT_TRUE(button("btn_add")->isEnabled());
    press("btn_add");
    EXPECT_EQ(caption(), QStringLiteral("Record  999 of  999"));
    EXPECT_FALSE(button("btn_add")->isEnabled());
    // The new record needs a last name, or the move to record 1 would be refused; the delete then
    // removes record 1.
    tb(9)->setText(QStringLiteral("Last"));
    press("btn_rec_1");
    app.ui.answerNext(MsgAnswer::Yes);
    press("btn_delete");
    EXPECT_EQ(dm.guests.guest_count(), 998);
    EXPECT_TRUE(button("btn_add")->isEnabled());
}

TEST_F(GuestScreenTest, DeleteInTheMiddleKeepsTheFollowingGuestsWhole) {
    // The guest after the deleted one carries the full ten individual names and a table number, so
    // the test can check that the shift keeps all of them.
    std::vector<GuestRecord> guests = threeGuests();
    GuestRecord& last = guests[2];
    last.indv_count = 10;
    for (int i = 0; i < 10; ++i)
        last.indv_names[i] = QStringLiteral("Name %1").arg(i + 1);
    last.table_nr = QStringLiteral("9");
    open(guests);
    press("btn_rec_3");

    // Answering No leaves all three records. The question names the guest and the record number,
    // padded with two spaces.
    app.ui.answerNext(MsgAnswer::No);
    press("btn_delete");
    EXPECT_EQ(dm.guests.guest_count(), 3);
    EXPECT_EQ(app.ui.last()->text,
              QStringLiteral("Delete Ms. Ada Quist (Record  2) from the list?"));
    EXPECT_EQ(app.ui.last()->title, QStringLiteral("ARE YOU SURE?"));
    EXPECT_EQ(app.ui.last()->icon, MsgIcon::Critical);

    app.ui.answerNext(MsgAnswer::Yes);
    press("btn_delete");
    ASSERT_EQ(dm.guests.guest_count(), 2);
    EXPECT_EQ(caption(), QStringLiteral("Record  2 of  2"));
    // After the middle record is removed, the last guest becomes record 2 unchanged, and its ten
    // names fill the combo box.
    EXPECT_EQ(dm.guests.guest(2), last);
    EXPECT_EQ(w<QComboBox>("cbo_indvnames")->count(), 10);

    app.ui.answerNext(MsgAnswer::Yes);
    press("btn_delete");
    EXPECT_EQ(caption(), QStringLiteral("Record  1 of  1"));
}

TEST_F(GuestScreenTest, DeletingTheOnlyGuestBlanksIt) {
    // Every mark on the only guest is set, so the test can show that each one clears and that its
    // count drops.
    GuestRecord only = namedGuest("Ms. Ada", "Quist", GuestStatus::ReceptionOnly);
    only.friend_of = 1;
    only.wedding_party = 1;
    only.gift_received = 1;
    only.attending_event = 2;
    only.indv_count = 1;
    only.indv_names[0] = QStringLiteral("Ada");
    open({only});
    app.ui.answerNext(MsgAnswer::Yes);
    press("btn_delete");
    // The record count stays at 1: the only guest is blanked to placeholder texts instead of being
    // removed.
    EXPECT_EQ(dm.guests.guest_count(), 1);
    EXPECT_EQ(tb(0)->text(), QStringLiteral("First Name"));
    EXPECT_EQ(tb(9)->text(), QStringLiteral("Last Name"));
    EXPECT_EQ(tb(5)->text(), QString());
    EXPECT_TRUE(w<QRadioButton>("opt_invite_1")->isChecked());
    EXPECT_TRUE(w<QCheckBox>("ck_friendof_0")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("ck_friendof_1")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("ck_mbr")->isChecked());
    EXPECT_EQ(w<QComboBox>("cbo_indvnames")->count(), 0);
    // The counts drop the deleted guest's marks at once, not at the next move.
    const std::pair<const char*, const char*> counts[] = {
        {"lb_status_6", "0"},   {"lb_status_1", "1"}, {"lb_friendof_1", "0"},
        {"lb_friendof_0", "1"}, {"lb_status_3", "0"}, {"lb_status_5", "0"},
    };
    for (const auto& [name, shown] : counts)
        EXPECT_EQ(label(name), QString::fromLatin1(shown)) << name;
    EXPECT_EQ(label("l_tote_wed"), QStringLiteral("Wedding 0"));

    // Storing the blank record keeps the placeholders as real text, so the full name becomes the
    // two placeholders joined by a space. The status goes back to `Invited` and every count to 0.
    screen->GuestRecord_Store();
    const GuestRecord& g = dm.guests.guest(1);
    EXPECT_EQ(g.full_name, QStringLiteral("First Name Last Name"));
    EXPECT_EQ(g.status, GuestStatus::Invited);
    EXPECT_EQ(g.friend_of, 0);
    EXPECT_EQ(g.gift_received, 0);
    EXPECT_EQ(g.attending_event, 0);
    EXPECT_EQ(g.indv_count, 0);
}

TEST_F(GuestScreenTest, TenIndividualNamesAtMost) {
    GuestRecord g = namedGuest("Mr. and Mrs.", "Lind");
    // Starting at 9 names leaves room for exactly one more before the limit of 10.
    g.indv_count = 9;
    for (int i = 0; i < 9; ++i)
        g.indv_names[i] = QStringLiteral("Child %1").arg(i + 1);
    open({g});
    auto* addNew = button("cmd_indvnames_0");
    auto* del = button("cmd_indvnames_1");
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral(" 1 of 9 Individual Names"));
    EXPECT_TRUE(addNew->isEnabled());
    // Adding fills slot 9 with a placeholder, counts it at once, and disables the add button.
    addNew->click();
    EXPECT_FALSE(addNew->isEnabled());
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral("Overtype to edit new name!"));
    EXPECT_EQ(dm.guests.guest(1).indv_count, 10);
    EXPECT_EQ(dm.guests.guest(1).indv_names[9], QStringLiteral("type new name"));

    // Delete removes the placeholder being edited, which empties slot 9 and re-enables add; the
    // first name is untouched.
    del->click();
    EXPECT_TRUE(addNew->isEnabled());
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral(" 1 of 9 Individual Names"));
    EXPECT_EQ(dm.guests.guest(1).indv_count, 9);
    EXPECT_EQ(dm.guests.guest(1).indv_names[0], QStringLiteral("Child 1"));
    EXPECT_EQ(dm.guests.guest(1).indv_names[9], QString());
}

TEST_F(GuestScreenTest, EnterReplacesTheChosenNameTrimmedOnStore) {
    open(threeGuests());
    auto* box = w<QComboBox>("cbo_indvnames");
    // With no individual names, the delete button starts disabled.
    EXPECT_FALSE(button("cmd_indvnames_1")->isEnabled());
    box->lineEdit()->clear();
    type(box->lineEdit(), QStringLiteral("  Jonas  "));
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral("Press ENTER to confirm!"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter adds the typed name to the box, which enables delete and turns the prompt into a
    // position label.
    QCoreApplication::sendEvent(box->lineEdit(), &enter);
    EXPECT_EQ(box->count(), 1);
    EXPECT_TRUE(button("cmd_indvnames_1")->isEnabled());
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral(" 1 of 1 Individual Names"));

    // The second name goes through the add button, and Enter replaces its placeholder with the
    // typed text.
    button("cmd_indvnames_0")->click();
    box->lineEdit()->setText(QStringLiteral("Mia"));
    QCoreApplication::sendEvent(box->lineEdit(), &enter);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("Mia"));
    EXPECT_EQ(label("lbl_indvnames"), QStringLiteral(" 2 of 2 Individual Names"));

    press("btn_rec_3");
    // The padded name comes back trimmed only after the store on moving to the next record.
    EXPECT_EQ(dm.guests.guest(1).individualNames(), (QStringList{"Jonas", "Mia"}));
}

TEST_F(GuestScreenTest, ReceptionOnlyAdviceOnlyForTheFirstSuchGuest) {
    open(threeGuests());
    const QString title = QStringLiteral("MARKING SELECTED GUESTS AS RECEPTION ONLY");
    // The first guest marked reception-only gets the advice message; the count shows 1.
    w<QRadioButton>("opt_invite_3")->click();
    EXPECT_EQ(messagesTitled(title), 1);
    EXPECT_EQ(app.ui.last()->icon, MsgIcon::Information);
    EXPECT_EQ(label("lb_status_6"), QStringLiteral("1"));
    press("btn_rec_3");
    w<QRadioButton>("opt_invite_3")->click();
    // Marking a second guest, then showing a reception-only guest again, adds no message, while
    // the count rises to 2.
    press("btn_rec_0"); // shows a Reception Only guest
    EXPECT_EQ(messagesTitled(title), 1);
    EXPECT_EQ(label("lb_status_6"), QStringLiteral("2"));
}

TEST_F(GuestScreenTest, SortReloadsTheListInOrder) {
    open(threeGuests());
    press("btn_rec_4");
    // The lowercase last name sorts ahead of the others, so the sort ignores case. The list
    // becomes the edited guest first, then the two others in their old order, which puts the old
    // second guest at record 3.
    tb(0)->setText(QStringLiteral("Ms. Bea"));
    tb(9)->setText(QStringLiteral("abel"));
    press("btn_sort");
    EXPECT_EQ(caption(), QStringLiteral("Record  1 of  3"));
    EXPECT_EQ(tb(9)->text(), QStringLiteral("abel"));
    EXPECT_EQ(dm.guests.guest(3).last_name, QStringLiteral("Quist"));
    // Sorting also leaves a backup of the list file.
    EXPECT_TRUE(QFile::exists(guestListBackupPath(dm)));
}

TEST_F(GuestScreenTest, ClosingSavesSortedLogsTheVisitAndGivesBackTheOpener) {
    open(threeGuests());
    // Advancing the clock by 25 minutes sets the start and end times that the usage log line
    // records.
    app.clock.advanceSeconds(25 * 60);
    press("btn_rec_4");
    tb(9)->setText(QStringLiteral("Adler"));
    screen->close();
    EXPECT_TRUE(opener.isVisible());
    const auto saved = parseGuestFile(QString::fromUtf8(app.read("data/G01.005")));
    ASSERT_TRUE(saved.ok);
    // The edit to the last record is saved at close, and the save is sorted, so the new last name
    // comes first.
    EXPECT_EQ(saved.records.front().last_name, QStringLiteral("Adler"));
    EXPECT_EQ(app.read("data/backup_G01.005"), app.read("data/G01.005"));
    EXPECT_EQ(app.read("datalogs/LOG.005"),
              QByteArray("\"06-04-2026\",\"Guest List Maintenance\",\"19:30\",\"19:55\"\r\n"));
    EXPECT_EQ(app.ui.busyDepth, 0);
}

TEST_F(GuestScreenTest, AListSavedWithoutNamesStillOpensOnAGuest) {
    open({namedGuest(QString(), QString())});
    screen->close();
    // A guest with no names is still written, and the file begins with the header shown here.
    EXPECT_TRUE(app.read("data/G01.005").startsWith("V5\r\n0\r\n"));
    // Reopening with no guests still shows one record.
    open({});
    EXPECT_EQ(dm.guests.guest_count(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Record  1 of  1"));
}

TEST_F(GuestScreenTest, CountBoxesTakeOnlyDigits) {
    open(threeGuests());
    tb(5)->clear();
    // Non-digit characters, the double quote among them, are dropped silently here, unlike in the
    // text boxes, where a quote raises a message.
    type(tb(5), QStringLiteral("1\"a-2"));
    EXPECT_EQ(tb(5)->text(), QStringLiteral("12"));
    EXPECT_TRUE(app.ui.messages.empty());
}

// A screen reader checks a box through its toggle action, without a click; the
// keyboard's space bar and arrow keys do the same through the button's toggle.
TEST_F(GuestScreenTest, ToggledByAssistiveTechnologyChangesTheGuest) {
    struct Case {
        // Each case names a control, reads the record field it sets, gives the value expected
        // after the toggle, and names the count label that should show it. The thank-you box has
        // no count label.
        const char* control;
        std::function<int(const GuestRecord&)> field;
        int expected;
        const char* countLabel;
        const char* count;
    } cases[] = {
        {"opt_invite_0", [](const GuestRecord& g) { return g.status; }, 0, "lb_status_0", "1"},
        {"opt_invite_2", [](const GuestRecord& g) { return g.status; }, 2, "lb_status_2", "1"},
        {"ck_friendof_1", [](const GuestRecord& g) { return g.friend_of; }, 2, "lb_friendof_1",
         "1"},
        {"ck_mbr", [](const GuestRecord& g) { return g.wedding_party; }, 1, "lb_status_3", "1"},
        {"ck_resprcvd", [](const GuestRecord& g) { return g.response_received; }, 1, "lb_status_4",
         "1"},
        {"ck_gift", [](const GuestRecord& g) { return g.gift_received; }, 1, "lb_status_5", "1"},
        {"ck_thank", [](const GuestRecord& g) { return g.thank_you_sent; }, 1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        GuestRecord g = namedGuest("Ms. Ada", "Quist", GuestStatus::Invited);
        // The friend-of field is cleared so that the friend-of box starts unchecked and the toggle
        // turns it on.
        g.friend_of = 0;
        open({g});
        auto* button = w<QAbstractButton>(QString::fromLatin1(c.control));
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a11y, nullptr);
        ASSERT_NE(a11y->actionInterface(), nullptr);
        // The toggle action checks the box without a click, and the record field changes before
        // any store.
        a11y->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        ASSERT_TRUE(button->isChecked());
        EXPECT_EQ(c.field(dm.guests.guest(1)), c.expected) << "before any store";
        if (c.countLabel) {
            EXPECT_EQ(label(QString::fromLatin1(c.countLabel)), QString::fromLatin1(c.count));
        }
        // Deletes this case's screen so that the next `open` starts fresh.
        delete screen.data();
    }
}

TEST_F(GuestScreenTest, DoubleQuoteTypedIntoTheIndividualNamesBoxIsReplaced) {
    open(threeGuests());
    auto* box = w<QComboBox>("cbo_indvnames");
    // Keys reach an editable combo box first; it hands them to its line edit itself.
    type(box, QStringLiteral("Ada \"Jo\""));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("Ada 'Jo'"));
    EXPECT_EQ(messagesTitled(QStringLiteral("Double Quotes Not Permitted")), 1);
}
