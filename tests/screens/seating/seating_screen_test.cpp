// The seating screen driven from the keyboard: choose a guest, choose its table.
#include "guests/guest_file.h"
#include "qstring_print.h"
#include "screens/common/tour_balloon.h"
#include "screens/seating/plan_canvas.h"
#include "screens/seating/seating_screen.h"
#include "screens/seating/seating_tour.h"
#include "seating/seating_file.h"
#include "seating_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Each test gets a fresh TestApp and a screen built on its data. In the tests, guest(n) is the
// n-th seeded record counted from 1: guest(1) is the Lees and guest(4) is Cy Cole.
struct SeatingScreenTest : ::testing::Test {
    TestApp app;
    std::unique_ptr<SeatingScreen> screen;

    void SetUp() override {
        // The Lees start at table 1 as two people, and the other guests start unseated. Cy Cole
        // counts as three, so seating him at table 1 gives 2 + 3 = 5 people at 4 seats.
        app.dm->guests.records = {guest("Mr. and Mrs.", "Lee", 2, "1"), guest("Ann", "Ames", 1),
                                  guest("Bo", "Bell", 1), guest("Cy", "Cole", 3)};
        SeatingPlan plan;
        plan.addTable(4);
        plan.addTable(4);
        // The plan file is written before the screen is built, and the tables test expects the
        // screen to start with exactly these two tables.
        app.write(QStringLiteral("data/T01.000"), formatSeatingFile(plan).toUtf8());
        screen = std::make_unique<SeatingScreen>(*app.dm, nullptr);
        // The screen has no parent, so it shows as its own window. The visibility checks in the
        // tour test need it shown.
        screen->show();
    }
    // This uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. A missing control is reported by name, and null is still returned.
    template <typename W> W* find(const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The texts are collected in row order, so comparing against a list also checks the order.
    QStringList items(const char* list) {
        QStringList out;
        auto* w = find<QListWidget>(list);
        for (int i = 0; i < w->count(); ++i)
            out << w->item(i)->text();
        return out;
    }
    // Presses a button as Space on it does.
    void press(const char* name) {
        auto* b = find<QPushButton>(name);
        b->setFocus();
        b->click();
    }
    // Picks an entry of a combo box by typing, as the keyboard would.
    void choose(const char* combo, const QString& text) {
        auto* box = find<QComboBox>(combo);
        box->setFocus();
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
    }
};

TEST_F(SeatingScreenTest, ChoosingAGuestAndATableSeatsItInTheGuestList) {
    // Only unseated guests are listed. A party larger than one shows its count, so the Lees
    // (already seated) are absent and Cy Cole shows "(3)".
    EXPECT_EQ(items("lst_unseated"),
              QStringList({QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"),
                           QStringLiteral("Cy Cole (3)")}));
    choose("cbo_guest", QStringLiteral("Cy Cole (3)"));
    choose("cbo_table", QStringLiteral("Table 1"));
    // Choosing a table writes straight into the guest record, with no separate save step.
    EXPECT_EQ(app.dm->guests.guest(4).table_nr, QStringLiteral("1"));
    // Two plus three at four seats: the rule break shows at once, first and in words.
    ASSERT_FALSE(items("lst_issues").isEmpty());
    // The issue text is checked against the counts traced in SetUp: four seats and five people.
    EXPECT_EQ(items("lst_issues").front(), QStringLiteral("Table 1 has 4 seats and 5 people."));
    EXPECT_EQ(items("lst_tables").front(), QStringLiteral("Table 1: 5 of 4 seats"));
    choose("cbo_table", QStringLiteral("Table 2"));
    EXPECT_EQ(app.dm->guests.guest(4).table_nr, QStringLiteral("2"));
    // "Not seated" empties the table number rather than setting it to some table.
    choose("cbo_table", QStringLiteral("Not seated"));
    EXPECT_TRUE(app.dm->guests.guest(4).table_nr.isEmpty());
}

TEST_F(SeatingScreenTest, WishesAndAutomaticSeatingAreSavedWithTheGuestList) {
    choose("cbo_guest", QStringLiteral("Ann Ames"));
    choose("cbo_wish_kind", QStringLiteral("Keep apart from"));
    choose("cbo_wish_other", QStringLiteral("Bo Bell"));
    press("btn_add_wish");
    // A wish is added only when the button is pressed, after both guests and the kind are chosen.
    EXPECT_EQ(items("lst_wishes"), QStringList{QStringLiteral("Ann Ames apart from Bo Bell")});
    // There are 2 + 1 + 1 + 3 = 7 people for 8 seats, so everyone can be seated while Ann and Bo
    // are kept apart.
    press("btn_seat_auto");
    // No recorded message means automatic seating finished without reporting a problem.
    EXPECT_TRUE(app.ui.messages.empty());
    const GuestList& g = app.dm->guests;
    EXPECT_EQ(g.guest(1).table_nr, QStringLiteral("1")) << "kept where it was";
    EXPECT_NE(g.guest(2).table_nr, g.guest(3).table_nr);
    EXPECT_TRUE(items("lst_unseated").isEmpty());
    // The files are read only after the close, and both must then match the in-memory state: table
    // numbers in G01.000 and the wish in T01.000.
    screen->close();
    const auto saved =
        parseGuestFile(QString::fromUtf8(app.read(QStringLiteral("data/G01.000")))).records;
    ASSERT_EQ(saved.size(), 4u);
    // The comparison goes record by record, so the saved order must equal the in-memory order.
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(saved[i].table_nr, g.records[i].table_nr);
    EXPECT_EQ(parseSeatingFile(QString::fromUtf8(app.read(QStringLiteral("data/T01.000"))))
                  .plan.wishes.size(),
              1u);
}

TEST_F(SeatingScreenTest, TablesAreAddedSizedAndDeletedWithoutLosingGuests) {
    press("btn_add_table");
    EXPECT_EQ(screen->plan().tables.size(), 3u);
    // A new table becomes the selected row (index 2 of three), and the spin box then edits that
    // selected table.
    EXPECT_EQ(find<QListWidget>("lst_tables")->currentRow(), 2);
    find<QSpinBox>("sp_table_seats")->setValue(12);
    EXPECT_EQ(screen->plan().tables[2].seats, 12);
    find<QListWidget>("lst_tables")->setCurrentRow(0);
    // Row 0 is table 1, where the Lees sit. Deleting it unseats them, but they stay in the guest
    // list, which still has four records.
    press("btn_delete_table");
    EXPECT_EQ(screen->plan().tables.size(), 2u);
    EXPECT_EQ(app.dm->guests.guest_count(), 4);
    EXPECT_TRUE(app.dm->guests.guest(1).table_nr.isEmpty());
    EXPECT_TRUE(items("lst_unseated").contains(QStringLiteral("Mr. and Mrs. Lee (2)")));
}

TEST_F(SeatingScreenTest, GuestsJoinAndLeaveGroupsByKeyboard) {
    auto* group = find<QComboBox>("cbo_group");
    choose("cbo_guest", QStringLiteral("Ann Ames"));
    group->setFocus();
    // Typing a name not yet in the editable combo and joining creates the group. The second join
    // then finds that name among the combo's entries.
    group->setEditText(QStringLiteral("Bride's family"));
    press("btn_join_group");
    choose("cbo_guest", QStringLiteral("Bo Bell"));
    choose("cbo_group", QStringLiteral("Bride's family"));
    press("btn_join_group");
    EXPECT_EQ(items("lst_wishes"),
              QStringList{QStringLiteral("Group Bride's family: Ann Ames, Bo Bell")});
    // Split over two tables: the unmet group wish shows at once.
    choose("cbo_table", QStringLiteral("Table 2"));
    choose("cbo_guest", QStringLiteral("Ann Ames"));
    // Selecting a guest sets the group combo to that guest's group.
    EXPECT_EQ(group->currentText(), QStringLiteral("Bride's family"));
    choose("cbo_table", QStringLiteral("Table 1"));
    EXPECT_TRUE(items("lst_issues").join(u'\n').contains(QStringLiteral("Bride's family")))
        << items("lst_issues").join(u'\n').toStdString();
    choose("cbo_guest", QStringLiteral("Bo Bell"));
    press("btn_leave_group");
    EXPECT_EQ(items("lst_wishes"), QStringList{QStringLiteral("Group Bride's family: Ann Ames")});
    screen->close();
    const SeatingPlan saved =
        parseSeatingFile(QString::fromUtf8(app.read(QStringLiteral("data/T01.000")))).plan;
    ASSERT_EQ(saved.groups.size(), 1u);
    EXPECT_EQ(saved.groups[0].members, QStringList{QStringLiteral("Ann Ames")});
}

// The screen's own tour: each balloon over a control that is there, its text fitting, and
// the screen usable again once the tour ends, at its last step or by the user.
TEST_F(SeatingScreenTest, ItsOwnTourWalksOverItsControlsAndGivesThemBack) {
    // A fixed size makes the fit and visibility checks independent of the default window size.
    screen->resize(1100, 760);
    for (const TourStep& step : SeatingTour::steps()) {
        SCOPED_TRACE(step.text.toStdString());
        EXPECT_TRUE(tourTextFits(tourFormatText(step.text), step.shape));
        // Steps of shape ST are not tied to a control. Every other step must name a visible child
        // by its object name.
        if (step.shape != BalloonShape::ST) {
            auto* control = screen->findChild<QWidget*>(step.control);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->isVisible());
        }
    }
    SeatingTour* tour = screen->tour();
    auto* print = find<QPushButton>("btn_print");
    // The same tour object is started twice, so this also checks that it can be restarted after
    // either way of ending.
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "to the end" : "ended by the user");
        press("btn_seating_tour");
        ASSERT_TRUE(tour->running());
        ASSERT_NE(tour->balloon(), nullptr);
        EXPECT_FALSE(print->isEnabled()) << "the screen waits while a balloon shows";
        if (toTheEnd) {
            // Each Next advances current() by one. The press on the last step is what ends the
            // tour.
            for (int i = 0; i < int(SeatingTour::steps().size()); ++i) {
                ASSERT_NE(tour->balloon(), nullptr) << i;
                EXPECT_EQ(tour->current(), i);
                emit tour->balloon()->nextPressed();
            }
        } else {
            emit tour->balloon()->nextPressed();
            // After one Next, End stops the tour from the second step.
            emit tour->balloon()->endPressed();
        }
        EXPECT_FALSE(tour->running());
        EXPECT_TRUE(print->isEnabled());
    }
}

TEST_F(SeatingScreenTest, EveryControlHasANameForAssistiveTechnology) {
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Combo boxes, lists and spin boxes need accessible names. The custom plan canvas is
        // checked separately by its object name.
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QSpinBox*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_FALSE(find<PlanCanvas>("plan_canvas")->accessibleName().isEmpty());
}

} // namespace
