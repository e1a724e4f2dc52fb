/*
 * Drives the event selector, opened from the master screen's event button, over a folder holding a
 * wedding (type 01, 40 guests and a 39-guest backup), a birthday (type 02, one guest of a new
 * list) and a sympathy type never used. Tests open it through open(), pick a type row and a
 * guest-list source, may type a name, and press Done (0) or Cancel (1). They then compare the data
 * folder byte for byte through files(), the messages recorded by app.ui, and the DataModule that
 * the master screen shares. Guest records are built from an index, so a copied list can be checked
 * field by field, and write-fault and file-size hooks make saves fail so that a failed switch can
 * be shown to leave every file and setting as it was.
 */
#include "event/event_data.h"
#include "guests/guest_file.h"
#include "guests/guest_list_transfer.h"
#include "platform/atomic_file.h"
#include "screens/common/help_window.h"
#include "screens/event/event_selector_screen.h"
#include "screens/shell/master_screen.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/wording/wording_session.h"
#include "support/event_type_fixtures.h"
#include "support/qstring_print.h"
#include "support/test_support.h"
#include "wording/wording_file.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace EventField;

namespace {

// Code 02 ties this type to the 02 files; the first name field becomes HNR, and the wedding papers
// and bride/groom switches are turned off.
EventType birthday() {
    EventType t = testWedding();
    t.code = QStringLiteral("02");
    t.name = QStringLiteral("Birthday Party");
    t.nameFields[0] = {QStringLiteral("HNR"), 2400, QStringLiteral("Guest of Honor")};
    t.WeddingPapersSwitch = 0;
    t.BrideGroomSwitch = 0;
    return t;
}

// Every field follows from n, so guest(i + 1) can be rebuilt later and compared with copy results;
// status cycles through 2, 3, 1 and table_nr through 1 to 7, so a reset to one value is visible.
GuestRecord guest(int n) {
    GuestRecord g;
    g.name_line = QStringLiteral("Mr. and Mrs. Guest%1").arg(n);
    // The family number is zero-padded to two digits: n 3 gives "Family03".
    g.last_name = QStringLiteral("Family%1").arg(n, 2, 10, QLatin1Char('0'));
    g.address1 = QStringLiteral("%1 Elm Street").arg(n);
    g.city_state_zip = QStringLiteral("Ourtown, State");
    g.inner_envelope = QStringLiteral("Aunt Jane %1").arg(n);
    g.status = 1 + n % 3;
    g.response_received = n % 2;
    g.attending_event = 2;
    g.attending_reception = 1;
    g.table_nr = QString::number(n % 7 + 1);
    g.gift_received = 1;
    g.thank_you_sent = 1;
    g.gift_description = QStringLiteral("Vase");
    g.indv_count = 1;
    g.indv_names[0] = QStringLiteral("Ann %1").arg(n);
    // full_name is derived from the fields set above, so it is rebuilt last.
    g.rebuildFullName();
    return g;
}

// Numbering starts at 1, so element i of guests(40) equals guest(i + 1), as the copy check at 878
// expects.
std::vector<GuestRecord> guests(int count) {
    std::vector<GuestRecord> list;
    for (int i = 1; i <= count; ++i)
        list.push_back(guest(i));
    return list;
}

// The older file form: no inner-envelope line (the second of each guest's four).
QByteArray olderFile(const std::vector<GuestRecord>& records) {
    const QStringList lines = formatGuestFile(records).split(QStringLiteral("\r\n"));
    QStringList kept = {QStringLiteral("V3"), lines[1]};
    for (int i = 2; i < lines.size(); ++i)
        if ((i - 2) % 4 != 1)
            kept << lines[i];
    return kept.join(QStringLiteral("\r\n")).toUtf8();
}

// The type number is zero-padded: file("G", 1) gives "data/G01.000".
QString file(const char* letter, int type) {
    return QStringLiteral("data/%1%2.000")
        .arg(QLatin1String(letter))
        .arg(type, 2, 10, QLatin1Char('0'));
}

// A wedding with 40 guests and a birthday with the one guest of a new list, each with
// its event record, ensemble and wordings; the sympathy type has never been used.
struct SelectorTest : ::testing::Test {
    TestApp app;
    DataModule& dm = *app.dm;
    HelpWindow help;
    // The master screen is built by start(), so a test can change files before it loads them.
    std::unique_ptr<MasterScreen> master;

