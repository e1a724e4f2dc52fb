/*
 * Builds and prints the list reports: guest and mailing lists, the place-card names list, the
 * wordings and event summaries and the totals page, and holds the guest selection for envelopes
 * and labels. ListPrintSession holds the chosen kind, print item, filter and option; choosing an
 * item or an option rebuilds the envelope selection, while refresh builds the page source for the
 * current choices and goes back to page 1. print then checks the paper size, shows the print
 * dialog and sends the chosen pages of that source to the printer.
 */
#include "state/list_print_session.h"

#include "lists/list_print_job.h"
#include "lists/place_card_list.h"
#include "lists/totals_report.h"
#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/printer.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/printer_checks.h"
#include "state/wording_session.h"
#include "wording/tags.h"
#include "wording/wording_file.h"

#include <cmath>
#include <QFileInfo>

namespace {
// The index into this array is the print item for a mailing list; refresh turns it into a
// GuestListLayout in the same order.
const char* const kGuestListLayouts[] = {"Name/Addr/Data", "Names and Addresses"};

// Gives one trimmed line per field, in the order given, with blanks kept, so a four-field location
// always gives four lines.
QStringList lines(const EventRecord& event, std::initializer_list<EventField::Index> fields) {
    QStringList out;
    for (const EventField::Index f : fields)
        out << event[f].trimmed();
    return out;
}
} // namespace

ReportHeading reportHeading(const DataModule& dm) {
    // Today's date, not the event date, goes in the heading.
    return ReportHeading{dm.eventType.name, dm.event[EventField::EventName].trimmed(),
                         dateShortSlashed(dm.clock.today())};
}

QString listPrintActivity(const DataModule& dm, ReportKind kind) {
    switch (kind) {
    case ReportKind::MailingList:
        // An event type without guests calls its list a mailing list.
        return dm.eventType.hasGuests() ? QStringLiteral("Report: Guest List")
                                        : QStringLiteral("Report: Mailing List");
    case ReportKind::PlaceCardList:
        return QStringLiteral("Report: Names List");
    case ReportKind::EnvelopesLabels:
        return QStringLiteral("Printing: Envelopes");
    case ReportKind::Wordings:
        return QStringLiteral("Report: Wordings");
    case ReportKind::Information:
        return QStringLiteral("Report: Event Information");
    case ReportKind::Totals:
        return QStringLiteral("Report: Event Totals");
    }
    return {};
}

WordingSummary WordingSummary_Build(DataModule& dm) {
    WordingSummary summary;
    summary.heading = reportHeading(dm);
    summary.fontName = dm.ensemble.font_name;
    // Titles and layout names are filled in before the wording file is read, so an early return
    // below still leaves a summary whose boxes are named.
    for (int item = 0; item < kWordingSummaryBoxes; ++item) {
        WordingBox& box = summary.boxes[std::size_t(item)];
        box.title = wordingBoxTitle(item);
        const int layout = dm.ensemble.item_layout[std::size_t(item)];
        // Layout 0 means none; a layout number whose paper layout is empty is also left unnamed.
        if (layout > 0 && !dm.paper.layout(layout).isEmpty())
            box.layoutName = dm.paper.layout(layout).layout_name;
    }

    const QString path = dm.eventFile(QStringLiteral("W"));
    const QString title = QFileInfo(path).fileName();
    const std::optional<QString> text = readTextFile(path);
    if (!text) {
        dm.ui.message(QStringLiteral("Your Wording file (above) is missing!"), title,
                      MsgIcon::Critical);
        return summary;
    }
    const WordingFileParse parse = parseWordingFile(*text);
    if (!parse.ok) {
        dm.ui.message(QStringLiteral("Your Wording file (above) could not be read:\r\n") +
                          parse.error,
                      title, MsgIcon::Critical);
        return summary;
    }
    const TagSources sources = tagSources(dm);
    Diagnostics ignored; // the wording screen tells about unknown tags
    for (int item = 0; item < kWordingSummaryBoxes; ++item) {
        const ItemWording& wording = parse.data.items[std::size_t(item)];
        // Only a copy is changed, so the parsed wording itself keeps its NOPRINT lines.
        WordingLines shown = wording.lines;
        for (WordingLine& line : shown) {
            // A NOPRINT line prints as an empty line rather than as the word.
            if (line.text.trimmed() == QLatin1String("NOPRINT"))
                line.text.clear();
        }
        WordingBox& box = summary.boxes[std::size_t(item)];
        // Unknown tags are not reported here; the ignored diagnostics are dropped when this
        // returns.
        box.lines = wordingTexts(Wording_Substitute(shown, 1, sources, ignored));
        box.leftFootnote = Footnote_Substitute(wording.leftFootnote, sources, ignored);
        box.rightFootnote = Footnote_Substitute(wording.rightFootnote, sources, ignored);
    }
    return summary;
}

