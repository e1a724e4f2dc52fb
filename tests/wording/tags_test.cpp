/*
 * Checks how tags in wording lines are replaced. Each case fills the EventRecord and GuestList
 * held by a Fixture and passes pointers to them through TagSources into Wording_Substitute or
 * Footnote_Substitute, then compares the lines that come back. Unknown tags go into a Diagnostics,
 * which Diagnostics_Tell later shows through a ScriptedUi. Later tests cover values that hold tags
 * of their own, limits on how far nested values may grow, the tag list offered per item, and
 * Tag_Value for individual name cards.
 */
#include "event/event_record.h"
#include "event_type_fixtures.h"
#include "guests/guest_list.h"
#include "platform/scripted_ui.h"
#include "state/diagnostics_tell.h"
#include "wording/tags.h"

#include <gtest/gtest.h>

namespace {
// Owns the event, guests and diagnostics for one case. A fresh Fixture per case keeps one case's
// fields and diagnostics out of the next.
struct Fixture {
    EventRecord event;
    GuestList guests;
    Diagnostics diagnostics;
    // The returned TagSources points into this Fixture, so it must not outlive it. Fields a test
    // sets after calling sources() are still seen through those pointers.
    TagSources sources() const {
        TagSources s;
        s.event = &event;
        s.guests = &guests;
        return s;
    }
};

// rebuildFullName runs after the name line, last name and table are set, so any full name it
// derives comes from these values.
GuestRecord guest(const QString& nameLine, const QString& last, const QString& table = {}) {
    GuestRecord g;
    g.name_line = nameLine;
    g.last_name = last;
    g.table_nr = table;
    g.rebuildFullName();
    return g;
}

// Lines default to not bold ("N") at size "1.0". The expected lines in
// DroppedLinesLeaveLaterSettingsWithTheirOwnText are built the same way and compared in full.
WordingLine line(const QString& text, const char* bold = "N", const char* size = "1.0") {
    return WordingLine{text, QString::fromLatin1(bold), QString::fromLatin1(size)};
}
} // namespace

TEST(TagSubstitution, EdgeCasesOfTheLineRules) {
    struct Case {
        const char* what;
        std::vector<std::pair<EventField::Index, const char*>> fields;
        QStringList in;
        QStringList out;
        // guestNumber is the guest being printed, and guests is how many records the fixture adds.
        // The default of 0 leaves the list empty, which is why [GRN] shows its placeholder.
        int guestNumber = 1;
        int guests = 0;
    } cases[] = {
        {"empty middle name takes the blank before it",
         {{EventField::BMN, ""}},
         {"Mr. [BMN] Smith"},
         {"Mr. Smith"}},
        {"filled middle name",
         {{EventField::BMN, "John"}},
         {"Mr. [BMN] Smith"},
         {"Mr. John Smith"}},
        {"empty leading tag takes the blank after it",
         {{EventField::BGN, ""}, {EventField::GGN, "Daniel"}},
         {"[BGN] and [GGN]"},
         {"and Daniel"}},
        {"three-line location with an empty room",
         {{EventField::WL0, "Saint Brigid's Chapel"},
          {EventField::WL1, ""},
          {EventField::WL2, "14 Harbour Road"},
          {EventField::WL3, "Port Alder, Maine"}},
         {"[WL0]", "[WL1]", "[WL2]", "[WL3]"},
         {"Saint Brigid's Chapel", "14 Harbour Road", "Port Alder, Maine"}},
        {"blank line after a location line is dropped, after text it stays",
         {{EventField::WL3, "Port Alder, Maine"}},
         {"Dinner", "", "[WL3]", "", "end"},
         {"Dinner", "", "Port Alder, Maine", "end"}},
        {"a blank line is dropped while the last tag met was a line tag",
         {{EventField::WL3, "Port Alder, Maine"}},
         {"[WL3]", "Reception to follow", "", "[BSN]", ""},
         {"Port Alder, Maine", "Reception to follow", "", ""}},
        {"empty fifth address lines are dropped as well",
         {{EventField::WL3, "Port Alder, Maine"}},
         {"[WL3]", "[WL4]", "Reception at", "[RL4]", "[IR4]", "[AH4]", "end"},
         {"Port Alder, Maine", "Reception at", "end"}},
        {"guest name with an empty list shows the placeholder",
         {},
         {"[GRN]"},
         {"Guest Name (List)"}},
        {"guest 5 gets its own name, even when empty", {}, {"For [GRN]!"}, {"For!"}, 5, 5},
        {"guest 2 of 5", {}, {"[GRN]"}, {"Mr. Guest2"}, 2, 5},
        {"table placeholder for guest 1 without a table",
         {},
         {"Table [GTN]"},
         {"Table Table # (List)"},
         1,
         1},
        {"an unknown tag disappears with the blank before it", {}, {"Dear [XYZ],"}, {"Dear,"}},
        {"a tag glued to text is still replaced",
         {{EventField::BSN, "Hale"}},
         {"the [BSN]s"},
         {"the Hales"}},
        {"date digits", {{EventField::EventDate, "6/4/2027  "}}, {"[wdn].[wyr]"}, {"4.2027"}},
    };
    // Each case gets its own Fixture, so fields set by one case are absent in the next.
    for (const Case& c : cases) {
        Fixture f;
        for (const auto& [field, value] : c.fields)
            f.event[field] = QString::fromUtf8(value);
        // Guest 5 gets an empty name line and last name. Printing guest 5 therefore checks that an
        // empty name replaces the tag instead of the placeholder: "For [GRN]!" becomes "For!", and
        // the blank before the tag goes too.
        for (int i = 1; i <= c.guests; ++i)
            f.guests.records.push_back(i == 5 ? guest({}, {})
                                              : guest("Mr.", QStringLiteral("Guest%1").arg(i)));
        WordingLines in;
        for (const QString& t : c.in)
            in.push_back(line(t));
        // Only the texts are compared here; bold and size are checked by a later test.
        const WordingLines out = Wording_Substitute(in, c.guestNumber, f.sources(), f.diagnostics);
        EXPECT_EQ(wordingTexts(out), c.out) << c.what;
    }
}

