/*
 * Runs list printouts end to end through ListPrintSession for a wedding built by ListWedding:
 * thirty guests, event fields, a font and a label data file. Output goes either to a PDF file that
 * is read back as positioned words, or to FakePrinter, which records dialog offers and documents.
 * Each session is constructed, optionally given an item with choosePrintItem, refreshed, and then
 * printed or test-printed. The tests check page counts, paper sizes, word positions in twips, the
 * dialog's title and range, and the status texts for empty and single-guest lists. They also check
 * which guests each envelope or label item selects. Messages to the user land in the test app's
 * scripted UI, where tests count them and queue answers.
 */
#include "platform/fake_printer.h"
#include "platform/pdf_printer.h"
#include "state/lists/envelope_label_runs.h"
#include "state/lists/list_print_session.h"
#include "wording/wording_file.h"

#include "event_type_fixtures.h"
#include "list_fixtures.h"
#include "pdf_text.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// A wedding of thirty guests, printed to a PDF file or to the fake printer.
struct ListWedding {
    // The default argument builds a fresh thirty-guest wedding for each fixture; tests pass their
    // own GuestList to get an empty or tailored list.
    explicit ListWedding(GuestList guests = thirtyGuestWedding())
        : pdf(app.path(QStringLiteral("list.pdf"))) {
        DataModule& d = *app.dm;
        d.eventType = testWedding();
        d.event[EventField::EventName] = QStringLiteral("Anna and Ben");
        d.event[EventField::BGN] = QStringLiteral("Anna");
        d.event[EventField::WL0] = QStringLiteral("Saint Linden Chapel");
        d.event[EventField::RL0] = QStringLiteral("Harbour Hall");
        d.event[EventField::IR0] = QStringLiteral("Mr. and Mrs. Carl Abbot");
        d.ensemble.font_name = QStringLiteral("Times New Roman");
        d.guests = std::move(guests);
        // The PDF printer is the default; tests that need recorded dialogs or documents point
        // dm().printer at a FakePrinter instead.
        d.printer = &pdf;
        app.installBuilt(QStringLiteral("labels.dat"));
    }
    DataModule& dm() { return *app.dm; }
    void writeWordings(const WordingFileData& data) {
        // An ASSERT inside a void helper returns only from the helper, so a failed save is
        // reported but the calling test goes on.
        ASSERT_TRUE(WordingFile_Save(dm().eventFile(QStringLiteral("W")), data));
    }
    // Prints the printout whole and reads the PDF back.
    PdfText print(ReportKind kind, int item = 0) {
        // The session follows the order printing needs: choose the item, refresh to lay out the
        // pages, then print.
        ListPrintSession session(dm(), kind);
        session.choosePrintItem(item);
        session.refresh();
        // Each kind and item gets its own file name, so one fixture can print several printouts
        // without overwriting an earlier one.
        pdf.setFilePath(app.path(QStringLiteral("list-%1-%2.pdf").arg(int(kind)).arg(item)));
        EXPECT_TRUE(session.print());
        // When ORVELLA_SCREENSHOT_DIR is set, the PDF is also copied there under the same name;
        // otherwise nothing extra happens.
        if (const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(pdf.filePath(),
                        dir + QStringLiteral("/list-%1-%2.pdf").arg(int(kind)).arg(item));
        return readPdfText(pdf.filePath());
    }
    TestApp app;
    PdfPrinter pdf;
};

// Gives item 0 a line with the [BGN] tag, a NOPRINT line and a left footnote, and gives item 6 one
// line, so the Wordings report has a tag to fill and a line to leave out.
WordingFileData sampleWordings() {
    WordingFileData data = placeholderWordings();
    data.items[0].lines =
        plainWordingLines({QStringLiteral("Together with their families"),
                           QStringLiteral("NOPRINT"), QStringLiteral("[BGN] invites you")});
    data.items[0].leftFootnote = {QStringLiteral("Dinner and dancing follow")};
    data.items[6].lines = plainWordingLines({QStringLiteral("Place card words")});
    return data;
}
} // namespace

