/*
 * Tests the pre-print run checks for envelopes, address labels and personalised cards, which
 * report each guest's problem by kind and guest number. guestTable builds ten guests, each of
 * which is either clean or shows one kind of problem, and every kind of run is checked against it.
 * The results are read through RunCheck's problems, checked count, failure and tightest fields,
 * and runCheckText renders them as a report. The last test prints the same cards through
 * runPrintJob on a FakePrinter, to show that the run and its check report the same names.
 */
#include "event/event_record.h"
#include "lists/address_lines.h"
#include "lists/run_check.h"
#include "platform/fake_printer.h"
#include "platform/recording_canvas.h"
#include "platform/text_measure.h"
#include "print/print_fixtures.h"
#include "print/print_job.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <utility>

namespace {
using K = RunProblemKind;
using Found = std::vector<std::pair<K, int>>; // kind and guest number, in run order

// A blank name is stored as a single space, yet it is still reported as an empty name. The inner
// envelope name is the name exactly as passed, so guest 7's is empty.
GuestRecord guest(const QString& name, const QString& street, const QString& city,
                  const QString& table = QStringLiteral("4")) {
    GuestRecord g;
    g.full_name = name.isEmpty() ? QStringLiteral(" ") : name;
    g.address1 = street;
    g.city_state_zip = city;
    g.table_nr = table;
    g.inner_envelope = name;
    return g;
}

// One guest per kind of problem between clean ones. The long names differ per run: what
// is too wide for a label still fits an envelope.
GuestList guestTable(int tooWideLength, int tooSmallLength) {
    const QString city = QStringLiteral("Springfield, ST 02134");
    GuestList list;
    // Guest 8 repeats guest 1's name and street, differing only in case and spacing, and is the
    // one reported as a duplicate. Guest 10 has guest 1's exact name on another street, and no run
    // reports it.
    list.records = {
        guest(QStringLiteral("Anna Berg"), QStringLiteral("12 Oak Lane"), city),            // 1
        guest(QStringLiteral("Ben Cole"), QStringLiteral("3 Elm Street"), city),            // 2
        guest(QString(tooWideLength, u'W'), QStringLiteral("5 Ash Row"), city),             // 3
        guest(QString(tooSmallLength, u'S'), QStringLiteral("6 Ash Row"), city),            // 4
        guest(QStringLiteral("Dora Finch"), QStringLiteral("7 Ash Row"), QString()),        // 5
        guest(QStringLiteral("Zo\u00eb Ng \U0001F389"), QStringLiteral("8 Ash Row"), city), // 6
        guest(QString(), QStringLiteral("9 Ash Row"), city),                                // 7
        guest(QStringLiteral("anna  berg"), QStringLiteral("12 Oak Lane"), city),           // 8
        guest(QStringLiteral("Cara Dunn"), QStringLiteral("10 Ash Row"), city, QString()),  // 9
        guest(QStringLiteral("Anna Berg"), QStringLiteral("40 Pine Road"), city),           // 10
    };
    return list;
}

// Guest numbers start at 1 and run up to guest_count.
std::vector<int> everyone(const GuestList& list) {
    std::vector<int> out;
    for (int n = 1; n <= list.guest_count(); ++n)
        out.push_back(n);
    return out;
}

// Keeps only kind and guest from each problem, in the order the run reports them.
Found found(const RunCheck& check) {
    Found out;
    for (const RunProblem& p : check.problems)
        out.emplace_back(p.kind, p.guest);
    return out;
}

EnvelopeSpec tenEnvelope() {
    EnvelopeSpec e; // 9.5 by 4.125 inches: the guest block may be 9576 twips wide
    e.widthInches = 9.5;
    e.heightInches = 4.125;
    e.item = EnvelopeItem::Invitation;
    e.layout = EnvelopeLayout::FrontWithReturn;
    return e;
}

// Three 2.625 inch labels with two 0.125 inch gaps make 8.125 inches across.
LabelRun thirtyUp() {
    LabelRun run; // labels 3780 twips wide: lines must stay under 3591
    run.sheet.name = QStringLiteral("30 per sheet");
    run.sheet.rows = 10;
    run.sheet.columns = 3;
    run.sheet.labelWidth = 2.625;
    run.sheet.labelHeight = 1;
    run.sheet.gapX = 0.125;
    return run;
}

struct CardRun {
    GuestList guests;
    EventRecord event;
    PersonalWording wording;
    PrintList list;