TEST(TagSubstitution, UnknownTagIsReportedWithItsCode) {
    Fixture f;
    const WordingLines out =
        Wording_Substitute({line("Dear [XYZ],")}, 1, f.sources(), f.diagnostics);
    // The code is recorded without its brackets, and the tag leaves the line along with the blank
    // before it.
    ASSERT_EQ(f.diagnostics.size(), 1u);
    EXPECT_EQ(f.diagnostics.items()[0].what, QStringLiteral("Unidentified Field > XYZ"));
    EXPECT_EQ(f.diagnostics.items()[0].field, QStringLiteral("XYZ"));
    EXPECT_EQ(out[0].text, QStringLiteral("Dear,"));

    // Told once, as a message without a title and with an OK button.
    ScriptedUi ui;
    Diagnostics_Tell(ui, f.diagnostics);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unidentified Field > XYZ"));
    EXPECT_EQ(ui.messages[0].title, QString());
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
}

// Three guests each print [XYZ] twice and [QQQ] once. The diagnostics therefore gather 6 uses of
// XYZ and 3 of QQQ, and Diagnostics_Tell folds them into one message per code with its count. The
// expected order follows the order in which the codes were first met.
TEST(TagSubstitution, ARunOverManyGuestsTellsEachUnknownTagOnceWithItsCount) {
    Fixture f;
    for (int guest = 1; guest <= 3; ++guest)
        Wording_Substitute({line("Dear [XYZ] at [QQQ],"), line("[XYZ]")}, guest, f.sources(),
                           f.diagnostics);
    ScriptedUi ui;
    Diagnostics_Tell(ui, f.diagnostics);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Unidentified Field > XYZ\r\n(6 times)"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Unidentified Field > QQQ\r\n(3 times)"));
}