TEST(ListPrintSession, EachPrintoutOfAThirtyGuestWeddingPrintsItsPagesWithTextInPlace) {
    ListWedding w;
    w.writeWordings(sampleWordings());
    struct Word {
        const char* text;
        int page;
        int xTwips; // where its left edge lies on the paper
    };
    struct Case {
        ReportKind kind;
        int item;
        int pages;
        QSizeF pagePoints;
        std::vector<Word> words;
    };
    const QSizeF portrait(612, 792), landscape(792, 612);
    // Positions are given in twips from the paper's left edge and compared in points; 612 by 792
    // points is the portrait page and 792 by 612 the landscape one.
    const Case cases[] = {
        {ReportKind::MailingList,
         0,
         6,
         landscape,
         {{"Responded:", 1, 13500}, {"Member", 6, 6400}, {"Notes:", 3, 6400}, {"Page", 6, 13500}}},
        {ReportKind::MailingList, 1, 3, portrait, {{"Page", 3, 10000}, {"Harbourton,", 2, 1200}}},
        {ReportKind::PlaceCardList,
         0,
         3,
         portrait,
         {{"Guest1a", 1, 4500}, {"Guest1b", 1, 8064}, {"Guest30b", 3, 8064}, {"Page", 3, 10000}}},
        {ReportKind::Wordings, 0, 1, portrait, {{"Dinner", 1, 1008 + 72}}},
        {ReportKind::Information,
         0,
         1,
         portrait,
         {{"NEW", 1, 6120}, {"RETURN", 1, 1440}, {"Saint", 1, 2160}}},
        {ReportKind::Totals,
         0,
         1,
         portrait,
         {{"SUMMARY", 1, 1440}, {"FRIENDS", 1, 7992}, {"Invited", 1, 1800}, {"Gifts", 1, 1800}}},
    };
    for (const Case& c : cases) {
        // kind * 10 + item names the case in failure output, e.g. 31 for the second item of kind
        // 3.
        SCOPED_TRACE(int(c.kind) * 10 + c.item);
        const PdfText pdf = w.print(c.kind, c.item);
        ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
        ASSERT_EQ(pdf.pageCount(), c.pages);
        // Every page of the printout must have the case's paper size, within one point each way.
        for (const QSizeF& size : pdf.pageSizes) {
            EXPECT_NEAR(size.width(), c.pagePoints.width(), 1);
            EXPECT_NEAR(size.height(), c.pagePoints.height(), 1);
        }
        for (const Word& word : c.words) {
            const QList<PdfWord> found = pdf.find(QString::fromLatin1(word.text), word.page);
            ASSERT_FALSE(found.isEmpty()) << word.text << " on page " << word.page;
            // Every occurrence of the word on that page is checked, not just the first.
            for (const PdfWord& f : found)
                EXPECT_NEAR(f.box.left(), pointsFromTwips(word.xTwips), kPdfPositionTolerancePoints)
                    << word.text;
        }
    }
}

TEST(ListPrintSession, TheTotalsAndTheWordingsReadAsTheyShould) {
    ListWedding w;
    w.writeWordings(sampleWordings());
    const PdfText totals = w.print(ReportKind::Totals);
    // 30 guests, 8 of them invited (every fourth from the second).
    const std::optional<PdfWord> total = totals.word(QStringLiteral("30"));
    ASSERT_TRUE(total.has_value());
    EXPECT_NEAR(total->box.left(), pointsFromTwips(5040) + 3, 3); // after the leading blank
    const std::optional<PdfWord> summary = totals.word(QStringLiteral("SUMMARY"));
    ASSERT_TRUE(summary.has_value());
    // SUMMARY's top must sit at 2160 twips, within two points.
    EXPECT_NEAR(summary->box.top(), pointsFromTwips(2160), 2);

    const PdfText wordings = w.print(ReportKind::Wordings);
    // In the title and, its tag filled, in the invitation's wording.
    EXPECT_EQ(wordings.find(QStringLiteral("Anna")).size(), 2) << "the tag is filled";
    // Neither the raw tag nor the NOPRINT line reaches the page.
    EXPECT_TRUE(wordings.find(QStringLiteral("[BGN]")).isEmpty());
    EXPECT_TRUE(wordings.find(QStringLiteral("NOPRINT")).isEmpty());
    // Each of the ten item titles must appear at least once.
    for (const char* title : {"Invitation", "Announcement", "Respond", "Reception", "Pew/Name",
                              "Direction", "Place", "Thank", "Informal", "Home"})
        EXPECT_FALSE(wordings.find(QString::fromLatin1(title)).isEmpty()) << title;
}

