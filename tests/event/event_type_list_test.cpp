/*
 * Checks the event-type list file. parseEventTypeList and serializeEventTypeList must round-trip
 * every field. EventTypes_Get, run against a TestApp, must read the installed list, pick the type
 * named by config.EventTypeNumber, set whether the event selector is visible, and handle bad
 * files. Each TestApp holds its own files, dm state and recorded ui, so no case leaks into
 * another. A failure is judged by what the ui recorded: one reinstall message with a given icon,
 * and whether the application was terminated.
 */
#include "platform/binary_io.h"
#include "state/event/event_types_get.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(EventTypeList, RoundTripsEveryField) {
    EventType w = testWedding();
    // Index 9 and Reserved get values the fixture leaves alone, so a field the writer or reader
    // drops or misplaces shows up as an inequality.
    w.nameFields[9] = {QStringLiteral("TEL"), 2400, QStringLiteral("RSVP Telephone")};
    w.Reserved = 5;
    const auto list = parseEventTypeList(serializeEventTypeList({w, testSympathy()}));
    EXPECT_TRUE(list.productOk);
    EXPECT_TRUE(list.complete);
    ASSERT_EQ(list.types.size(), 2);
    EXPECT_EQ(list.types[0], w);
    EXPECT_EQ(list.types[1], testSympathy());
}

TEST(EventTypesGet, LoadsTheCurrentTypeAndShowsTheSelector) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding(), testSympathy()}));
    // Type number 4 is expected to select the sympathy fixture, the second of the two types
    // written.
    app.dm->config.EventTypeNumber = 4;
    ASSERT_TRUE(EventTypes_Get(*app.dm));
    EXPECT_EQ(app.dm->eventType.name, QStringLiteral("Sympathy Acknowledgement"));
    // Two types in the list make the selector visible; the next test shows that a single type
    // hides it.
    EXPECT_TRUE(app.dm->shell.buttons.eventSelectorVisible);
    // A busy depth of zero means every busy indicator raised during loading was lowered again.
    EXPECT_EQ(app.ui.busyDepth, 0);
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(EventTypesGet, SingleTypeHidesTheEventSelector) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    ASSERT_TRUE(EventTypes_Get(*app.dm));
    EXPECT_FALSE(app.dm->shell.buttons.eventSelectorVisible);
}

TEST(EventTypesGet, BadListsGetTheReinstallMessage) {
    const QByteArray good = testTypeList({testWedding(), testSympathy()});
    BinaryWriter hugeCount;
    hugeCount.i32(581204).i16(32000);
    QByteArray wrongProduct = good;
    wrongProduct[0] = 0x11;
    // Each case gives the file bytes, the current type number, whether loading must end the
    // application, and the icon and count of messages expected.
    struct Case {
        const char* what;
        QByteArray bytes;
        int typeNumber;
        bool terminated;
        MsgIcon icon;
        int messages;
    } cases[] = {
        {"wrong product number", wrongProduct, 1, true, MsgIcon::None, 1},
        {"empty file", QByteArray(), 1, true, MsgIcon::None, 1},
        {"current type absent", good, 7, true, MsgIcon::Critical, 1},
        {"count far larger than the file", hugeCount.result(), 1, true, MsgIcon::Critical, 1},
        {"shorter than its counts, current type lost", good.left(good.size() - 20), 4, true,
         MsgIcon::Critical, 1},
        {"shorter than its counts, current type read", good.left(good.size() - 20), 1, false,
         MsgIcon::None, 0},
        {"garbage", QByteArray(300, '\xff'), 1, true, MsgIcon::None, 1},
    };
    // Cutting 20 bytes from the end loses the later type. Asking for type 4 then ends the
    // application, while type 1, read before the cut, loads with no message at all.
    for (const auto& c : cases) {
        TestApp app;
        // A null array stands for a missing file, so the "empty file" case writes nothing.
        if (!c.bytes.isNull())
            app.write(QStringLiteral("581204.ldr"), c.bytes);
        app.dm->config.EventTypeNumber = qint16(c.typeNumber);
        const bool loaded = EventTypes_Get(*app.dm);
        EXPECT_EQ(app.ui.terminated(), c.terminated) << c.what;
        // EventTypes_Get must return false exactly when the application was ended.
        EXPECT_EQ(loaded, !c.terminated) << c.what;
        ASSERT_EQ(int(app.ui.messages.size()), c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("You must re-install Orvella"));
            EXPECT_EQ(app.ui.messages[0].title,
                      QStringLiteral("581204.LDR is missing or corrupted"));
            EXPECT_EQ(app.ui.messages[0].icon, c.icon) << c.what;
        }
    }
}

TEST(EventTypesGet, EveryTruncationOfTheBuiltListIsHandled) {
    // The installed list, cut at every length: never a crash, and either the wedding
    // loads or the application ends with the message.
    TestApp source;
    source.installBuilt(QStringLiteral("581204.ldr"));
    const QByteArray built = source.read(QStringLiteral("581204.ldr"));
    ASSERT_GT(built.size(), 100);
    // Lengths step by 7 from 0, which covers the empty file and many cuts in the middle of a
    // record without trying every byte.
    for (int len = 0; len < built.size(); len += 7) {
        TestApp app;
        app.write(QStringLiteral("581204.ldr"), built.left(len));
        const bool loaded = EventTypes_Get(*app.dm);
        // Exactly one of loading and termination happens at each length.
        EXPECT_NE(loaded, app.ui.terminated()) << len;
        if (loaded) {
            // Whenever loading succeeds, the current type is the wedding, which the last test
            // shows is first in the built list.
            EXPECT_EQ(app.dm->eventType.name, QStringLiteral("Wedding"));
        }
    }
}

TEST(EventTypeList, BuiltListHoldsAtLeastNineSoundTypes) {
    TestApp app;
    app.installBuilt(QStringLiteral("581204.ldr"));
    const auto list = parseEventTypeList(app.read(QStringLiteral("581204.ldr")));
    // The built file must parse to its very end, not just far enough to find a type.
    ASSERT_TRUE(list.complete);
    ASSERT_GE(list.types.size(), 9);
    EXPECT_EQ(list.types[0].code, QStringLiteral("01"));
    EXPECT_EQ(list.types[0].name, QStringLiteral("Wedding"));
    for (const auto& t : list.types) {
        int used = 0;
        for (const auto& f : t.nameFields)
            used += f.used() ? 1 : 0;
        // Every type must use at least one name field and switch on at least one item.
        EXPECT_GE(used, 1) << t.name.toStdString();
        EXPECT_TRUE(std::any_of(t.ItemSwitches.begin(), t.ItemSwitches.end(), [](qint16 s) {
            return s != 0;
        })) << t.name.toStdString();
    }
}
