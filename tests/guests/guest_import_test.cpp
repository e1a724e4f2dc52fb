/*
 * Tests importing guests from CSV into an event's list and exporting the list back to CSV. The
 * GuestImport fixture seeds the list file and reads it in. The plan helper then parses CSV text,
 * suggests columns from the header, and plans the import within the room GuestImport_Room allows
 * for the mode. GuestImport_Apply then merges or replaces, sorts and saves, or changes nothing if
 * a row has problems or the save fails.
 */
#include "guests/guest_file.h"
#include "guests/guest_list_transfer.h"
#include "qstring_print.h"
#include "state/guests/guest_list_csv.h"
#include "state/guests/guest_list_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

GuestRecord guest(const QString& nameLine, const QString& last) {
    GuestRecord g;
    g.name_line = nameLine;
    g.last_name = last;
    // Imported guests are compared by whole record, so the seed guests carry a status as well.
    g.status = GuestStatus::Invited;
    g.rebuildFullName();
    return g;
}

QStringList fullNames(const GuestList& list) {
    QStringList out;
    for (const GuestRecord& g : list.records)
        out << g.full_name;
    return out;
}

// A wedding, event 01.000, whose list file holds the guests given.
struct GuestImport : ::testing::Test {
    TestApp app;
    DataModule& dm = *app.dm;
    void SetUp() override {
        dm.config.EventTypeNumber = 1;
        dm.config.EventNumber = 0;
        dm.eventType.code = QStringLiteral("01");
        dm.eventType.name = QStringLiteral("Wedding");
        dm.eventType.ReceptionCountSwitch = -1;
    }
    // Writes the list through the file formatter and reads it back, so memory and disk agree
    // before each test; any parse problem fails the test at once.
    void holding(const std::vector<GuestRecord>& records) {
        app.write(QStringLiteral("data/G01.000"), formatGuestFile(records).toLatin1());
        ASSERT_EQ(GuestList_Read(dm), GuestReadOutcome::Read);
    }
    QByteArray listFile() const { return app.read(QStringLiteral("data/G01.000")); }
    GuestImportPlan plan(const char* csv, GuestImportMode mode) {
        const CsvTable t = readCsvTable(QByteArray(csv));
        EXPECT_TRUE(t.ok) << qPrintable(t.error);
        // Room depends on the mode: under Add it is kGuestAddLimit minus the current guests, under
        // Replace the whole limit.
        return planGuestImport(t, suggestGuestColumns(t.header), GuestImport_Room(dm, mode));
    }
};

// ZIPs with leading zeros check that values stay text. After sorting, Carl Adams comes first and
// must keep "01970" in city_state_zip.
const char* const kTwoGuests = "First Name,Last Name,ZIP\n"
                               "Anna,Berg,02134\n"
                               "Carl,Adams,01970\n";

} // namespace

TEST_F(GuestImport, AddKeepsTheListReplaceStartsAfreshBothSortedAndSaved) {
    struct Case {
        GuestImportMode mode;
        std::vector<GuestRecord> before;
        QStringList after;
    } cases[] = {
        {GuestImportMode::Add,
         {guest(QStringLiteral("Zoe"), QStringLiteral("Young"))},
         {QStringLiteral("Carl Adams"), QStringLiteral("Anna Berg"), QStringLiteral("Zoe Young")}},
        // A new list's lone sample guest is not kept beside real guests.
        {GuestImportMode::Add,
         {clearedListGuest()},
         {QStringLiteral("Carl Adams"), QStringLiteral("Anna Berg")}},
        {GuestImportMode::Replace,
         {guest(QStringLiteral("Zoe"), QStringLiteral("Young"))},
         {QStringLiteral("Carl Adams"), QStringLiteral("Anna Berg")}},
    };
    // holding reseeds both file and memory, so each case starts from its own list even though the
    // fixture is shared.
    for (const Case& c : cases) {
        holding(c.before);
        QString error;
        ASSERT_TRUE(GuestImport_Apply(dm, plan(kTwoGuests, c.mode), c.mode, &error))
            << qPrintable(error);
        EXPECT_EQ(fullNames(dm.guests), c.after);
        const GuestFileContent saved = parseGuestFile(QString::fromLatin1(listFile()));
        ASSERT_TRUE(saved.ok);
        EXPECT_EQ(saved.records, dm.guests.records);
        // A successful import leaves the backup equal to the new list file.
        EXPECT_EQ(app.read(QStringLiteral("data/backup_G01.000")), listFile());
        EXPECT_EQ(dm.guests.records.front().city_state_zip, QStringLiteral("01970"));
    }
}