TEST(ListPrintSession, TheDialogOffersThePagesThereAreAndCancelPrintsNothingQuietly) {
    ListWedding w;
    FakePrinter::Behaviour b;
    b.dialogAccepts = false;
    FakePrinter printer(b);
    w.dm().printer = &printer;
    ListPrintSession list(w.dm(), ReportKind::MailingList);
    list.refresh();
    // Thirty guests make six mailing-list pages; countText puts a space before the number.
    EXPECT_EQ(list.pageText(), QStringLiteral("Page 1 of 6"));
    EXPECT_EQ(list.countText(), QStringLiteral(" 6 Pages"));
    // The declined dialog makes print return false without beginning a document or showing a
    // message.
    EXPECT_FALSE(list.print());
    ASSERT_TRUE(printer.lastOffer.has_value());
    EXPECT_EQ(printer.lastOffer->title, QStringLiteral("Wedding List Printer Options"));
    EXPECT_EQ(printer.lastOffer->lastPage, 6);
    EXPECT_TRUE(printer.lastOffer->ranges);
    EXPECT_EQ(printer.documentsBegun, 0);
    EXPECT_TRUE(w.app.ui.messages.empty());
    // lastOffer keeps the offer after the dialog, while dialogOffer() no longer has it.
    EXPECT_FALSE(printer.dialogOffer().has_value()) << "the offer holds for one dialog";

    // Totals offers its single page under its own title, with no page ranges.
    ListPrintSession totals(w.dm(), ReportKind::Totals);
    totals.refresh();
    totals.print();
    EXPECT_EQ(printer.lastOffer->title, QStringLiteral("Wedding Totals"));
    EXPECT_EQ(printer.lastOffer->lastPage, 1);
    EXPECT_FALSE(printer.lastOffer->ranges);
}

TEST(ListPrintSession, ARangePrintsThosePagesAndTheShownPageCanBePrintedAlone) {
    ListWedding w;
    FakePrinter::Behaviour b;
    b.dialog.range = PrintDialogResult::Range::Pages;
    b.dialog.fromPage = 2;
    b.dialog.toPage = 3;
    b.dialog.copies = 2;
    FakePrinter printer(b);
    w.dm().printer = &printer;
    ListPrintSession list(w.dm(), ReportKind::MailingList);
    list.refresh();
    // Pages 2-3 with two copies give four recorded pages in one document, each footer twice.
    ASSERT_TRUE(list.print());
    EXPECT_EQ(printer.recording.pageCount(), 4);
    EXPECT_EQ(printer.recording.texts().count(QStringLiteral("Page 2 of 6")), 2);
    EXPECT_EQ(printer.recording.texts().count(QStringLiteral("Page 3 of 6")), 2);
    EXPECT_EQ(printer.documentsBegun, 1);

    printer.behaviour.dialog = PrintDialogResult{PrintDialogResult::Range::Selection, 0, 0, 1};
    // Clearing the recording leaves only the second job's text to count.
    printer.recording.ops.clear();
    // Two nextPage calls move the shown page from 1 to 3, and Selection then prints that page
    // alone.
    list.nextPage();
    list.nextPage();
    ASSERT_TRUE(list.print());
    EXPECT_TRUE(printer.recording.texts().contains(QStringLiteral("Page 3 of 6")));
    EXPECT_FALSE(printer.recording.texts().contains(QStringLiteral("Page 1 of 6")));
}

TEST(ListPrintSession, AnEmptyListHasNothingToPrintAndAsksNoDialog) {
    ListWedding w{GuestList{}};
    FakePrinter printer;
    w.dm().printer = &printer;
    for (const ReportKind kind : {ReportKind::MailingList, ReportKind::PlaceCardList}) {
        ListPrintSession s(w.dm(), kind);
        s.refresh();
        EXPECT_EQ(s.pageCount(), 0);
        // With zero pages the session refuses to print or move on, and its texts never say "of 0".
        EXPECT_FALSE(s.canPrint());
        EXPECT_FALSE(s.canGoOn());
        EXPECT_TRUE(s.pageText().endsWith(QStringLiteral("nothing to print")));
        EXPECT_FALSE(s.pageText().contains(QStringLiteral("of 0")));
        EXPECT_EQ(s.countText(), QStringLiteral("Nothing to print"));
        EXPECT_FALSE(s.print());
    }
    // Neither empty list opened a dialog.
    EXPECT_EQ(printer.dialogsShown, 0);
    // The reports still have their one page.
    ListPrintSession totals(w.dm(), ReportKind::Totals);
    totals.refresh();
    EXPECT_EQ(totals.countText(), QStringLiteral(" 1 Page"));
    // Totals still counts one page and can print with no guests.
    EXPECT_TRUE(totals.canPrint());
}