    // Only types 1 and 2 get event, guest, ensemble and wording files; type 3 gets none, so
    // choosing it must create them.
    void SetUp() override {
        app.write(QStringLiteral("581204.ldr"),
                  testTypeList({testWedding(), birthday(), testSympathy()}));
        app.write(QStringLiteral("581204.html"), "<html><a name=\"ctx0\"></a></html>");
        Config c;
        c.EventTypeNumber = 1;
        c.FirstUseDate = QStringLiteral("05/01/2026");
        c.LastBackupDate = QStringLiteral("06/03/2026");
        Config_Put(c, dm.folder);
        writeEvent(1, QStringLiteral("Janet's Wedding"), QStringLiteral("Janet"));
        writeGuests(1, guests(40));
        // The wedding's 39-guest backup is a separate file; the round trip at 1123 checks that it
        // is left untouched.
        app.write(file("backup_G", 1), formatGuestFile(guests(39)).toUtf8());
        writeEvent(2, QStringLiteral("Sam's 40th"), QStringLiteral("Sam"));
        writeGuests(2, clearedGuestList());
        for (int type : {1, 2}) {
            // Both ensembles start as copies of 581204.C01, so one test can alter the birthday's
            // alone.
            app.write(file("C", type), app.read(QStringLiteral("581204.C01")));
            app.write(file("W", type), QStringLiteral("\"wordings of %1\"\r\n").arg(type).toUtf8());
        }
    }
    void TearDown() override {
        // Selector windows left open by a failed check are deleted here, before the fixture's app
        // and DataModule go away.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<EventSelectorScreen*>(w))
                delete w;
    }

    void writeEvent(int type, const QString& name, const QString& first) {
        EventRecord r;
        r[BGN] = first;
        r[WL0] = QStringLiteral("Harbour Hall %1").arg(type);
        app.write(file("E", type), serializeEventData(r, name).toUtf8());
    }
    void writeGuests(int type, const std::vector<GuestRecord>& list) {
        app.write(file("G", type), formatGuestFile(list).toUtf8());
    }
    // A parse failure is reported, but the records are returned anyway so the caller's own checks
    // still run.
    std::vector<GuestRecord> readGuests(int type) const {
        const GuestFileContent c = parseGuestFile(QString::fromUtf8(app.read(file("G", type))));
        EXPECT_TRUE(c.ok) << type;
        return c.records;
    }
    QString eventName(int type) const {
        EventRecord r;
        return parseEventData(QString::fromUtf8(app.read(file("E", type))), r).name;
    }
    // Every file of the application folder but the settings, by name.
    std::map<QString, QByteArray> files() const {
        // Only files directly in data/ are read, keyed by name, so two snapshots compare equal
        // only when every file name and byte matches.
        std::map<QString, QByteArray> all;
        for (const QString& name : QDir(app.path(QStringLiteral("data"))).entryList(QDir::Files))
            all[name] = app.read(QStringLiteral("data/") + name);
        return all;
    }