TEST_F(GuestImport, AFailingRowOrAFailedSaveChangesNothing) {
    std::vector<GuestRecord> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(guest(QStringLiteral("Guest"), QStringLiteral("Family%1").arg(i)));
    holding(before);
    const QByteArray fileBefore = listFile();
    const std::vector<GuestRecord> listBefore = dm.guests.records;

    QString error;
    // One good row, one with a field too many.
    const GuestImportPlan bad =
        plan("Last Name,First Name\nBerg,Anna\nCole,Ed,extra\n", GuestImportMode::Replace);
    ASSERT_EQ(bad.rowsWithProblems, 1);
    EXPECT_FALSE(GuestImport_Apply(dm, bad, GuestImportMode::Replace, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dm.guests.records, listBefore);
    EXPECT_EQ(listFile(), fileBefore);

    // The disk fills while the list is written: the list and its file stay as they were.
    std::string many = "Last Name,Address 1\n";
    for (int i = 0; i < 400; ++i)
        many += "Guest" + std::to_string(i) + ",A long street name that fills the disk " +
                std::to_string(i) + "\n";
    const GuestImportPlan big = plan(many.c_str(), GuestImportMode::Add);
    ASSERT_TRUE(big.canImport());
    {
        // The limit holds only until the end of the block. The file may grow by only 512 bytes,
        // far less than 400 long rows need, so the save fails part-way.
        FileSizeLimit full(fileBefore.size() + 512);
        EXPECT_FALSE(GuestImport_Apply(dm, big, GuestImportMode::Add, &error));
    }
    // A failed save must leave both the in-memory list and the old file untouched, and the user
    // must be told.
    EXPECT_EQ(dm.guests.records, listBefore);
    EXPECT_EQ(listFile(), fileBefore);
    EXPECT_GE(app.ui.countTitled(QStringLiteral("SAVING LIST")), 1) << "the user is told";
}

TEST_F(GuestImport, TheListsLimitHoldsForAddedGuests) {
    std::vector<GuestRecord> before;
    for (int i = 0; i < kGuestAddLimit - 1; ++i)
        before.push_back(
            guest(QStringLiteral("Guest"), QStringLiteral("Family%1").arg(i, 3, 10, QChar(u'0'))));
    holding(before);
    EXPECT_EQ(GuestImport_Room(dm, GuestImportMode::Add), 1);
    EXPECT_EQ(GuestImport_Room(dm, GuestImportMode::Replace), kGuestAddLimit);
    const GuestImportPlan tooMany = plan(kTwoGuests, GuestImportMode::Add);
    ASSERT_EQ(tooMany.rowsWithProblems, 1);
    // The first row fits the one free place; the second is marked with the room left.
    EXPECT_EQ(tooMany.rows[1].problems,
              QStringList{QStringLiteral("more guests than the list can hold (room for 1)")});
    QString error;
    EXPECT_FALSE(GuestImport_Apply(dm, tooMany, GuestImportMode::Add, &error));
    EXPECT_EQ(dm.guests.guest_count(), kGuestAddLimit - 1);
}

// Exporting and re-importing must give back equal records, including commas, an empty name line, a
// non-ASCII last name and individual names.
TEST_F(GuestImport, ExportedFileReadsBackAsTheSameList) {
    GuestRecord g = guest(QStringLiteral("Mr. and Mrs. John R."), QStringLiteral("Okafor"));
    g.city_state_zip = QStringLiteral("Lyon, 69001");
    g.address1 = QStringLiteral("12 Elm Street, Apt. 4");
    g.indv_count = 2;
    g.indv_names[0] = QStringLiteral("John");
    g.indv_names[1] = QStringLiteral("Ada");
    holding({g, guest(QString(), QStringLiteral("M\u00fcller"))});
    const QString path = app.path(QStringLiteral("guests.csv"));
    QString error;
    ASSERT_TRUE(GuestList_ExportCsv(dm, path, &error)) << qPrintable(error);
    const CsvTable t = GuestCsv_ReadFile(path);
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    EXPECT_EQ(planGuestImport(t, suggestGuestColumns(t.header), -1).guests(), dm.guests.records);

    // A folder that does not exist makes the export fail with an error that says the file could
    // not be written.
    EXPECT_FALSE(GuestList_ExportCsv(dm, app.path(QStringLiteral("no/such/folder/g.csv")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("could not be written"))) << qPrintable(error);
}

TEST(GuestCsvFile, FilesThatAreNotThereOrTooBigAreNamed) {
    QTemporaryDir dir;
    // Files too big are never read whole; their size is said as a file manager shows it.
    const auto sized = [&](const char* name, qint64 bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(bytes));
        return path;
    };
    // Sizes are shown in decimal megabytes rounded up to one place. 52,428,800 bytes shows as
    // 52.5, and 16,000,001 bytes shows as 16.1 rather than 16.0, so a file just over the limit
    // never appears to be at it.
    const std::pair<QString, const char*> cases[] = {
        {dir.filePath(QStringLiteral("missing.csv")), "There is no file"},
        {dir.path(), "is not a file"},
        {sized("big.csv", 50LL * 1024 * 1024),
         "The file is 52.5 MB; a guest list file can be at most 16 MB."},
        {sized("twenty.csv", 20'000'000), "The file is 20.0 MB; a guest list file can be at most "
                                          "16 MB."},
        {sized("just-over.csv", 16'000'001), "The file is 16.1 MB; a guest list file can be at "
                                             "most 16 MB."},
    };
    for (const auto& [path, expected] : cases) {
        const CsvTable t = GuestCsv_ReadFile(path);
        EXPECT_FALSE(t.ok);
        EXPECT_TRUE(t.error.contains(QString::fromLatin1(expected))) << qPrintable(t.error);
    }
}