TEST(ListPrintSession, ASingleGuestIsAPageToPrintLikeAnyOther) {
    GuestList one;
    one.records.push_back(
        listGuest(QStringLiteral("Only Guest"), GuestStatus::Invited, 0, {QStringLiteral("Only")}));
    ListWedding w{one};
    FakePrinter printer;
    w.dm().printer = &printer;
    for (const ReportKind kind : {ReportKind::MailingList, ReportKind::PlaceCardList}) {
        ListPrintSession s(w.dm(), kind);
        s.refresh();
        EXPECT_EQ(s.countText(), QStringLiteral(" 1 Page"));
        EXPECT_TRUE(s.canPrint());
        EXPECT_TRUE(s.print());
    }
    // Each printout ends its own document on the same printer, so two documents end and the
    // guest's name is drawn once in each.
    EXPECT_EQ(printer.documentsEnded, 2);
    EXPECT_EQ(printer.recording.texts().count(QStringLiteral("Only Guest")), 2);
}

TEST(ListPrintSession, AMissingWordingFileIsToldOnceForTheWholePage) {
    ListWedding w;
    ListPrintSession s(w.dm(), ReportKind::Wordings);
    // Refresh alone reports the missing wording file.
    s.refresh();
    // Exactly one message appears, however many boxes on the page lack their wording.
    ASSERT_EQ(w.app.ui.messages.size(), 1u);
    EXPECT_EQ(w.app.ui.messages[0].text, QStringLiteral("Your Wording file (above) is missing!"));
    EXPECT_EQ(w.app.ui.messages[0].title, QStringLiteral("W01.000"));
    EXPECT_EQ(s.pageCount(), 1) << "the boxes print without wording";
    // The report leaves the wording file absent after reporting it.
    EXPECT_FALSE(QFile::exists(w.dm().eventFile(QStringLiteral("W")))) << "a report never writes";
}

