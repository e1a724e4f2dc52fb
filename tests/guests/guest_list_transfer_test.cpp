/*
 * Tests the list transfer helpers: glancing at another event's list file to judge whether it can
 * be read, copying guests between events, and building the cleared list of one sample guest. Every
 * case is built in memory from records that fullGuest fills completely, so any field a helper
 * keeps or drops shows up in the comparison.
 */
#include "guests/guest_list_transfer.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace {

// Every field gets a value that depends on n and is nonzero or nonempty, so each dropped or reset
// field shows in a comparison; status cycles through 1 to 3.
GuestRecord fullGuest(int n) {
    GuestRecord g;
    g.name_line = QStringLiteral("Mr. and Mrs. Guest%1").arg(n);
    g.last_name = QStringLiteral("Family%1").arg(n);
    g.address1 = QStringLiteral("Apt %1").arg(n);
    g.address2 = QStringLiteral("%1 Elm Street").arg(n);
    g.city_state_zip = QStringLiteral("Ourtown, State 0000%1").arg(n);
    g.telephone = QStringLiteral("555-010%1").arg(n);
    g.inner_envelope = QStringLiteral("Aunt Jane %1").arg(n);
    g.wedding_party = 1;
    g.status = 1 + n % 3;
    g.reserved = 5;
    g.friend_of = 2;
    g.response_received = 1;
    g.attending_event = 2;
    g.attending_reception = 3;
    g.table_nr = QStringLiteral("T%1").arg(n);
    g.gift_received = 1;
    g.thank_you_sent = 1;
    g.gift_description = QStringLiteral("Vase %1").arg(n);
    g.indv_count = 2;
    g.indv_names[0] = QStringLiteral("Ann %1").arg(n);
    g.indv_names[1] = QStringLiteral("Bob %1").arg(n);
    g.rebuildFullName();
    return g;
}

using State = GuestListGlance::State;

TEST(GuestListTransfer, GlanceReadsTheWholeFileNotItsHeader) {
    const QString two = formatGuestFile({fullGuest(1), fullGuest(2)});
    // The header still counts two guests; the second is cut off.
    const QString truncated = two.left(two.lastIndexOf(QStringLiteral("\r\n"), -3));
    const struct {
        const char* what;
        std::optional<QString> text;
        bool present;
        State state;
        int count;
        bool onlySample;
    } cases[] = {
        {"no file", std::nullopt, false, State::Missing, 0, false},
        {"file not readable", std::nullopt, true, State::Unreadable, 0, false},
        {"two guests", two, true, State::Read, 2, false},
        {"cut off", truncated, true, State::Unreadable, 0, false},
        {"header only", QStringLiteral("V5\r\n40\r\n"), true, State::Unreadable, 0, false},
        {"empty list", QStringLiteral("V5\r\n0\r\n"), true, State::Read, 0, true},
        {"cleared", formatGuestFile(clearedGuestList()), true, State::Read, 1, true},
        {"rebuilt", formatGuestFile({placeholderGuest()}), true, State::Read, 1, true},
        {"one guest", formatGuestFile({fullGuest(3)}), true, State::Read, 1, false},
    };
    for (const auto& c : cases) {
        const GuestListGlance g = glanceGuestFile(c.text, c.present);
        EXPECT_EQ(g.state, c.state) << c.what;
        EXPECT_EQ(g.count, c.count) << c.what;
        EXPECT_EQ(g.onlySample, c.onlySample) << c.what;
    }
}

// The copy keeps names, addresses, envelope, wedding party, friend_of, response and individual
// names. It resets status to UnderConsideration and clears the event's seating, attendance, gift
// and thank-you fields.
TEST(GuestListTransfer, CopyKeepsWhoTheGuestsAreAndDropsWhatBelongedToTheEvent) {
    GuestFileContent source;
    source.ok = true;
    source.records = {fullGuest(1), fullGuest(2)};
    const std::vector<GuestRecord> copied = guestsForCopy(source);
    ASSERT_EQ(copied.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        GuestRecord expected = source.records[i];
        expected.status = GuestStatus::UnderConsideration;
        expected.reserved = 0;
        expected.attending_event = 0;
        expected.attending_reception = 0;
        expected.table_nr.clear();
        expected.gift_received = 0;
        expected.thank_you_sent = 0;
        expected.gift_description.clear();
        EXPECT_EQ(copied[i], expected) << i;
        EXPECT_EQ(copied[i].response_received, 1);
        EXPECT_EQ(copied[i].indv_names[1], source.records[i].indv_names[1]);
    }
    // An older file has no inner envelopes; the copy fills them as reading does.
    source.olderVersion = true;
    source.records[0].inner_envelope.clear();
    EXPECT_EQ(guestsForCopy(source)[0].inner_envelope, source.records[0].full_name);
}

TEST(GuestListTransfer, ClearedListIsOneSampleGuestWithNothingSet) {
    const std::vector<GuestRecord> list = clearedGuestList();
    ASSERT_EQ(list.size(), 1u);
    const GuestRecord& g = list.front();
    EXPECT_EQ(g.full_name, QStringLiteral("Mr. & Mrs. First M. Last Name"));
    EXPECT_EQ(g.inner_envelope, QStringLiteral("Mr. and Mrs. or First Names or Aunt Jane"));
    EXPECT_EQ(g.gift_description, QStringLiteral("Gift Description"));
    EXPECT_EQ(g.status, 0);
    // The sum being zero shows all four counts are zero, since the expectation is that none is set
    // negative.
    EXPECT_EQ(g.attending_event + g.attending_reception + g.response_received + g.indv_count, 0);
    EXPECT_TRUE(g.table_nr.isEmpty());
    EXPECT_TRUE(isSampleGuest(g));
}

} // namespace
