/*
 * Tests the card list and the print job run against a FakePrinter, with text measured on a
 * separate RecordingCanvas. PrintList is advanced with nextCardEntry, one card slot at a time.
 * JobFixture supplies a 2 x 2 Letter layout, five named guests at tables 1 to 5 and a request
 * builder whose personal wording reads the fixture's event and guests. The tests check entry
 * sequencing, per-guest wording, who makes the copies, diagnostics collected across cards and the
 * refusal of a sheet larger than the page.
 */
#include "event/event_record.h"
#include "guests/guest_list.h"
#include "platform/fake_printer.h"
#include "platform/text_measure.h"
#include "print/print_job.h"
#include "print_fixtures.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>

namespace {
// Guests are numbered from 1, matching the list position the tests expect after a run.
PrintList listOf(int guests) {
    PrintList list;
    for (int g = 1; g <= guests; ++g)
        list.guests.push_back(g);
    return list;
}

// Stops after the first End, so the result shows how one sheet's card slots are filled.
std::vector<CardEntry::Kind> sheetOf(PrintList& list, int cards) {
    std::vector<CardEntry::Kind> out;
    for (int k = 0; k < cards; ++k) {
        const CardEntry e = nextCardEntry(list, k);
        out.push_back(e.kind);
        if (e.kind == CardEntry::Kind::End)
            break;
    }
    return out;
}

GuestList guestsNamed(const QStringList& names) {
    GuestList guests;
    guests.records.clear();
    for (int i = 0; i < names.size(); ++i) {
        GuestRecord g;
        g.full_name = names[i];
        // Guest n sits at table n, which the expected "Table n" texts rely on.
        g.table_nr = QString::number(i + 1);
        guests.records.push_back(g);
    }
    return guests;
}

struct JobFixture {
    Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    GuestList guests = guestsNamed({"Anna Berg", "Ben Cole", "Cara Dunn", "Dan Eliot", "Eva Frey"});
    EventRecord event;
    RecordingCanvas measureOn;
    // measure is built from measureOn, and it is declared after it so the canvas exists first when
    // the fixture is constructed.
    CanvasTextMeasure measure{measureOn};
    FakePrinter printer;

    PrintJobRequest request(const WordingLines& lines) {
        PrintJobRequest r;
        r.documentTitle = QStringLiteral("Place Cards");
        r.sheet.layout = layout;
        r.sheet.item = 6;
        r.printerShift = QPoint(-360, -360);
        // The device offset is set equal to the printer shift of a quarter inch up and left.
        r.sheet.deviceOffset = r.printerShift;
        PersonalWording p;
        // 5400 x 7200 twips is 3.75 x 5 inches: the 4.25 x 5.5 card less the quarter-inch inset on
        // each side.
        p.input = wording({}, 5400, 7200);
        p.input.item = 6;
        p.lines = lines;
        p.sources.event = &event;
        p.sources.guests = &guests;
        r.personal = p;
        return r;
    }
};
} // namespace

TEST(PrintList, EndsBeforeReadingPastTheListOnAPartlyFilledLastSheet) {
    using K = CardEntry::Kind;
    PrintList list = listOf(5);
    // Five guests on four-slot sheets: the second sheet holds one entry and then End, after which
    // position is 6 and a further sheet gives only End.
    EXPECT_EQ(sheetOf(list, 4), (std::vector<K>{K::Entry, K::Entry, K::Entry, K::Entry}));
    EXPECT_EQ(sheetOf(list, 4), (std::vector<K>{K::Entry, K::End}));
    EXPECT_EQ(list.position, 6);
    EXPECT_EQ(sheetOf(list, 4), (std::vector<K>{K::End}));

    PrintList one = listOf(5);
    one.mode = SmartPrintMode::OneSheet;
    // In OneSheet mode the expected sequence has Entry only for the selections 2 and 5, Empty for
    // the others, and End before the twelfth slot.
    one.selection = {2, 0, 5, 0, 9};
    EXPECT_EQ(sheetOf(one, 12),
              (std::vector<K>{K::Entry, K::Empty, K::Entry, K::Empty, K::Empty, K::Empty, K::Empty,
                              K::Empty, K::Empty, K::Empty, K::End}));
}

