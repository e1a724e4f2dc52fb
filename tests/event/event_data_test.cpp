/*
 * Tests loading and saving of the event file through EventData_Get and EventData_Put, working on a
 * DataModule inside a TestApp that gives a scratch folder and records the UI messages and busy
 * depth. SetUp writes a type list holding only the test wedding type, because Get loads the event
 * type as well as the record. The file has one line per field, the first line being the event
 * name, and the tests cover the round trip, all-empty, missing, short, oversized, foreign-byte and
 * unwritable cases. They check which fields survive, what message appears and when Get returns
 * false.
 */
#include "event/event_data.h"
#include "event/event_type.h"
#include "state/event/event_store.h"
#include "support/event_type_fixtures.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

struct EventDataTest : ::testing::Test {
    TestApp app;
    DataModule& dm = *app.dm;

    void SetUp() override {
        app.write(QString::fromLatin1(kEventTypeListFileName),
                  serializeEventTypeList({testWedding()}));
    }
    QString eventPath() const { return QStringLiteral("data/E01.000"); }

    // A record whose every field differs, with the awkward texts users do type.
    static EventRecord sampleRecord() {
        EventRecord r;
        // Every field has distinct text with a comma and double quotes, so any field that is lost,
        // moved or split fails the comparison.
        for (int i = 0; i < kEventFieldCount; ++i)
            r.fields[i] = QStringLiteral("field %1, \"quoted\"").arg(i);
        r[EventField::BGN] = QStringLiteral("Zoë");
        r[EventField::GGN] = QStringLiteral("José");
        r[EventField::EventDate] = QStringLiteral("6/4/2005  ");
        r[EventField::EventTime] = QStringLiteral("7:30     PM");
        r[EventField::ReceptionTime] = QStringLiteral("8:15     PM");
        r[EventField::WTP] = QStringLiteral(" in the evening");
        // An empty field in the middle must round-trip as well.
        r[EventField::RTP].clear();
        return r;
    }
};

TEST_F(EventDataTest, RoundTripKeepsEveryFieldExactly) {
    dm.event = sampleRecord();
    dm.config.EventName = QStringLiteral("Zoë's Wedding, June 05");
    ASSERT_TRUE(EventData_Put(dm));

    const QByteArray bytes = app.read(eventPath());
    // One CRLF per field, the last line included.
    EXPECT_EQ(bytes.count("\r\n"), kEventFieldCount);
    EXPECT_TRUE(bytes.startsWith(QStringLiteral("Zoë's Wedding, June 05\r\n").toUtf8()));

    dm.event = EventRecord{};
    dm.config.EventName.clear();
    ASSERT_TRUE(EventData_Get(dm));
    EventRecord expected = sampleRecord();
    // The first line is written from config.EventName, so after loading it replaces the sample's
    // EventName field and fills config.EventName too.
    expected[EventField::EventName] = QStringLiteral("Zoë's Wedding, June 05");
    EXPECT_EQ(dm.event, expected);
    EXPECT_EQ(dm.config.EventName, QStringLiteral("Zoë's Wedding, June 05"));
    // A busy depth of 0 means every busy indicator that was begun has been ended.
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.ui.busyDepth, 0);
}