    void start() {
        // load() must succeed; the recorded messages are cleared afterwards, so later counts only
        // see what the selector caused.
        master = std::make_unique<MasterScreen>(dm, help);
        ASSERT_TRUE(master->load());
        master->show();
        QApplication::processEvents();
        QApplication::processEvents();
        app.ui.clear();
    }
    // Starts the master on first use, clicks btn_event and returns the selector that is then
    // visible, or null after recording a failure.
    QPointer<EventSelectorScreen> open() {
        if (!master)
            start();
        master->findChild<QPushButton*>(QStringLiteral("btn_event"))->click();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<EventSelectorScreen*>(w); s && s->isVisible())
                return s;
        ADD_FAILURE() << "the event selector did not open";
        return nullptr;
    }
    template <typename W> static W* child(QWidget* s, const char* name) {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QString text(QWidget* s, const char* label) { return child<QLabel>(s, label)->text(); }
    static void chooseType(QWidget* s, int row) {
        child<QListWidget>(s, "lb_event_type")->setCurrentRow(row);
    }
    static void chooseSource(QWidget* s, int index) {
        child<QComboBox>(s, "cbo_event_list")->setCurrentIndex(index);
    }
    // 0 is Done; any other value is Cancel.
    static void press(QWidget* s, int button) {
        child<QPushButton>(s, button == 0 ? "btn_event_done_0" : "btn_event_done_1")->click();
        QApplication::processEvents();
    }
    // Chooses the type and the source, and presses Done.
    void switchTo(int row, int source, const QString& name = {}) {
        // A null name leaves the name box as the selector filled it; an empty string would clear
        // it.
        auto s = open();
        ASSERT_TRUE(s);
        chooseType(s, row);
        chooseSource(s, source);
        if (!name.isNull())
            child<QLineEdit>(s, "txt_event_name")->setText(name);
        press(s, 0);
        // Every successful switch must close the selector.
        EXPECT_TRUE(s.isNull()) << "the selector stayed open";
    }
    QString frameCaption() const {
        return master->findChild<QGroupBox*>(QStringLiteral("frame_event"))->title();
    }
};

TEST_F(SelectorTest, OpensOverTheMainScreenWithTheCurrentEvent) {
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_FALSE(master->isVisible());
    // The selector takes the master's place, and without a close button it is left through its
    // buttons or Escape.
    EXPECT_EQ(s->pos(), master->pos());
    EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
    auto* types = child<QListWidget>(s, "lb_event_type");
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->item(2)->text(), QStringLiteral("Sympathy Acknowledgement"));
    EXPECT_EQ(types->currentRow(), 0);
    auto* sources = child<QComboBox>(s, "cbo_event_list");
    ASSERT_EQ(sources->count(), 4);
    EXPECT_EQ(sources->itemText(3), QStringLiteral("Create New Guest List"));
    EXPECT_EQ(sources->currentIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(s, "txt_event_name")->text(), QStringLiteral("Janet's Wedding"));
    // Counts are written with two spaces before the number, singular "There is  1 Guest" and
    // plural "There are  40 Guests".
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("There are  40 Guests on this List"));
    EXPECT_EQ(text(s, "lbl_gl_info"),
              QStringLiteral("The current Guest List for the Wedding will be used."));
    EXPECT_FALSE(child<QLabel>(s, "lbl_status")->isVisible());
    EXPECT_EQ(child<QPushButton>(s, "btn_event_done_0")->toolTip(),
              QStringLiteral("Saves your changes and activates the paper selector."));

    // A type that was never used has no name yet and no list.
    chooseType(s, 2);
    EXPECT_EQ(child<QLineEdit>(s, "txt_event_name")->text(), QString());
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("Guest List is empty!"));
    chooseType(s, 1);
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("There is  1 Guest on this List"));
    // With the birthday chosen and the wedding's list as source, the info names both lists and the
    // count follows the source list (40), not the target.
    chooseSource(s, 0);
    EXPECT_EQ(text(s, "lbl_gl_info"),
              QStringLiteral("The Wedding Guest List will overwrite the existing Birthday Party "
                             "Guest List."));
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("There are  40 Guests on this List"));

    // A screenshot is saved only when the environment variable names a folder.
    if (const QByteArray dir = qgetenv("ORVELLA_SCREENSHOT_DIR"); !dir.isEmpty())
        s->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("event_selector.png")));
}

