// The plan file beside the event's others, and seating written into the guest list.
#include "backup/backup_store.h"
#include "guests/guest_file.h"
#include "qstring_print.h"
#include "seating/seating_file.h"
#include "seating_fixtures.h"
#include "state/seating/seating_procedures.h"
#include "state/seating/seating_store.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Two tables of the same size, the base most tests here add to.
SeatingPlan twoTables(int seats) {
    SeatingPlan plan;
    plan.addTable(seats);
    plan.addTable(seats);
    return plan;
}

// The plan, holding one apart wish, must land as data/T01.000 in the app's folder and read back
// equal to what was written, with no message shown.
TEST(SeatingStore, PlanFileRoundTripsBesideTheEventsFiles) {
    TestApp app;
    SeatingPlan plan = twoTables(6);
    plan.addWish(WishKind::Apart, QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"));
    ASSERT_TRUE(SeatingPlan_Write(*app.dm, plan));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/T01.000"))));
    EXPECT_EQ(SeatingPlan_Read(*app.dm), plan);
    EXPECT_TRUE(app.ui.messages.empty());
}

// A missing plan file reads as a default-constructed plan and shows no message.
TEST(SeatingStore, AMissingFileIsANewPlanWithoutAWord) {
    TestApp app;
    EXPECT_EQ(SeatingPlan_Read(*app.dm), SeatingPlan{});
    EXPECT_TRUE(app.ui.messages.empty());
}

// The bytes do not read as a plan. The reader returns an empty plan and shows one message titled
// SEATING PLAN that names the file kept aside. The bytes move unchanged to T01.000.damaged.
TEST(SeatingStore, ADamagedFileIsKeptAsideAndTold) {
    TestApp app;
    const QByteArray damaged = "SEATING1\r\n1,0\r\n2\r\n\"\",1,0,8,0\r\n";
    app.write(QStringLiteral("data/T01.000"), damaged);
    EXPECT_EQ(SeatingPlan_Read(*app.dm), SeatingPlan{});
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("SEATING PLAN"));
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("T01.000.damaged")))
        << app.ui.messages[0].text.toStdString();
    EXPECT_EQ(app.read(QStringLiteral("data/T01.000.damaged")), damaged);
}

TEST(Seating, AutomaticSeatingWritesEveryTableNumberIntoTheGuestList) {
    TestApp app;
    DataModule& dm = *app.dm;
    dm.guests.records = {guest("Mr. and Mrs.", "Lee", 4), guest("Ann", "Ames", 1),
                         guest("Bo", "Bell", 1),          guest("Cy", "Cole", 2, "2"),
                         guest("Di", "Dean", 0, "1"),     guest("Ed", "Eck", 2)};
    // Each of the first two tables has six seats, so the Lees' four plus Cy's two fill Table 2
    // exactly. The third table has four seats.
    SeatingPlan plan = twoTables(6);
    plan.addTable(4);
    plan.addWish(WishKind::Apart, QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"));
    plan.setFixed(QStringLiteral("Mr. and Mrs. Lee"), 2);
    const SeatingOutcome out = Seating_SeatAutomatically(dm, plan, true);
    ASSERT_TRUE(out.ok) << out.conflicts.join(QStringLiteral("\n")).toStdString();
    QStringList tables;
    for (const GuestRecord& g : dm.guests.records)
        tables << g.table_nr;
    // The Lees fixed to table 2 and Cy's two kept there fill it; Ann and Bo, kept apart,
    // take one each of the other two tables.
    EXPECT_EQ(tables[0], QStringLiteral("2"));
    EXPECT_EQ(tables[3], QStringLiteral("2")) << tables.join(u',').toStdString();
    EXPECT_NE(tables[1], tables[2]);
    EXPECT_NE(tables[1], QStringLiteral("2"));
    EXPECT_NE(tables[2], QStringLiteral("2"));
    EXPECT_EQ(tables[4], QStringLiteral("1")) << "a declined guest's field is left alone";
    // Saving must write the guest list too. The parsed G01.000 carries the same table numbers the
    // run put in memory.
    ASSERT_TRUE(Seating_Save(dm, plan));
    GuestFileContent saved =
        parseGuestFile(QString::fromUtf8(app.read(QStringLiteral("data/G01.000"))));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.records[1].table_nr, tables[1]);
    EXPECT_EQ(saved.records[5].table_nr, tables[5]);
}

// Removing table 2 must clear the table field of the guests seated there while keeping all three
// in the list. Ann's "1" is untouched, and Bo's pin to table 2 is reset so fixedTableOf reports 0.
TEST(Seating, DeletingATableUnseatsItsGuestsAndKeepsThem) {
    TestApp app;
    DataModule& dm = *app.dm;
    dm.guests.records = {guest("Ann", "Ames", 1, "1"), guest("Bo", "Bell", 1, "2"),
                         guest("Cy", "Cole", 1, "2")};
    SeatingPlan plan = twoTables(4);
    plan.setFixed(QStringLiteral("Bo Bell"), 2);
    Seating_RemoveTable(dm, plan, 2);
    ASSERT_EQ(dm.guests.guest_count(), 3);
    EXPECT_EQ(dm.guests.guest(1).table_nr, QStringLiteral("1"));
    EXPECT_TRUE(dm.guests.guest(2).table_nr.isEmpty());
    EXPECT_TRUE(dm.guests.guest(3).table_nr.isEmpty());
    EXPECT_EQ(plan.fixedTableOf(QStringLiteral("Bo Bell")), 0);
    // A table typed in the guest list manager shows in the plan at once.
    dm.guests.guest(3).table_nr = QStringLiteral("1");
    // The roster is read from the guest records, so Cy's typed "1" joins Ann. peopleAt takes a
    // zero-based index, where 0 is table 1.
    EXPECT_EQ(Seating_Roster(dm, plan).peopleAt(0), 2);
}

} // namespace

namespace {

TEST(SeatingBackup, ThePlanFileTravelsInBothFormsOfBackup) {
    TestApp app;
    ASSERT_TRUE(SeatingPlan_Write(*app.dm, twoTables(6)));
    const QByteArray plan = app.read(QStringLiteral("data/T01.000"));
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        QTemporaryDir target;
        // Each form writes a backup of the event's data folder into its own fresh temporary
        // folder. readBackup must then recover T01.000 byte for byte.
        const BackupOutcome out = writeBackup(app.dm->folder.data(), target.path(), form, -1);
        ASSERT_TRUE(out.error.isEmpty()) << out.error.toStdString();
        const BackupContents in = readBackup(target.path());
        const auto kept = std::find_if(in.files.begin(), in.files.end(), [](const DataFile& f) {
            return f.name == QStringLiteral("T01.000");
        });
        ASSERT_NE(kept, in.files.end())
            << (form == BackupForm::Folder ? "folder: " : "container: ") << in.error.toStdString();
        EXPECT_EQ(kept->bytes, plan);
    }
}

} // namespace