TEST(ListPrintSession, EnvelopeAndLabelItemsSelectTheirGuests) {
    GuestList list;
    // Guests are numbered from 1 in list order, so statuses 0, 1, 1, 2, 3 belong to guests 1 to 5.
    for (const int status : {0, 1, 1, 2, 3})
        list.records.push_back(listGuest(QStringLiteral("Guest S%1").arg(status), status));
    struct Case {
        int item, option;
        std::vector<int> guests;
    };
    // Item 0 option 0 takes the status-1 guests 2 and 3; option 1 of items 0 and 8 takes everyone.
    // Items 4 and 7 take statuses 1 and 2, while item 2 option 1 and item 3 take the status-3
    // guest.
    const Case cases[] = {
        {0, 0, {2, 3}},
        {0, 1, {1, 2, 3, 4, 5}},
        {1, 0, {4}},
        {2, 0, {2, 3}},
        {2, 1, {5}},
        {3, 0, {5}},
        {4, 0, {2, 3, 4}},
        {7, 0, {2, 3, 4}},
        {8, 1, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectGuests(list, c.item, c.option), c.guests) << c.item << "/" << c.option;
    // With a status-3 guest present, the respond envelope's second option reads "Reception Only
    // Guests".
    EXPECT_EQ(secondOptionCaption(list, kRespondEnvelope), QStringLiteral("Reception Only Guests"));
    // Removing guest 5, the only one with status 3, turns the caption into "All Guests", and
    // option 1 then takes the four that are left.
    list.records.pop_back();
    EXPECT_EQ(secondOptionCaption(list, kRespondEnvelope), QStringLiteral("All Guests"));
    EXPECT_EQ(selectGuests(list, kRespondEnvelope, 1).size(), 4u) << "all guests without any";

    // Counts of two or more get a leading space, while 0 and 1 have their own wording.
    EXPECT_EQ(selectionCountText(0), QStringLiteral("No Guests"));
    EXPECT_EQ(selectionCountText(1), QStringLiteral("1 Guest"));
    EXPECT_EQ(selectionCountText(12), QStringLiteral(" 12 Guests"));
}

TEST(ListPrintSession, EnvelopeItemsWithoutPaperSayWhichAndLabelsStillPrint) {
    ListWedding w;
    // Zeroing every item layout leaves the envelope items without paper, and their names show in
    // parentheses.
    w.dm().ensemble.item_layout.fill(0);
    ListPrintSession s(w.dm(), ReportKind::EnvelopesLabels);
    const QStringList items = s.printItems();
    ASSERT_EQ(items.size(), kEnvelopeLabelItemCount);
    EXPECT_EQ(items[0], QStringLiteral("(No Invitations)"));
    EXPECT_EQ(items[kAddresseeLabels], QStringLiteral("Addressee Labels"));
    s.refresh();
    // Item 0 has no layout, so printing is refused.
    EXPECT_TRUE(s.itemWithoutLayout());
    EXPECT_FALSE(s.canPrint());
    // Addressee labels need no envelope layout. Fifteen labels result because i % 4 gives 1 to
    // eight and 2 to seven of the thirty guests, and they fit on one sheet.
    s.choosePrintItem(kAddresseeLabels);
    w.app.ui.answerNext(MsgAnswer::No); // leave the last sheet's empty labels empty
    s.refresh();
    EXPECT_FALSE(s.itemWithoutLayout());
    EXPECT_TRUE(s.canPrint());
    // Invited and announcements on the first sheet of thirty.
    EXPECT_EQ(s.countText(), QStringLiteral("1 Sheet for 15 Labels"));
}

TEST(ListPrintSession, EnvelopesAndLabelsCarryBothStreetLines) {
    struct Case {
        const char* address1;
        const char* address2;
        QStringList lines; // after the name
    };
    const QString city = QStringLiteral("Harbourton, ST 01234");
    // The cases give both street lines, only the second and only the first; an empty street line
    // is dropped rather than printed blank.
    const Case cases[] = {
        {"12 Linden Row", "Apartment 4", {"12 Linden Row", "Apartment 4", city}},
        {"", "PO Box 77", {"PO Box 77", city}},
        {"12 Linden Row", "", {"12 Linden Row", city}},
    };
    GuestList list;
    for (const Case& c : cases) {
        GuestRecord g = listGuest(QStringLiteral("Street Guest"));
        g.address1 = QString::fromLatin1(c.address1);
        g.address2 = QString::fromLatin1(c.address2);
        list.records.push_back(g);
    }
    ListWedding w(list);
    // Guest numbers 1 to 3 select every guest, in list order.
    const std::vector<int> all{1, 2, 3};
    const std::vector<EnvelopeContent> envelopes = envelopeContentsFor(w.dm(), all);
    const LabelRun labels = labelRunFor(w.dm(), LabelTemplate{}, false, all, false);
    ASSERT_EQ(envelopes.size(), std::size(cases));
    ASSERT_EQ(labels.addressees.size(), std::size(cases));
    // Envelopes and labels both list the full name, then the street lines, then the city line.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QStringList expected =
            QStringList{w.dm().guests.guest(int(i) + 1).full_name} + cases[i].lines;
        EXPECT_EQ(envelopes[i].guestAddress, expected) << "envelope of guest " << i + 1;
        EXPECT_EQ(labels.addressees[i], expected) << "label of guest " << i + 1;
    }
}