    // wording.sources points at this object's own event and guests. A copy of CardRun would keep
    // pointing at the original's members, so each test builds its own CardRun.
    explicit CardRun(GuestList g) : guests(std::move(g)) {
        // The lines are empty here and are replaced below; the area is 5400 by 7200 twips.
        wording.input = wording_({}, 5400, 7200);
        wording.input.item = 6;
        wording.input.mode = TypesetMode::ForceFit;
        wording.lines = {WordingLine{QStringLiteral("[GRN]")},
                         WordingLine{QStringLiteral("Table [GTN]")}};
        wording.sources.event = &event;
        wording.sources.guests = &guests;
        for (int n = 1; n <= guests.guest_count(); ++n)
            list.guests.push_back(n);
    }
    // Inside CardRun the name wording means the member, so the free fixture function has to be
    // called as ::wording.
    static TypesetInput wording_(QStringList lines, int w, int h) { return ::wording(lines, w, h); }
};
} // namespace

TEST(RunCheck, EachGuestOfTheTableGivesExactlyItsProblemOnEveryKindOfRun) {
    RecordingCanvas canvas;
    // Envelope lines fit down to 4 points below 239 characters and need under 8 points
    // above 119; label lines below 89, and under 10 points above 35.
    const GuestList forEnvelopes = guestTable(250, 150);
    // Guest 3's 250 characters are past the 239 that fit, and guest 4's 150 characters need under
    // 8 points. The label run below uses 100 and 50 for its 89 and 35 limits.
    const RunCheck envelopes =
        checkEnvelopes(tenEnvelope(), {QStringLiteral("The Hosts")}, forEnvelopes,
                       everyone(forEnvelopes), QStringLiteral("Invitation Envelopes"), canvas);
    EXPECT_TRUE(envelopes.failure.isEmpty()) << envelopes.failure.toStdString();
    // The checked count is every guest asked for, the clean ones and the faulty ones alike.
    EXPECT_EQ(envelopes.checked, 10);
    EXPECT_EQ(found(envelopes), (Found{{K::DoesNotFit, 3},
                                       {K::TooSmall, 4},
                                       {K::IncompleteAddress, 5},
                                       {K::MissingGlyph, 6},
                                       {K::EmptyName, 7},
                                       {K::Duplicate, 8}}));

    const GuestList forLabels = guestTable(100, 50);
    const RunCheck labels = checkLabels(thirtyUp(), forLabels, everyone(forLabels), canvas);
    EXPECT_EQ(labels.checked, 10);
    EXPECT_EQ(found(labels), (Found{{K::DoesNotFit, 3},
                                    {K::TooSmall, 4},
                                    {K::IncompleteAddress, 5},
                                    {K::MissingGlyph, 6},
                                    {K::EmptyName, 7},
                                    {K::Duplicate, 8}}));

    // Cards print no address; they do print the table number.
    CardRun cards(guestTable(200, 90));
    CanvasTextMeasure measure(canvas);
    const RunCheck placeCards = checkPersonalisedCards(
        cards.wording, cards.list, runEntries(cards.list), QStringLiteral("Place Card"), measure);
    // The run name is the plural of the item name that was passed in.
    EXPECT_EQ(placeCards.runName, QStringLiteral("Place Cards"));
    EXPECT_EQ(placeCards.checked, 10);
    // The card run reports no missing address for guest 5. It does report guest 9, whose table
    // number is empty, and no other run reports that.
    EXPECT_EQ(found(placeCards), (Found{{K::DoesNotFit, 3},
                                        {K::TooSmall, 4},
                                        {K::MissingGlyph, 6},
                                        {K::EmptyName, 7},
                                        {K::Duplicate, 8},
                                        {K::NoTable, 9}}));
}

TEST(RunCheck, ProblemsNameTheirGuestAndWhatIsWrong) {
    RecordingCanvas canvas;
    const GuestList list = guestTable(250, 150);
    const RunCheck check = checkEnvelopes(tenEnvelope(), {}, list, everyone(list),
                                          QStringLiteral("Invitation Envelopes"), canvas);
    // Problems come in run order, so indexes 0 to 5 are guests 3 to 8.
    ASSERT_EQ(check.problems.size(), 6u);
    EXPECT_EQ(check.problems[2].who, QStringLiteral("Dora Finch"));
    EXPECT_EQ(check.problems[2].detail, QStringLiteral("no city line"));
    // The missing-glyph detail quotes the character that cannot be drawn.
    EXPECT_TRUE(check.problems[3].detail.contains(QStringLiteral("\U0001F389")))
        << check.problems[3].detail.toStdString();
    // With no name to show, the guest is named by number.
    EXPECT_EQ(check.problems[4].who, QStringLiteral("Guest 7 (no name)"));
    // A duplicate's detail names the earlier guest it repeats.
    EXPECT_TRUE(check.problems[5].detail.contains(QStringLiteral("guest 1 (Anna Berg)")));
    EXPECT_TRUE(check.problems[1].detail.contains(QStringLiteral("points")));
    // The envelope set smallest (guest 3 at the smallest size) is the one the preview shows.
    EXPECT_EQ(check.tightest, 2);

    // The report's first line gives the count and pluralises both "problems" and "envelopes".
    // Problems are then grouped under a heading with their count, one indented "Guest n, name:
    // detail" line each.
    const QString text = runCheckText(check);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Invitation Envelopes: 6 problems in 10 envelopes checked.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Addresses with missing lines (1)\n  Guest 5, Dora "
                                             "Finch: no city line\n")))
        << text.toStdString();
}