// The five controls must follow each other in tab order and each must have a non-empty accessible
// name.
TEST_F(SelectorTest, WorksFromTheKeyboardAndTheAccessibilityBus) {
    auto s = open();
    ASSERT_TRUE(s);
    auto* types = child<QListWidget>(s, "lb_event_type");
    QWidget* const order[] = {
        types, child<QLineEdit>(s, "txt_event_name"), child<QComboBox>(s, "cbo_event_list"),
        child<QPushButton>(s, "btn_event_done_0"), child<QPushButton>(s, "btn_event_done_1")};
    // Steps along the focus chain, skipping widgets that take no tab focus or are hidden.
    auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
        return w;
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
    for (QWidget* w : order)
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();

    // Moving to row 1 also moves the source to index 1, that type's own list, and loads the
    // birthday's name.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(types, &down);
    EXPECT_EQ(types->currentRow(), 1);
    EXPECT_EQ(child<QComboBox>(s, "cbo_event_list")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(s, "txt_event_name")->text(), QStringLiteral("Sam's 40th"));

    // Escape is Cancel.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(s, &escape);
    QApplication::processEvents();
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(master->isVisible());
    // Cancel leaves the wedding as the current type.
    EXPECT_EQ(dm.config.EventTypeNumber, 1);
}

TEST_F(SelectorTest, UseSwitchesEveryFileAndTheMainScreenFollows) {
    // The birthday's ensemble has no paper for invitations.
    QByteArray ensemble = app.read(file("C", 2));
    // Only the birthday's copy is changed, and 802 checks the replacement matched, so the two
    // ensembles really differ.
    ensemble.replace("\r\n1,2,3,3,", "\r\n0,2,3,3,");
    ASSERT_NE(ensemble, app.read(file("C", 1)));
    app.write(file("C", 2), ensemble);
    start();
    EXPECT_TRUE(master->findChild<QPushButton*>(QStringLiteral("btn_doit_0"))->isEnabled());
    const auto before = files();
    // Switching to the birthday with its own list must reload event, type, guests, ensemble and
    // captions, report nothing, change no data file and save the new type and name in the
    // settings.
    switchTo(1, 1);
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(dm.config.EventTypeNumber, 2);
    EXPECT_EQ(dm.eventFile(QStringLiteral("W")), app.path(file("W", 2)));
    EXPECT_EQ(dm.config.EventName, QStringLiteral("Sam's 40th"));
    EXPECT_EQ(dm.event[BGN], QStringLiteral("Sam"));
    EXPECT_EQ(dm.eventType.name, QStringLiteral("Birthday Party"));
    EXPECT_EQ(dm.guests.guest_count(), 1);
    EXPECT_EQ(frameCaption(), QStringLiteral("Birthday Party . . ."));
    EXPECT_EQ(master->findChild<QPushButton*>(QStringLiteral("btn_doit_4"))->text(),
              QStringLiteral("Name Cards"));
    EXPECT_FALSE(master->findChild<QPushButton*>(QStringLiteral("btn_doit_0"))->isEnabled());
    EXPECT_EQ(dm.ensemble.item_layout[0], 0);
    EXPECT_EQ(master->windowTitle(),
              QStringLiteral("Tessavo's Orvella using Paper Stock Fine Rule"));
    EXPECT_TRUE(app.ui.messages.empty()) << app.ui.messages.front().title.toStdString();
    EXPECT_EQ(files(), before);
    Config saved;
    Config_Get(saved, dm.folder, app.ui);
    EXPECT_EQ(saved.EventTypeNumber, 2);
    EXPECT_EQ(saved.EventName, QStringLiteral("Sam's 40th"));
}