TEST(ListPrintSession, TheEventSummaryLeavesOutWhatTheEventTypeHasNot) {
    ListWedding w;
    // The full summary has the reception location and time, the return address, and one name taken
    // from BGN.
    EventSummary full = EventSummary_Build(w.dm());
    ASSERT_TRUE(full.receptionLocation.has_value());
    EXPECT_EQ(full.receptionLocation->value(0), QStringLiteral("Harbour Hall"));
    EXPECT_TRUE(full.receptionTime.has_value());
    ASSERT_TRUE(full.returnAddress.has_value());
    ASSERT_EQ(full.names.size(), 1u);
    EXPECT_EQ(full.names[0].value, QStringLiteral("Anna"));

    // Turning off the reception and at-home switches drops the reception parts and the return
    // address, while the event location stays.
    w.dm().eventType.ReceptionSwitch = 0;
    w.dm().eventType.AtHomeSwitch = 0;
    const EventSummary reduced = EventSummary_Build(w.dm());
    EXPECT_FALSE(reduced.receptionLocation.has_value());
    EXPECT_FALSE(reduced.receptionTime.has_value());
    EXPECT_FALSE(reduced.returnAddress.has_value());
    EXPECT_TRUE(reduced.eventLocation.has_value());

    // The date as the wordings print it; nothing at all before a date is set.
    EXPECT_TRUE(full.eventDatePrinted.isEmpty());
    EXPECT_TRUE(full.responseDatePrinted.isEmpty());
    EventRecord& e = w.dm().event;
    e[EventField::WDY] = QStringLiteral("Saturday");
    e[EventField::WDN] = QStringLiteral("fourth");
    e[EventField::WMN] = QStringLiteral("June");
    e[EventField::WYR] = QStringLiteral("two thousand and five");
    e[EventField::RDT] = QStringLiteral("May 21, 2005");
    e[EventField::RDY] = QStringLiteral("the twenty-first of May");
    const EventSummary dated = EventSummary_Build(w.dm());
    // The event date joins WDY, WDN, WMN and WYR as weekday, "the" day "of" month, year; the
    // response date joins RDT and RDY around "(or)".
    EXPECT_EQ(dated.eventDatePrinted,
              QStringLiteral("Saturday, the fourth of June, two thousand and five"));
    EXPECT_EQ(dated.responseDatePrinted,
              QStringLiteral("May 21, 2005 (or) the twenty-first of May"));
}

TEST(ListPrintSession, ReturnAddressLabelsFillTheSheetAsOftenAsTheGuestsNeed) {
    ListWedding w;
    w.dm().event[EventField::IR1] = QStringLiteral("14 Linden Row");
    w.dm().event[EventField::IR3] = QStringLiteral("Fairhaven, ST 05123");
    w.dm().ensemble.label_stock = 0; // thirty to a sheet
    const PdfText pdf = w.print(ReportKind::EnvelopesLabels, kReturnAddressLabels);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // One sheet for the fifteen invited and announced guests, every label the same.
    EXPECT_EQ(pdf.pageCount(), 1);
    // Every one of the thirty labels carries the return address, so Linden from IR1 and Abbot from
    // IR0 each appear 30 times rather than once per guest.
    EXPECT_EQ(pdf.find(QStringLiteral("Linden"), 1).size(), 30);
    EXPECT_EQ(pdf.find(QStringLiteral("Abbot"), 1).size(), 30);
}

TEST(ListPrintSession, TestPrintIsTheSheetShownAlone) {
    ListWedding w;
    ListPrintSession s(w.dm(), ReportKind::EnvelopesLabels);
    s.choosePrintItem(kAddresseeLabels);
    // The No answers the question refresh asks about the last sheet's empty labels.
    w.app.ui.answerNext(MsgAnswer::No);
    s.refresh();
    w.pdf.setFilePath(w.app.path(QStringLiteral("labels-test.pdf")));
    // testPrint writes only the shown sheet: one page that has text on it.
    ASSERT_TRUE(s.testPrint());
    const PdfText pdf = readPdfText(w.pdf.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_FALSE(pdf.words.isEmpty());
}

// Printing addressee labels names the guest with the widest line, whose line sets the size
// of every label; a run nobody watches (the command line) does not work it out.
TEST(ListPrintSession, ALabelRunNamesTheWidestLineOnlyWhereSomeoneSeesIt) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        ListWedding w;
        // Only invited guests get the long street line, so the widest line belongs to one of them.
        for (GuestRecord& g : w.dm().guests.records)
            if (g.status == GuestStatus::Invited)
                g.address1 = QStringLiteral("1200 Old Harbour Lighthouse Road");
        ListPrintSession s(w.dm(), ReportKind::EnvelopesLabels);
        s.setInformationShown(shown);
        s.choosePrintItem(kAddresseeLabels);
        s.refresh();
        // Messages from refresh are cleared, so only those raised by print are searched.
        w.app.ui.clear();
        ASSERT_TRUE(s.print());
        const ScriptedUi::Message* told = nullptr;
        for (const ScriptedUi::Message& m : w.app.ui.messages)
            if (m.title.startsWith(QStringLiteral("LARGEST GUEST RECORD")))
                told = &m;
        // The largest-record message appears exactly when information is shown, and then ends with
        // the long street line.
        ASSERT_EQ(told != nullptr, shown);
        if (told) {
            EXPECT_TRUE(
                told->text.endsWith(QStringLiteral("LINE: 1200 Old Harbour Lighthouse Road")))
                << told->text.toStdString();
        }
    }
}