// Only the first location line of each kind is filled, so [WL1], [WL2] and [RL1] drop out. Each
// kept line must keep its own bold and size rather than take those of a dropped neighbour, and the
// input must still hold its seven lines afterwards.
TEST(TagSubstitution, DroppedLinesLeaveLaterSettingsWithTheirOwnText) {
    Fixture f;
    f.event[EventField::WL0] = QStringLiteral("The Old Mill");
    f.event[EventField::RL0] = QStringLiteral("Lakeside Pavilion");
    const WordingLines in = {line("[WL0]", "B", "1.5"),  line("[WL1]", "B", "2.0"),
                             line("[WL2]", "N", "2.5"),  line("Reception at", "N", "1.0"),
                             line("[RL0]", "B", "2.5"),  line("[RL1]", "N", "1.5"),
                             line("Dancing", "B", "2.0")};
    const WordingLines out = Wording_Substitute(in, 1, f.sources(), f.diagnostics);
    const WordingLines expected = {
        line("The Old Mill", "B", "1.5"), line("Reception at", "N", "1.0"),
        line("Lakeside Pavilion", "B", "2.5"), line("Dancing", "B", "2.0")};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(in.size(), 7) << "the input is not changed";
}

// Each case sets BGN and BMN, whose values may hold tags. Substitution goes on through nested tags
// until a tag comes back to one already being expanded; that tag's value then goes in unexpanded.
// Example from the last case: BGN is "[BGN][BGN]". Expanding the line's [BGN] meets BGN twice
// more, and each time the raw value goes in, giving four copies.
TEST(TagSubstitution, ValuesThatLeadBackToThemselvesEnd) {
    struct Case {
        const char* what;
        const char* bgn;
        const char* bmn;
        const char* line;
        const char* expected;
    } cases[] = {
        {"a value holding another tag is substituted in turn", "Anna [BMN]", "Rose", "[BGN] Hale",
         "Anna Rose Hale"},
        {"the same tag twice in a line, each with nested tags", "Anna [BMN]", "Rose",
         "[BGN] and [BGN]", "Anna Rose and Anna Rose"},
        {"a tag holding a tag, twice with nothing between", "[BMN]", "Hale", "[BGN][BGN]",
         "HaleHale"},
        {"a field holding its own tag is left as it is", "[BGN]", "", "Dear [BGN],", "Dear [BGN],"},
        {"two fields naming each other: the repeated tag's value goes in as it is", "[BMN]",
         "[BGN]", "x [BGN] y", "x [BMN] y"},
        {"a field that doubles itself", "[BGN][BGN]", "", "[BGN]", "[BGN][BGN][BGN][BGN]"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.event[EventField::BGN] = QString::fromLatin1(c.bgn);
        f.event[EventField::BMN] = QString::fromLatin1(c.bmn);
        const WordingLines out =
            Wording_Substitute({line(QString::fromLatin1(c.line))}, 1, f.sources(), f.diagnostics);
        ASSERT_EQ(out.size(), 1) << c.what;
        EXPECT_EQ(out[0].text, QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST(TagSubstitution, ChainsThatDoubleAtEveryStepStayBounded) {
    // Each field holds two tags of the next: unbounded rescanning would make 2^20 copies.
    Fixture f;
    const char* const chain[] = {"BGN", "BMN", "BSN", "BPN", "GGN", "GMN", "GSN",
                                 "GPN", "HST", "HNR", "ORG", "TEL", "CNM", "NCN",
                                 "BYR", "DYR", "DDT", "BDT", "BWT", "ADT", "BTM"};
    // Links each code to the next. BGN holds "[BMN][BMN]", BMN holds "[BSN][BSN]", and so on
    // through the 21 codes, so 20 links each double the text. BTM, the last code, is not set.
    for (int i = 0; i + 1 < int(std::size(chain)); ++i) {
        const QString next = QStringLiteral("[%1]").arg(QLatin1String(chain[i + 1]));
        f.event.fields[std::size_t(EventRecord::indexOf(QLatin1String(chain[i])))] = next + next;
    }
    const WordingLines out = Wording_Substitute({line("[BGN]")}, 1, f.sources(), f.diagnostics);
    ASSERT_EQ(out.size(), 1);
    // A full expansion would be 2^20 copies, far past 20000 characters. Every code in the chain is
    // a known tag, so the diagnostics must stay empty.
    EXPECT_LT(out[0].text.size(), 20000);
    EXPECT_TRUE(f.diagnostics.empty());
}

TEST(TagSubstitution, LongFieldValuesCannotGrowALineWithoutBound) {
    // A field holding thousands of tags of a long field would make gigabytes otherwise.
    Fixture f;
    // 20000 copies of [BMN] at 500 characters each would come to 10,000,000 characters without a
    // cap.
    f.event[EventField::BGN] = QStringLiteral("[BMN]").repeated(20000);
    f.event[EventField::BMN] = QString(500, QLatin1Char('x'));
    const WordingLines out =
        Wording_Substitute({line("Dear [BGN] and [GGN]")}, 1, f.sources(), f.diagnostics);
    ASSERT_EQ(out.size(), 1);
    // The line is cut at kMaxSubstitutedLineLength, and the cut keeps the start of the text, so
    // the expanded BGN still follows "Dear ".
    EXPECT_LE(out[0].text.size(), kMaxSubstitutedLineLength);
    EXPECT_TRUE(out[0].text.startsWith(QStringLiteral("Dear xxx")));
}

// In a footnote, an empty tag loses only itself and both blanks around it stay, as in "Telephone
// or by post". Lines that end up empty, here "[IR1]" and the blank line, are dropped.
TEST(TagSubstitution, FootnotesRemoveOnlyTheEmptyTag) {
    Fixture f;
    f.event[EventField::RDT] = QStringLiteral("May 21, 2027");
    f.event[EventField::TEL] = QString();
    const QStringList out =
        Footnote_Substitute({"Kindly reply by [RDT]", "Telephone [TEL] or by post", "[IR1]", ""},
                            f.sources(), f.diagnostics);
    EXPECT_EQ(out, (QStringList{"Kindly reply by May 21, 2027", "Telephone  or by post"}));
}

// Item 0 is the invitations and item 6 the place cards. Name tags take their descriptions from the
// type's name field labels, so HNR, which the test wedding lacks, is absent. Location tags carry
// the type's name in front, and GIN is offered on place cards only.
TEST(TagList, OffersTheTypesNameFieldsAndPlaceCardTagsOnlyOnPlaceCards) {
    const EventType wedding = testWedding();
    const QVector<TagListEntry> invitations = Tag_List(wedding, 0);
    const QVector<TagListEntry> placeCards = Tag_List(wedding, 6);
    const auto find = [](const QVector<TagListEntry>& l, const char* code) -> QString {
        for (const TagListEntry& e : l)
            if (e.code == QLatin1String(code))
                return e.description;
        return QStringLiteral("<absent>");
    };
    EXPECT_EQ(find(invitations, "BGN"), wedding.nameFields[0].label);
    EXPECT_EQ(find(invitations, "HNR"), QStringLiteral("<absent>"));
    EXPECT_EQ(find(invitations, "WDY"), wedding.name + QStringLiteral(" Script Day"));
    EXPECT_EQ(find(invitations, "WL3"), wedding.name + QStringLiteral(" City, State"));
    EXPECT_EQ(find(invitations, "WL4"), QStringLiteral("<absent>"));
    EXPECT_EQ(find(invitations, "GRN"), QStringLiteral("GUEST NAME (LIST)"));
    EXPECT_EQ(find(invitations, "GIN"), QStringLiteral("<absent>"));
    EXPECT_EQ(find(placeCards, "GTN"), QStringLiteral("GUEST TABLE (LIST)"));
    EXPECT_EQ(find(placeCards, "GIN"), QStringLiteral("INDIVIDUAL NAME (LIST)"));
}

// GIN takes the entry at individualPosition in individualNames, counting from 0, so position 2
// gives "Clara". A position past the list gives an empty string, and with no names the placeholder
// is shown. Tag_ShownValue gives where GRN comes from rather than a name.
TEST(TagValue, IndividualNamesFollowThePrintPosition) {
    Fixture f;
    TagSources s = f.sources();
    EXPECT_EQ(Tag_Value("GIN", 1, s, f.diagnostics), QStringLiteral("Individual Name (List)"));
    s.individualNames = {"Anna", "Ben", "Clara"};
    s.individualPosition = 2;
    EXPECT_EQ(Tag_Value("GIN", 3, s, f.diagnostics), QStringLiteral("Clara"));
    s.individualPosition = 7;
    EXPECT_EQ(Tag_Value("GIN", 3, s, f.diagnostics), QString());
    EXPECT_EQ(Tag_ShownValue("GRN", s, f.diagnostics), QStringLiteral("imported from Guest List"));
    EXPECT_TRUE(f.diagnostics.empty());
}