EventSummary EventSummary_Build(const DataModule& dm) {
    using namespace EventField;
    const EventRecord& e = dm.event;
    const EventType& type = dm.eventType;
    EventSummary s;
    s.heading = reportHeading(dm);
    for (const NameField& field : type.nameFields) {
        if (!field.used())
            continue;
        const int index = EventRecord::indexOf(field.code);
        // Only codes whose index falls between BGN and ETM take a value from the event; any other
        // used field shows its label with an empty value.
        const bool slotTag = index >= BGN && index <= ETM;
        s.names.push_back(SummaryField{
            field.label.trimmed(), slotTag ? e.fields[std::size_t(index)].trimmed() : QString()});
    }
    if (type.hasItem(0))
        s.eventLocation = lines(e, {WL0, WL1, WL2, WL3});
    if (type.hasReception())
        s.receptionLocation = lines(e, {RL0, RL1, RL2, RL3});
    s.eventDate = e[EventDate].trimmed();
    // Words not yet made (no date set) print as nothing rather than as bare commas.
    if (!e[WDY].trimmed().isEmpty())
        s.eventDatePrinted = e[WDY] + QStringLiteral(", the ") + e[WDN] + QStringLiteral(" of ") +
                             e[WMN] + QStringLiteral(", ") + e[WYR];
    s.eventTime = e[EventTime].trimmed();
    // When WTP is empty the trailing space is trimmed away, leaving just WTM.
    s.eventTimePrinted = (e[WTM].trimmed() + QLatin1Char(' ') + e[WTP].trimmed()).trimmed();
    if (type.hasReception())
        s.receptionTime =
            std::make_pair(e[ReceptionTime].trimmed(),
                           (e[RTM].trimmed() + QLatin1Char(' ') + e[RTP].trimmed()).trimmed());
    s.responseDate = e[RespondDate].trimmed();
    if (!e[RDT].trimmed().isEmpty())
        s.responseDatePrinted = e[RDT].trimmed() + QStringLiteral(" (or) ") + e[RDY].trimmed();
    // The return address is listed only when the event type's AtHomeSwitch is set, and the new
    // address only when the type has item 9.
    if (type.AtHomeSwitch != 0)
        s.returnAddress = lines(e, {IR0, IR1, IR2, IR3});
    if (type.hasItem(9))
        s.newAddress = lines(e, {AH0, AH1, AH2, AH3});
    return s;
}

ListPrintSession::ListPrintSession(DataModule& dm, ReportKind kind) : dm_(dm), kind_(kind) {
    // The kind is stored as its integer value in the shell state; then the selection is built for
    // the default item and option.
    dm_.shell.ReportKind = int(kind);
    buildSelection();
}

QStringList ListPrintSession::printItems() const {
    QStringList items;
    if (kind_ == ReportKind::MailingList) {
        for (const char* entry : kGuestListLayouts)
            items << QString::fromLatin1(entry);
    } else if (kind_ == ReportKind::EnvelopesLabels) {
        for (const EnvelopeLabelItem& item : envelopeLabelItems()) {
            // Labels count as having a layout; an envelope needs a positive layout number whose
            // paper layout is not empty.
            bool hasLayout = item.isLabel();
            if (!hasLayout) {
                const int layout = dm_.ensemble.item_layout[std::size_t(item.ensembleItem)];
                hasLayout = layout > 0 && !dm_.paper.layout(layout).isEmpty();
            }
            // An item without a layout is listed in parentheses, and itemWithoutLayout later reads
            // that parenthesis as the marker.
            items << (hasLayout ? QString::fromLatin1(item.entry)
                                : QLatin1Char('(') + QString::fromLatin1(item.noLayoutEntry) +
                                      QLatin1Char(')'));
        }
    }
    return items;
}

bool ListPrintSession::itemWithoutLayout() const {
    return kind_ == ReportKind::EnvelopesLabels &&
           printItems().value(printItem_).startsWith(QLatin1Char('('));
}