// The three cases show that a one-guest target is overwritten silently, while a two-guest target
// asks: No keeps the target, Yes copies the list.
TEST_F(SelectorTest, CopyAsksOnlyWhenTheListHoldsMoreThanOneGuest) {
    const struct {
        int targetGuests;
        MsgAnswer answer;
        bool asked, copied;
    } cases[] = {{1, MsgAnswer::Yes, false, true},
                 {2, MsgAnswer::No, true, false},
                 {2, MsgAnswer::Yes, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetGuests);
        writeGuests(2, guests(c.targetGuests));
        // The backup of the previous case is removed, so 873 can only find the list this case
        // replaced.
        QFile::remove(app.path(file("G", 2) + QStringLiteral(".replaced")));
        const QByteArray oldTarget = app.read(file("G", 2));
        const QByteArray source = app.read(file("G", 1));
        auto s = open();
        ASSERT_TRUE(s);
        chooseType(s, 1);
        chooseSource(s, 0);
        app.ui.clear();
        // Old answers are dropped, so the question here gets exactly this case's answer.
        app.ui.answers.clear();
        app.ui.answerNext(c.answer);
        press(s, 0);
        EXPECT_EQ(app.ui.countTitled(QStringLiteral("OVERWRITE GUEST LIST")), c.asked ? 1 : 0);
        if (c.asked) {
            const auto& m = app.ui.messages.front();
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_EQ(m.buttons, MsgButtons::YesNo);
            EXPECT_TRUE(m.text.startsWith(
                QStringLiteral("The Sam's 40th Guest List contains  2 Guests!\r\n\r\n"
                               "Are you sure you want to overwrite this Guest List\r\n"
                               "with the Wedding Guest List?")))
                << m.text.toStdString();
        }
        // The source list is never altered, whatever the answer.
        EXPECT_EQ(app.read(file("G", 1)), source);
        if (!c.copied) {
            EXPECT_FALSE(s.isNull());
            EXPECT_EQ(app.read(file("G", 2)), oldTarget);
            EXPECT_EQ(dm.config.EventTypeNumber, 1);
            // After No the selector is still open and is left by Cancel.
            press(s, 1);
            continue;
        }
        EXPECT_TRUE(s.isNull());
        // The replaced list is kept beside the new one.
        EXPECT_EQ(app.read(file("G", 2) + QStringLiteral(".replaced")), oldTarget);
        const std::vector<GuestRecord> copied = readGuests(2);
        ASSERT_EQ(copied.size(), 40u);
        // A copy keeps names, inner envelope, response_received and individual names, but sets
        // status to UnderConsideration and clears attendance, table and gift fields.
        for (int i = 0; i < 40; ++i) {
            const GuestRecord& g = copied[std::size_t(i)];
            const GuestRecord from = guest(i + 1);
            EXPECT_EQ(g.full_name, from.full_name);
            EXPECT_EQ(g.inner_envelope, from.inner_envelope);
            EXPECT_EQ(g.status, GuestStatus::UnderConsideration);
            EXPECT_EQ(g.attending_event + g.attending_reception, 0);
            EXPECT_EQ(g.table_nr, QString());
            EXPECT_EQ(g.gift_received + g.thank_you_sent, 0);
            EXPECT_EQ(g.gift_description, QString());
            EXPECT_EQ(g.response_received, from.response_received);
            EXPECT_EQ(g.indv_names[0], from.indv_names[0]);
        }
        EXPECT_EQ(dm.guests.guest_count(), 40);
        // Back to the wedding for the next case.
        switchTo(0, 0);
    }
}

// The birthday's one guest is cleared without a question and no backup is made; the wedding's
// forty are asked about.
TEST_F(SelectorTest, ClearAsksWhenItWouldLoseGuestsAndKeepsTheOldList) {
    const QByteArray wedding = app.read(file("G", 1));
    // The birthday holds only the sample guest: cleared without a question.
    switchTo(1, 3);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("CLEAR GUEST LIST")), 0);
    EXPECT_FALSE(QFile::exists(app.path(file("G", 2) + QStringLiteral(".replaced"))));

    // The wedding's forty: asked, and No changes nothing.
    auto s = open();
    chooseType(s, 0);
    chooseSource(s, 3);
    EXPECT_EQ(text(s, "lbl_gl_info"), QStringLiteral("The Wedding Guest List will be cleared!"));
    app.ui.answerNext(MsgAnswer::No);
    press(s, 0);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("CLEAR GUEST LIST")), 1);
    EXPECT_EQ(app.read(file("G", 1)), wedding);
    // The first switch moved to the birthday, and a No on the wedding's clear must leave it there.
    EXPECT_EQ(dm.config.EventTypeNumber, 2);

    app.ui.clear();
    press(s, 0); // unscripted: Yes
    EXPECT_TRUE(s.isNull());
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("CLEAR GUEST LIST")), 1);
    // The message gives the count and the path of the kept backup in native separators.
    EXPECT_TRUE(app.ui.messages.front().text.startsWith(
        QStringLiteral("The Janet's Wedding Guest List contains  40 Guests!")));
    EXPECT_TRUE(app.ui.messages.front().text.contains(
        QDir::toNativeSeparators(app.path(file("G", 1) + QStringLiteral(".replaced")))));
    // The file and the in-memory list both become the cleared list, and the old bytes are kept in
    // the .replaced file.
    EXPECT_EQ(readGuests(1), clearedGuestList());
    EXPECT_EQ(dm.guests.records, clearedGuestList());
    EXPECT_EQ(app.read(file("G", 1) + QStringLiteral(".replaced")), wedding);
    EXPECT_EQ(dm.config.EventTypeNumber, 1);
}