TEST_F(EventDataTest, SixtyEmptyLinesGiveAnEmptyRecord) {
    // An all-empty file is read as a valid file: every field is overwritten with empty text and no
    // message is shown.
    app.write(eventPath(), QByteArray("\r\n").repeated(kEventFieldCount));
    dm.event = sampleRecord();
    dm.config.EventName = QStringLiteral("old");
    ASSERT_TRUE(EventData_Get(dm));
    EXPECT_EQ(dm.event, EventRecord{});
    EXPECT_EQ(dm.config.EventName, QString());
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST_F(EventDataTest, MissingFileAsksToReenterAndKeepsTheFields) {
    dm.event = sampleRecord();
    dm.config.EventName = QStringLiteral("old name");
    // A missing file still returns true: one critical message, the name cleared, the other fields
    // kept, and the type loaded.
    ASSERT_TRUE(EventData_Get(dm));

    ASSERT_EQ(app.ui.messages.size(), 1u);
    const auto& m = app.ui.messages[0];
    EXPECT_EQ(m.text,
              QStringLiteral("Please reenter all your EVENT data (names, locations, date, etc.)"));
    EXPECT_EQ(m.title, QStringLiteral("Missing or Corrupted Event Data File"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(dm.config.EventName, QString());
    EXPECT_EQ(dm.event[EventField::BGN], QStringLiteral("Zoë"));
    EXPECT_EQ(dm.eventType.name, QStringLiteral("Wedding")); // the type still loads
    EXPECT_EQ(app.ui.busyDepth, 0);
}

TEST_F(EventDataTest, ShortFileKeepsTheFieldsItDoesNotReach) {
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("new %1").arg(i);
    app.write(eventPath(), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    dm.event = sampleRecord();
    // A file with too few lines replaces only the fields it reaches and reports an error, while
    // Get still returns true.
    ASSERT_TRUE(EventData_Get(dm));

    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("Call Tech Support to report this error!"));
    EXPECT_TRUE(
        app.ui.messages[0].title.startsWith(QStringLiteral("MODULE: EventData_Get ERROR > ")));
    EXPECT_EQ(app.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dm.config.EventName, QStringLiteral("new 0"));
    EXPECT_EQ(dm.event.fields[29], QStringLiteral("new 29"));
    const EventRecord before = sampleRecord();
    for (int i = 30; i < kEventFieldCount; ++i)
        EXPECT_EQ(dm.event.fields[i], before.fields[i]) << i;
}

TEST_F(EventDataTest, ForeignBytesAndLongLinesAreReadWithoutHarm) {
    // Windows-1252 text from the old program, a NUL, and a line far longer than any box.
    QByteArray bytes;
    // A byte that is not valid UTF-8 still reads as é, a NUL does not cut the line short, and a
    // very long line is kept whole.
    bytes += "Ren\xe9"
             "e's Party\r\n";
    bytes += QByteArray("Jos\xe9\x00\x01", 6) + "\r\n";
    bytes += QByteArray(200000, 'x') + "\r\n";
    for (int i = 3; i < kEventFieldCount; ++i)
        bytes += "\n"; // bare LF line ends are read too
    app.write(eventPath(), bytes);
    ASSERT_TRUE(EventData_Get(dm));
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(dm.config.EventName, QStringLiteral("Renée's Party"));
    EXPECT_EQ(dm.event[EventField::BGN].left(4), QStringLiteral("José"));
    EXPECT_EQ(dm.event[EventField::BMN].size(), 200000);
}

TEST_F(EventDataTest, OversizedFileIsRefused) {
    // One byte over kMaxEventFileBytes is enough for a refusal that leaves the record untouched.
    app.write(eventPath(), QByteArray(kMaxEventFileBytes + 1, 'y'));
    dm.event = sampleRecord();
    ASSERT_TRUE(EventData_Get(dm));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("Call Tech Support to report this error!"));
    EXPECT_EQ(dm.event[EventField::BGN], QStringLiteral("Zoë"));
}

TEST_F(EventDataTest, UnwritableFileIsReported) {
    // A folder where the file should be: the save cannot replace it.
    QDir().mkpath(app.path(eventPath()));
    // Put returns false and reports through one message.
    EXPECT_FALSE(EventData_Put(dm));
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].title.startsWith(QStringLiteral("MODULE: EventData_Put ERROR")));
}

TEST_F(EventDataTest, BrokenTypeListEndsTheApplication) {
    app.write(QString::fromLatin1(kEventTypeListFileName), QByteArray("not a list"));
    // The only case here where Get returns false, and the application is terminated.
    EXPECT_FALSE(EventData_Get(dm));
    EXPECT_TRUE(app.ui.terminated());
}

} // namespace