void ListPrintSession::choosePrintItem(int index) {
    const int count = int(printItems().size());
    // An index outside the current list is ignored, and the previous item stays chosen.
    if (index < 0 || index >= count)
        return;
    printItem_ = index;
    buildSelection();
}

bool ListPrintSession::filterOffered() const {
    return kind_ == ReportKind::MailingList && dm_.eventType.hasGuests() &&
           dm_.eventType.BrideGroomSwitch != 0;
}

void ListPrintSession::chooseFilter(GuestFilter filter) {
    // No selection is rebuilt; the filter takes effect on the next refresh, and only where
    // filterOffered holds.
    filter_ = filter;
}

std::array<int, 3> ListPrintSession::filterCounts() const {
    // The counts come in the order full list, friends of the bride, friends of the groom.
    return {int(filteredGuests(dm_.guests, GuestFilter::Full).size()),
            int(filteredGuests(dm_.guests, GuestFilter::FriendsOfBride).size()),
            int(filteredGuests(dm_.guests, GuestFilter::FriendsOfGroom).size())};
}

QString ListPrintSession::firstOptionCaption() const {
    if (kind_ != ReportKind::EnvelopesLabels)
        return {};
    return QString::fromLatin1(envelopeLabelItems()[std::size_t(printItem_)].firstOption);
}

QString ListPrintSession::secondOptionCaption() const {
    if (kind_ != ReportKind::EnvelopesLabels)
        return {};
    // The leading :: calls the free function of that name, not this member.
    return ::secondOptionCaption(dm_.guests, printItem_);
}

void ListPrintSession::chooseOption(int option) {
    // Any value other than 1 becomes 0, so there are only two options.
    option_ = option == 1 ? 1 : 0;
    buildSelection();
}

void ListPrintSession::buildSelection() {
    // Kinds other than envelopes and labels keep an empty selection.
    selected_.clear();
    if (kind_ == ReportKind::EnvelopesLabels)
        selected_ = selectGuests(dm_.guests, printItem_, option_);
}

void ListPrintSession::refresh() {
    // Every refresh starts again at page 1, since the page count can change with the new source.
    currentPage_ = 1;
    const ReportHeading heading = reportHeading(dm_);
    switch (kind_) {
    case ReportKind::MailingList: {
        GuestListOptions options;
        // Clamped so that a print item index beyond the two layouts still maps to one of them.
        options.layout = GuestListLayout(std::clamp(printItem_, 0, 1));
        // A filter chosen earlier is ignored when the event type does not offer it.
        options.filter = filterOffered() ? filter_ : GuestFilter::Full;
        options.guestsOn = dm_.eventType.hasGuests();
        options.brideGroomOn = dm_.eventType.BrideGroomSwitch != 0;
        options.heading = heading;
        source_ = std::make_unique<GuestListPages>(dm_.guests, options);
        break;
    }
    case ReportKind::PlaceCardList:
        source_ = std::make_unique<PlaceCardListPages>(dm_.guests, heading);
        break;
    case ReportKind::EnvelopesLabels:
        // Envelopes and labels have no page source here; their count comes from the selection.
        source_.reset();
        break;
    case ReportKind::Wordings:
        source_ = std::make_unique<WordingSummaryPage>(WordingSummary_Build(dm_));
        break;
    case ReportKind::Information:
        source_ = std::make_unique<EventSummaryPage>(EventSummary_Build(dm_));
        break;
    case ReportKind::Totals:
        source_ = std::make_unique<TotalsPage>(countGuestTotals(dm_.guests),
                                               dm_.eventType.hasGuests(), heading);
        break;
    }
    if (source_)
        dm_.print.OrientationMode = source_->orientation() == PageOrientation::Landscape ? 0 : 1;
}

void ListPrintSession::previousPage() {
    // Steps back only when canGoBack allows it; nextPage checks canGoOn in the same way.
    if (canGoBack())
        --currentPage_;
}

void ListPrintSession::nextPage() {
    if (canGoOn())
        ++currentPage_;
}

QString ListPrintSession::caption() const {
    const QString type = dm_.eventType.name;
    switch (kind_) {
    case ReportKind::MailingList:
        return type + (dm_.eventType.hasGuests()
                           ? QStringLiteral(" Guest List and Summary Page")
                           : QStringLiteral(" Mailing List and Summary Page"));
    case ReportKind::PlaceCardList:
        return type + QStringLiteral(" Place Card Names List");
    case ReportKind::EnvelopesLabels:
        // For envelopes the caption is the chosen item's entry, in parentheses when it has no
        // layout.
        return printItems().value(printItem_);
    case ReportKind::Wordings:
        return type + QStringLiteral(" Card Wordings Summary");
    case ReportKind::Information:
        return type + QStringLiteral(" Information Summary");
    case ReportKind::Totals:
        return type + QStringLiteral(" Statistics");
    }
    return {};
}