// The original asked only from the count in the file's header: a damaged list whose
// header says one guest was overwritten without a word.
TEST_F(SelectorTest, ADamagedListIsAskedAboutAndKept) {
    // The header claims one guest, but the record is cut off, so the list counts as empty yet
    // still asks before being overwritten.
    const QByteArray damaged = "V5\r\n1\r\n\"Mr. and Mrs. Ruth\",\"Cole\",\"12 Oak";
    app.write(file("G", 2), damaged);
    auto s = open();
    chooseType(s, 1);
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("Guest List is empty!"));
    chooseSource(s, 0);
    app.ui.answerNext(MsgAnswer::No);
    press(s, 0);
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("OVERWRITE GUEST LIST")), 1);
    EXPECT_TRUE(app.ui.messages.front().text.startsWith(
        QStringLiteral("The Sam's 40th Guest List cannot be read!")));
    EXPECT_EQ(app.read(file("G", 2)), damaged);
    EXPECT_FALSE(s.isNull());

    // No answer is scripted this time; the damaged bytes are kept as .replaced and the 40 wedding
    // guests are written.
    press(s, 0);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(app.read(file("G", 2) + QStringLiteral(".replaced")), damaged);
    EXPECT_EQ(readGuests(2).size(), 40u);
}

// Copying used the reader of the current list, which repairs what it reads: another
// event's older list was rewritten and announced, a damaged one restored or rebuilt.
TEST_F(SelectorTest, CopyReadsTheOtherListAsItStands) {
    // The birthday holds a three-guest list in the older form, and the wedding copies it; the
    // older file must stay as it was, and the only message is the overwrite question for the
    // wedding's forty.
    const QByteArray older = olderFile(guests(3));
    app.write(file("G", 2), older);
    switchTo(0, 1);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("OVERWRITE GUEST LIST")), 1);
    EXPECT_EQ(app.ui.messages.size(), 1u) << app.ui.messages.back().title.toStdString();
    EXPECT_EQ(app.read(file("G", 2)), older);
    const std::vector<GuestRecord> copied = readGuests(1);
    ASSERT_EQ(copied.size(), 3u);
    // The older form has no inner-envelope line, so the third guest's inner envelope comes out as
    // its full name.
    EXPECT_EQ(copied[2].inner_envelope, guest(3).full_name);

    // A list that cannot be read is not copied: nothing changes and nothing is repaired.
    const QByteArray damaged = "V5\r\n2\r\n";
    app.write(file("G", 2), damaged);
    const auto before = files();
    app.ui.clear();
    auto s = open();
    chooseSource(s, 1);
    press(s, 0);
    EXPECT_FALSE(s.isNull());
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages.front().title, QStringLiteral("COPY GUEST LIST"));
    EXPECT_EQ(files(), before);
    press(s, 1);
}

// A list that cannot be written leaves the event as it was, with the selector open.
TEST_F(SelectorTest, AFullDiskChangesNothing) {
    start();
    const auto before = files();
    const std::vector<GuestRecord> inMemory = dm.guests.records;
    auto s = open();
    chooseType(s, 1);
    chooseSource(s, 0);
    {
        // The size limit applies only inside this block, around the Done press.
        FileSizeLimit full(1000);
        press(s, 0);
    }
    // A failed save keeps the selector open and leaves settings, guests and files as they were.
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("SAVING LIST")), 1);
    EXPECT_EQ(dm.config.EventTypeNumber, 1);
    EXPECT_EQ(dm.config.EventName, QStringLiteral("Janet's Wedding"));
    EXPECT_EQ(dm.guests.records, inMemory);
    EXPECT_EQ(files(), before);
    press(s, 1);
}