TEST(PrintList, AWordingIsPrintedPerGuestWithAnyGuestTag) {
    struct Case {
        const char* line;
        bool personal;
    };
    // Only the guest tags make a wording personal; [BGN] and [GGN] are expected not to.
    const Case cases[] = {{"[GRN]", true},
                          {"Table [GTN]", true}, // not guest 1's table on every card
                          {"[GIN]", true},
                          {"[BGN] and [GGN]", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isPersonalisedWording({WordingLine{QString::fromLatin1(c.line)}}, {}, {}),
                  c.personal)
            << c.line;
}

TEST(PrintJob, APersonalisedRunPrintsEachGuestOnceInOneDocument) {
    JobFixture f;
    PrintList list = listOf(5);
    const PrintJobRequest r = f.request(
        {WordingLine{QStringLiteral("[GRN]")}, WordingLine{QStringLiteral("Table [GTN]")}});
    const PrintJobResult result = runPrintJob(f.printer, r, list, f.measure);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // Five guests at four per sheet need two sheets, all inside one begun and ended document.
    EXPECT_EQ(result.sheetsPrinted, 2);
    EXPECT_EQ(f.printer.documentsBegun, 1);
    EXPECT_EQ(f.printer.documentsEnded, 1);
    EXPECT_EQ(f.printer.recording.pageCount(), 2);
    EXPECT_EQ(f.printer.recording.texts(),
              (QStringList{"Anna Berg", "Table 1", "Ben Cole", "Table 2", "Cara Dunn", "Table 3",
                           "Dan Eliot", "Table 4", "Eva Frey", "Table 5"}));
    EXPECT_TRUE(result.diagnostics.empty());
}

TEST(PrintJob, CopiesAreMadeByTheDeviceOrByTheJobNeverBoth) {
    for (bool deviceCopies : {true, false}) {
        SCOPED_TRACE(deviceCopies);
        JobFixture f;
        f.printer.behaviour.deviceCopies = deviceCopies;
        const TypesetLayout words = fitTypeset(wording({"Hello"}, 5400, 7200), f.measure);
        PrintJobRequest r = f.request({});
        // Without personal wording the job prints the fixed typeset words, which tests copy
        // handling alone.
        r.personal.reset();
        r.shown = &words;
        r.copies = 3;
        PrintList list;
        const PrintJobResult result = runPrintJob(f.printer, r, list, f.measure);
        // When the device makes the copies it is asked for 3 and one page is drawn; otherwise the
        // device gets 1 and the job draws 3 pages.
        EXPECT_EQ(f.printer.copies(), deviceCopies ? 3 : 1);
        EXPECT_EQ(f.printer.recording.pageCount(), deviceCopies ? 1 : 3);
        EXPECT_EQ(result.sheetsPrinted, deviceCopies ? 1 : 3);
    }
}

TEST(PrintJob, FaultsOfManyCardsAreCollectedAndToldOncePerKind) {
    JobFixture f;
    // Names of 200 and 300 characters are meant to overflow the wording box on two cards.
    f.guests.guest(2).full_name = QString(200, QLatin1Char('W'));
    f.guests.guest(4).full_name = QString(300, QLatin1Char('W'));
    PrintList list = listOf(5);
    const PrintJobRequest r = f.request(
        {WordingLine{QStringLiteral("[GRN]")}, WordingLine{QStringLiteral("Dear [XYZ]")}});
    const PrintJobResult result = runPrintJob(f.printer, r, list, f.measure);
    EXPECT_EQ(result.sheetsPrinted, 2);
    const auto counted = result.diagnostics.counted();
    ASSERT_EQ(counted.size(), 2u);
    EXPECT_EQ(counted[0].diagnostic.what, QStringLiteral("Unidentified Field > XYZ"));
    // The unknown field is reported on all five cards but collected as one counted kind, and the
    // two overflows as another with count 2.
    EXPECT_EQ(counted[0].count, 5);
    EXPECT_EQ(counted[1].diagnostic.title,
              QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"));
    EXPECT_EQ(counted[1].count, 2);
}

TEST(PrintJob, ASheetLargerThanThePageIsRefusedBeforeAnythingPrints) {
    JobFixture f;
    f.layout = gridLayout(8.5, 14, 2, 1, 8.5, 7);
    PrintList list = listOf(5);
    const PrintJobResult result =
        runPrintJob(f.printer, f.request({WordingLine{QStringLiteral("[GRN]")}}), list, f.measure);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(f.printer.documentsBegun, 0);
    EXPECT_EQ(result.diagnostics.size(), 1u);
    // The list is left at its start so the same run can be repeated.
    EXPECT_EQ(list.position, 1) << "the run can start again after the paper is changed";
}