TEST(RunCheck, OnlyWhatTheRunPrintsIsChecked) {
    RecordingCanvas canvas;
    GuestList list = guestTable(250, 150);
    // The selected guests only, in the order given.
    const RunCheck some = checkEnvelopes(tenEnvelope(), {}, list, {2, 5, 99},
                                         QStringLiteral("Invitation Envelopes"), canvas);
    EXPECT_EQ(some.checked, 2);
    EXPECT_EQ(found(some), (Found{{K::IncompleteAddress, 5}}));

    // Envelopes that carry no guest's address have nothing to check per guest.
    EnvelopeSpec flap = tenEnvelope();
    flap.layout = EnvelopeLayout::FlapReturnAddress;
    // With the return address on the flap, the guests have nothing to check, so even the faulty
    // table comes out clean.
    EXPECT_TRUE(checkEnvelopes(flap, {QStringLiteral("The Hosts")}, list, everyone(list),
                               QStringLiteral("Invitation Envelopes"), canvas)
                    .clean());
    // The inner envelope carries the inner name and no address.
    EnvelopeSpec inner = tenEnvelope();
    inner.layout = EnvelopeLayout::InnerEnvelope;
    list.guest(2).inner_envelope.clear();
    const RunCheck innerCheck =
        checkEnvelopes(inner, {}, list, {1, 2, 5}, QStringLiteral("Invitation Envelopes"), canvas);
    // Only the cleared inner name is reported. Guest 5's missing city line is not, because the
    // inner envelope prints no address.
    EXPECT_EQ(found(innerCheck), (Found{{K::EmptyName, 2}}));

    // A card run from a later start, or one sheet of chosen entries.
    CardRun cards(guestTable(200, 90));
    // position sets the first entry of the run, so it runs from guest 9 to the end, which is guest
    // 10.
    cards.list.position = 9;
    EXPECT_EQ(runEntries(cards.list), (std::vector<int>{9, 10}));
    cards.list.mode = SmartPrintMode::OneSheet;
    // In one-sheet mode the selection's zeros are skipped and 44, past the ten guests, is dropped,
    // leaving entries 2 and 9.
    cards.list.selection = {2, 0, 9, 0, 0, 0, 0, 0, 0, 44};
    EXPECT_EQ(runEntries(cards.list), (std::vector<int>{2, 9}));
    CanvasTextMeasure measure(canvas);
    EXPECT_EQ(found(checkPersonalisedCards(cards.wording, cards.list, runEntries(cards.list),
                                           QStringLiteral("Place Card"), measure)),
              (Found{{K::NoTable, 9}}));
}

TEST(RunCheck, IndividualNameCardsAreCheckedByTheNameOnTheCard) {
    RecordingCanvas canvas;
    CanvasTextMeasure measure(canvas);
    CardRun cards(guestTable(200, 90));
    cards.wording.lines = {WordingLine{QStringLiteral("[GIN]")}};
    cards.list = PrintList{};
    // Each entry pairs a guest number with the name its card prints. The fourth card, "anna",
    // repeats guest 1's "Anna" apart from case and is the only one reported.
    const std::pair<int, QString> entries[] = {{1, QStringLiteral("Anna")},
                                               {1, QStringLiteral("Tom")},
                                               {2, QStringLiteral("Ben")},
                                               {1, QStringLiteral("anna")}};
    for (const auto& [n, name] : entries) {
        cards.list.guests.push_back(n);
        cards.list.names << name;
    }
    const RunCheck check = checkPersonalisedCards(cards.wording, cards.list, runEntries(cards.list),
                                                  QStringLiteral("Place Card"), measure);
    EXPECT_EQ(found(check), (Found{{K::Duplicate, 1}}));
    // A card's problem names the card's own name first and then the guest's full name.
    EXPECT_EQ(check.problems[0].who, QStringLiteral("anna (Anna Berg)"));
}