// A disk without room for the new event's files, at each of them: the user stays on the
// event he had, is told that the disk is at fault, and no part of the new event is left.
TEST_F(SelectorTest, NoRoomForANewEventKeepsTheEventTheUserHad) {
    start();
    const auto before = files();
    const std::vector<GuestRecord> inMemory = dm.guests.records;
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"E04.000", "NEW EVENT NOT STARTED"},
        {"C04.000", "NEW EVENT NOT STARTED"},
        {"W04.000", "NEW EVENT NOT STARTED"},
        {"G04.000", "SAVING LIST"},
    };
    // Each case fails one of the new type 04 files with ENOSPC; the message must carry the
    // system's text for that error, and no other file or setting may change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        app.ui.clear();
        auto s = open();
        // Source 2 is the sympathy type's own list, which does not exist yet.
        chooseType(s, 2); // never used before
        chooseSource(s, 2);
        setWriteFault([&](const QString& path) {
            return path.endsWith(QString::fromLatin1(c.file)) ? ENOSPC : 0;
        });
        press(s, 0);
        // The fault is removed right after the press, so the later writes in the loop succeed.
        setWriteFault({});
        EXPECT_FALSE(s.isNull()) << "the selector stays open";
        EXPECT_FALSE(app.ui.terminated());
        ASSERT_EQ(app.ui.countTitled(QString::fromLatin1(c.title)), 1);
        EXPECT_TRUE(app.ui.messages.back().text.contains(qt_error_string(ENOSPC)));
        EXPECT_EQ(app.ui.countTitled(QStringLiteral("Critical Backup File (C01.000) NOT FOUND")),
                  0);
        EXPECT_EQ(dm.config.EventTypeNumber, 1);
        EXPECT_EQ(dm.config.EventName, QStringLiteral("Janet's Wedding"));
        EXPECT_EQ(dm.guests.records, inMemory);
        EXPECT_EQ(files(), before);
        press(s, 1);
    }
}