QString ListPrintSession::countText() const {
    if (kind_ == ReportKind::EnvelopesLabels)
        return displayedOnly_ ? QStringLiteral("Displayed Item Only")
                              : selectionCountText(int(selected_.size()));
    return pageCountText(pageCount());
}

QString ListPrintSession::pageText() const {
    if (kind_ == ReportKind::EnvelopesLabels)
        return {};
    const int pages = pageCount();
    // With no pages, the text says there is nothing to print, and for the place-card list it names
    // the lack of individual names.
    if (pages <= 0)
        return kind_ == ReportKind::PlaceCardList
                   ? QStringLiteral("No guest has individual names: nothing to print")
                   : QStringLiteral("No guests to list: nothing to print");
    return QStringLiteral("Page %1 of %2").arg(currentPage_).arg(pages);
}

QString ListPrintSession::dialogTitle() const {
    const QString type = dm_.eventType.name;
    switch (kind_) {
    case ReportKind::MailingList:
        return type + QStringLiteral(" List Printer Options");
    case ReportKind::PlaceCardList:
        return type + QStringLiteral(" Place Card Name List Printer Options");
    case ReportKind::EnvelopesLabels:
        return QStringLiteral("Envelope Printer Options");
    case ReportKind::Wordings:
        return type + QStringLiteral(" Wordings");
    case ReportKind::Information:
        return type + QStringLiteral(" Information");
    case ReportKind::Totals:
        return type + QStringLiteral(" Totals");
    }
    return {};
}

bool ListPrintSession::print() {
    // Any check that fails ends the print: the session must allow printing, the paper size must
    // then be settled, and the dialog must not be cancelled.
    if (!canPrint())
        return false;
    if (!PrinterPaperSize(dm_))
        return false;
    Printer& printer = *dm_.printer;
    const int pages = pageCount();
    PrintDialogOffer offer;
    offer.title = dialogTitle();
    offer.lastPage = pages;
    // Page ranges are offered only when there is more than one page.
    offer.ranges = pages > 1;
    if (!printer.offerPrintDialog(offer))
        return false; // Cancel prints nothing and says nothing
    const PrintDialogResult choice = printer.dialogResult();
    // The printer itself is set to one copy; the count chosen in the dialog travels in the request
    // instead.
    printer.setCopies(1);

    // The orientation is set again from the source before the shift and orientation are taken for
    // the printer.
    dm_.print.OrientationMode = source_->orientation() == PageOrientation::Landscape ? 0 : 1;
    GetPrinterShiftAndOrientation(dm_, 1);
    ListPrintRequest request;
    request.documentTitle = caption();
    // The dialog choice, the page count and the current page decide which pages print.
    request.pages = pagesToPrint(choice, pages, currentPage_);
    request.copies = choice.copies;
    // The shift is rounded to whole units: 2.5 becomes 3 and -1.4 becomes -1.
    request.printerShift = QPoint(int(std::lround(dm_.print.PrinterShiftX)),
                                  int(std::lround(dm_.print.PrinterShiftY)));
    // An empty page list ends the print here, with a message naming the printout's real range.
    if (request.pages.empty()) {
        dm_.ui.message(QStringLiteral("The pages you chose are not part of this printout: it "
                                      "has pages 1 to %1.")
                           .arg(pages),
                       QStringLiteral("PRINTING"), MsgIcon::Information);
        return false;
    }
    dm_.ui.busy(true);
    const ListPrintResult result = printPages(printer, *source_, request);
    dm_.ui.busy(false);
    if (!result.error.isEmpty()) {
        // A print that stops partway still tells how many pages went out, in the singular for
        // exactly one.
        const QString printed =
            result.pagesPrinted == 1
                ? QStringLiteral("1 page was printed.")
                : QStringLiteral("%1 pages were printed.").arg(result.pagesPrinted);
        dm_.ui.message(QStringLiteral("Printing stopped: ") + result.error +
                           QStringLiteral("\r\n") + printed,
                       QStringLiteral("PRINTING"), MsgIcon::Critical);
    }
    // The message appears only on error; the return value comes from result.printed alone.
    return result.printed;
}