TEST(RunCheck, ARunThatCannotPrintAtAllSaysSoOnce) {
    RecordingCanvas canvas;
    const GuestList list = guestTable(250, 150);
    EnvelopeSpec sizeless = tenEnvelope();
    // With a zero width no envelope can be laid out. The run gives one failure and no problems per
    // guest, and clean() is false because of that failure.
    sizeless.widthInches = 0;
    const RunCheck envelope = checkEnvelopes(sizeless, {}, list, everyone(list),
                                             QStringLiteral("Invitation Envelopes"), canvas);
    EXPECT_FALSE(envelope.failure.isEmpty());
    EXPECT_TRUE(envelope.problems.empty());
    EXPECT_FALSE(envelope.clean());

    LabelRun broken = thirtyUp();
    // Nine labels come to 9 times 2.625 plus 8 times 0.125, which is 24.625 inches.
    broken.sheet.columns = 9; // wider than the sheet
    const RunCheck labels = checkLabels(broken, list, everyone(list), canvas);
    EXPECT_TRUE(labels.failure.contains(QStringLiteral("30 per sheet")))
        << labels.failure.toStdString();
    // The report for a failed run is the run name followed by the failure text.
    EXPECT_TRUE(runCheckText(labels).startsWith(QStringLiteral("Address Labels: The label sheet")));
}

TEST(RunCheck, GlyphsComeFromTheCanvasFont) {
    RecordingCanvas canvas;
    // Marks ë as missing from the canvas font, so only the guest whose name uses it is reported.
    canvas.missingGlyphs = QStringLiteral("\u00eb");
    GuestList list;
    list.records = {
        guest(QStringLiteral("Zo\u00eb Ng"), QStringLiteral("1 Elm"), QStringLiteral("Town")),
        guest(QStringLiteral("Zoe Ng"), QStringLiteral("2 Elm"), QStringLiteral("Town"))};
    const RunCheck check = checkLabels(thirtyUp(), list, {1, 2}, canvas);
    EXPECT_EQ(found(check), (Found{{K::MissingGlyph, 1}}));
    // The missing character is quoted in curly quotes in the detail.
    EXPECT_TRUE(check.problems[0].detail.contains(QStringLiteral("\u201c\u00eb\u201d")))
        << check.problems[0].detail.toStdString();
}

// A name that reaches into the card's inner margin prints well: neither the run nor its
// check reports it. Names that leave the wording area are reported by both, the run once
// for all of them, with the count and the guests.
TEST(RunCheck, TheRunAndItsCheckReportTheSameCardsThoseWhoseNameLeavesTheArea) {
    // 5400 twips across, 5040 inside the margins; a character is 114 twips wide.
    const QString intoMargin(46, u'm'); // 5244
    // 50 characters at 114 twips each come to 5700, past the 5400 card width. 60 characters make
    // 6840.
    const QString past(50, u'p');       // 5700
    const QString farPast(60, u'f');    // 6840
    GuestList names;
    for (const QString& name :
         {QStringLiteral("Anna Berg"), intoMargin, past, QStringLiteral("Dan Eliot"), farPast})
        names.records.push_back(guest(name, QStringLiteral("1 Elm Row"), QStringLiteral("Lund")));
    CardRun cards(names);
    cards.wording.input.mode = TypesetMode::RorUzararo; // printed as set, not shrunk
    RecordingCanvas canvas;
    CanvasTextMeasure measure(canvas);

    const RunCheck check = checkPersonalisedCards(cards.wording, cards.list, runEntries(cards.list),
                                                  QStringLiteral("Place Card"), measure);
    // Guest 2's 5244 twips run into the margin but stay within 5400, so that guest is not
    // reported; guests 3 and 5 are.
    EXPECT_EQ(found(check), (Found{{K::DoesNotFit, 3}, {K::DoesNotFit, 5}}));

    FakePrinter printer;
    PrintJobRequest request;
    // A Letter sheet holding a 2 by 2 grid of 4.25 by 5.5 inch cells; item 6 matches the wording's
    // item.
    request.sheet.layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    request.sheet.item = 6;
    request.personal = cards.wording;
    PrintList list = cards.list;
    const PrintJobResult printed = runPrintJob(printer, request, list, measure);
    ASSERT_TRUE(printed.printed) << printed.error.toStdString();
    // counted() groups the diagnostics. All the names that leave the area fall under one group,
    // with its subjects in run order.
    const auto counted = printed.diagnostics.counted();
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].diagnostic.title,
              QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"));
    EXPECT_EQ(counted[0].subjects, (QStringList{past, farPast}));
    EXPECT_EQ(countedTail(counted[0]), QStringLiteral("(2 guests: %1 and %2)").arg(past, farPast));
}