// Only Done writes the typed name: outer spaces are trimmed and double quotes become single ones.
// Cancel and the close request leave every file as it was.
TEST_F(SelectorTest, TheNameTypedIsWrittenOnlyByDone) {
    const QString typed = QStringLiteral("  Janet & Tom's \"Big\" Day ");
    const struct {
        const char* way;
        std::function<void(QWidget*)> leave;
        bool written;
    } cases[] = {
        {"Done", [](QWidget* s) { press(s, 0); }, true},
        {"Cancel", [](QWidget* s) { press(s, 1); }, false},
        {"close request", [](QWidget* s) { s->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The event file is rewritten each round because the Done case renamed it.
        writeEvent(1, QStringLiteral("Janet's Wedding"), QStringLiteral("Janet"));
        const auto before = files();
        dm.config.EventName = QStringLiteral("Janet's Wedding");
        auto s = open();
        // Looking at another type and back must not lose or write the typed name.
        chooseType(s, 1); // looked at, then back
        chooseType(s, 0);
        child<QLineEdit>(s, "txt_event_name")->setText(typed);
        c.leave(s);
        QApplication::processEvents();
        EXPECT_TRUE(s.isNull());
        EXPECT_TRUE(master->isVisible());
        EXPECT_EQ(dm.config.EventTypeNumber, 1);
        const QString expected = c.written ? QStringLiteral("Janet & Tom's 'Big' Day")
                                           : QStringLiteral("Janet's Wedding");
        EXPECT_EQ(eventName(1), expected);
        EXPECT_EQ(dm.config.EventName, expected);
        if (!c.written) {
            EXPECT_EQ(files(), before);
        }
        Config saved;
        Config_Get(saved, dm.folder, app.ui);
        EXPECT_EQ(saved.EventName, expected);
        // The saved settings also hold the master's position in twips.
        EXPECT_EQ(saved.WindowLeft, master->positionTwips().x());
    }
}

// An event type used for the first time starts empty, without the messages meant for
// lost files; a begun event whose record is lost is told, and gets none of the
// previous event's names either.
TEST_F(SelectorTest, ANewEventStartsEmptyAndALostRecordIsTold) {
    // The sympathy type (type 04) gets a new list, its typed name, a copy of C01 and placeholder
    // wordings, without any messages about lost files.
    switchTo(2, 2, QStringLiteral("Grandpa's Memorial"));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Missing or Corrupted Event Data File")), 0);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Missing C")), 0);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("BUILDING LIST")), 0);
    EXPECT_EQ(readGuests(4), clearedGuestList());
    EXPECT_EQ(eventName(4), QStringLiteral("Grandpa's Memorial"));
    EXPECT_EQ(dm.event[BGN], QString());
    EXPECT_EQ(dm.event[WL0], QString());
    EXPECT_EQ(app.read(file("C", 4)), app.read(QStringLiteral("581204.C01")));
    // Its custom wordings file is there from the start: the first wording opened finds
    // it and tells nothing.
    EXPECT_EQ(app.read(file("W", 4)), serializeWordingFile(placeholderWordings()).toUtf8());
    EXPECT_EQ(WordingFile_Read(dm), WordingFileOutcome::Read);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("YOUR CUSTOM WORDINGS FILE IS MISSING")), 0);
    EXPECT_EQ(frameCaption(), QStringLiteral("Sympathy Acknowledgement . . ."));
    // The sympathy type shows no btn_doit_0.
    EXPECT_FALSE(master->findChild<QPushButton*>(QStringLiteral("btn_doit_0"))->isVisible());

    // With the birthday's event file gone, switching back reports it once, starts with empty
    // fields and writes the typed name to a new file.
    QFile::remove(app.path(file("E", 2)));
    app.ui.clear();
    switchTo(1, 1, QStringLiteral("Sam's 41st"));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Missing or Corrupted Event Data File")), 1);
    EXPECT_EQ(dm.event[WL0], QString());
    EXPECT_EQ(eventName(2), QStringLiteral("Sam's 41st"));
}

// A wedding with guests lends its list to a birthday and is chosen again: nothing of
// either event changes on the way back, and the wedding's files are as they were.
TEST_F(SelectorTest, RoundTripLeavesBothEventsIntact) {
    start();
    const auto before = files();
    // The birthday's one guest is replaced by the wedding's forty without a question.
    switchTo(1, 0);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("OVERWRITE GUEST LIST")), 0);
    EXPECT_EQ(dm.guests.guest_count(), 40);
    const auto afterCopy = files();
    // Returning to the wedding with its own list changes no file.
    switchTo(0, 0);
    EXPECT_EQ(dm.config.EventTypeNumber, 1);
    EXPECT_EQ(dm.config.EventName, QStringLiteral("Janet's Wedding"));
    EXPECT_EQ(dm.guests.records, guests(40));
    EXPECT_EQ(frameCaption(), QStringLiteral("Wedding . . ."));
    EXPECT_EQ(files(), afterCopy);
    // These files have the same bytes as before the copy.
    for (const char* name : {"E01.000", "G01.000", "backup_G01.000", "C01.000", "W01.000",
                             "E02.000", "C02.000", "W02.000"})
        EXPECT_EQ(afterCopy.at(QString::fromLatin1(name)), before.at(QString::fromLatin1(name)))
            << name;
    EXPECT_EQ(readGuests(2).size(), 40u);
    EXPECT_TRUE(app.ui.messages.empty()) << app.ui.messages.front().title.toStdString();

    // The birthday's list now counts the copied forty.
    auto s = open();
    chooseType(s, 1);
    EXPECT_EQ(text(s, "lbl_gl_count"), QStringLiteral("There are  40 Guests on this List"));
    press(s, 1);
}

} // namespace
