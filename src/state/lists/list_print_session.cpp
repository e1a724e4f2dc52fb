/*
 * Drives the list print screen. ListPrintSession holds the report kind, print item, selection
 * option, filter and current page, and turns them into a PageSource that is used both for preview
 * and for printing. The constructor reads label templates and builds the guest selection, and
 * choosePrintItem and chooseOption rebuild it. refresh must run after any choice so that source_,
 * the page count and the caption match that choice. print() runs the dialog and printer setup and,
 * for envelopes and labels, builds a separate printer-mode source; testPrint prints only the
 * current page. The free functions build the heading and the wording and event summaries that some
 * reports draw.
 */
#include "state/lists/list_print_session.h"

#include "lists/envelope_pages.h"
#include "lists/label_pages.h"
#include "lists/list_print_job.h"
#include "lists/place_card_list.h"
#include "lists/totals_report.h"
#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/num_text.h"
#include "platform/printer.h"
#include "platform/qt_canvas.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/lists/envelope_label_runs.h"
#include "state/paper/paper_store.h"
#include "state/printer_checks.h"
#include "state/wording/wording_session.h"
#include "wording/tags.h"
#include "wording/wording_file.h"

#include <cmath>
#include <QFileInfo>

namespace {
// These are the mailing list print items. Their order matches the clamp to GuestListLayout 0 or 1
// in refresh.
const char* const kGuestListLayouts[] = {"Name/Addr/Data", "Names and Addresses"};

// Gives one trimmed line per field, in the order given. Empty fields stay as empty strings, so
// each line keeps its position.
QStringList lines(const EventRecord& event, std::initializer_list<EventField::Index> fields) {
    QStringList out;
    for (const EventField::Index f : fields)
        out << event[f].trimmed();
    return out;
}
} // namespace

// The heading carries the event type name, the trimmed event name and today's date from dm.clock,
// so it changes from day to day.
ReportHeading reportHeading(const DataModule& dm) {
    return ReportHeading{dm.eventType.name, dm.event[EventField::EventName].trimmed(),
                         dateShortSlashed(dm.clock.today())};
}

QString listPrintActivity(const DataModule& dm, ReportKind kind) {
    switch (kind) {
    case ReportKind::MailingList:
        // Event types with guests call the same report a guest list instead of a mailing list.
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
    // Titles and layout names are filled before the wording file is read, so the summary keeps
    // them even when that file is missing or cannot be parsed.
    for (int item = 0; item < kWordingSummaryBoxes; ++item) {
        WordingBox& box = summary.boxes[std::size_t(item)];
        box.title = wordingBoxTitle(item);
        const int layout = dm.ensemble.item_layout[std::size_t(item)];
        // A layout number of 0 or less, or an empty layout, leaves layoutName blank.
        if (layout > 0 && !dm.paper.layout(layout).isEmpty())
            box.layoutName = dm.paper.layout(layout).layout_name;
    }

    const QString path = dm.eventFile(QStringLiteral("W"));
    const QString title = QFileInfo(path).fileName();
    const std::optional<QString> text = readTextFile(path);
    // A missing file is reported and the summary is returned with its titles but no lines.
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
        // The lines are copied so that blanking does not touch parse.data. A line whose trimmed
        // text is exactly NOPRINT becomes an empty line and keeps its place.
        WordingLines shown = wording.lines;
        for (WordingLine& line : shown) {
            if (line.text.trimmed() == QLatin1String("NOPRINT"))
                line.text.clear();
        }
        WordingBox& box = summary.boxes[std::size_t(item)];
        // Tags are replaced from the same sources as the footnotes; unknown-tag diagnostics are
        // collected into ignored and dropped.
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
        // Only codes that index from BGN to ETM take a value. Other used fields are still listed,
        // with their label and an empty value.
        const bool slotTag = index >= BGN && index <= ETM;
        s.names.push_back(SummaryField{
            field.label.trimmed(), slotTag ? e.fields[std::size_t(index)].trimmed() : QString()});
    }
    // Location blocks are four trimmed lines each, filled only when the event type has the item or
    // the reception.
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
    // The outer trim removes the joining space when one part is empty: "" and "PM" give "PM".
    s.eventTimePrinted = (e[WTM].trimmed() + QLatin1Char(' ') + e[WTP].trimmed()).trimmed();
    if (type.hasReception())
        s.receptionTime =
            std::make_pair(e[ReceptionTime].trimmed(),
                           (e[RTM].trimmed() + QLatin1Char(' ') + e[RTP].trimmed()).trimmed());
    s.responseDate = e[RespondDate].trimmed();
    // The printed response date appears only when RDT is set. It joins RDT and RDY with " (or) ".
    if (!e[RDT].trimmed().isEmpty())
        s.responseDatePrinted = e[RDT].trimmed() + QStringLiteral(" (or) ") + e[RDY].trimmed();
    // The return address block appears only when AtHomeSwitch is nonzero; the new address needs
    // item 9.
    if (type.AtHomeSwitch != 0)
        s.returnAddress = lines(e, {IR0, IR1, IR2, IR3});
    if (type.hasItem(9))
        s.newAddress = lines(e, {AH0, AH1, AH2, AH3});
    return s;
}

ListPrintSession::ListPrintSession(DataModule& dm, ReportKind kind) : dm_(dm), kind_(kind) {
    // The kind is recorded in shell.ReportKind as an int as soon as the session exists.
    dm_.shell.ReportKind = int(kind);
    if (kind_ == ReportKind::EnvelopesLabels) {
        templates_ = LabelTemplates_Read(dm_);
        // A stored far edge is a leftover; the list print screen starts at the near one.
        if (dm_.config.FeedPosition == 2)
            dm_.config.FeedPosition = 0;
    }
    // The selection is built here so that counts and captions are right before the first refresh.
    // For kinds other than envelopes and labels it stays empty.
    buildSelection();
}

bool ListPrintSession::isEnvelopeItem() const {
    // Envelope print items are those below kAddresseeLabels; label items are kAddresseeLabels and
    // above.
    return kind_ == ReportKind::EnvelopesLabels && printItem_ >= 0 && printItem_ < kAddresseeLabels;
}

bool ListPrintSession::isLabelItem() const {
    return kind_ == ReportKind::EnvelopesLabels && printItem_ >= kAddresseeLabels;
}

bool ListPrintSession::envelopeLayoutOffered() const {
    // Only print items 0 and 1 offer a choice of envelope layout.
    return kind_ == ReportKind::EnvelopesLabels && (printItem_ == 0 || printItem_ == 1);
}

void ListPrintSession::chooseEnvelopeLayout(EnvelopeLayout layout) {
    envelopeLayout_ = layout;
}

bool ListPrintSession::addressStyleOffered() const {
    if (kind_ != ReportKind::EnvelopesLabels || itemWithoutLayout())
        return false;
    // When the inner envelope layout is chosen on items 0 or 1, no address style is offered and
    // the caption reports Centered.
    return !(envelopeLayoutOffered() && envelopeLayout_ == EnvelopeLayout::InnerEnvelope);
}

AddressStyle ListPrintSession::addressStyle() const {
    // This uses the same slot rule as chooseAddressStyle; the clamp turns a negative print item
    // into slot 0.
    const std::size_t slot = std::size_t(std::clamp(printItem_, 0, kAddresseeLabels));
    return AddressStyle(std::clamp(dm_.ensemble.address_style[slot], 0, 2));
}

void ListPrintSession::chooseAddressStyle(AddressStyle style) {
    // Return address labels share the addressee labels' style.
    const std::size_t slot = std::size_t(std::clamp(printItem_, 0, kAddresseeLabels));
    // Choosing the style already stored writes nothing, so WriteEnsembleConfig runs only on a real
    // change.
    if (dm_.ensemble.address_style[slot] == int(style))
        return;
    dm_.ensemble.address_style[slot] = int(style);
    WriteEnsembleConfig(dm_); // kept at once: a crash or the command line must not lose it
}

int ListPrintSession::labelTemplate() const {
    if (templates_.empty())
        return -1;
    // A stored label_stock out of range is clamped, so 12 with 10 templates reads template 9.
    // Without templates this returns -1, and every caller that gets -1 skips label work.
    return std::clamp(dm_.ensemble.label_stock, 0, int(templates_.size()) - 1);
}

void ListPrintSession::chooseLabelTemplate(int index) {
    // An out-of-range index, or the one already stored, is ignored and nothing is written.
    if (index < 0 || index >= int(templates_.size()) || index == dm_.ensemble.label_stock)
        return;
    dm_.ensemble.label_stock = index;
    WriteEnsembleConfig(dm_);
}

EnvelopeSpec ListPrintSession::envelope() const {
    return envelopeSpecFor(dm_, printItem_, envelopeLayout_);
}

std::vector<ListPrintSession::Advisory> ListPrintSession::statusAdvisories() const {
    std::vector<Advisory> out;
    // No advisories come back for other kinds or for an item without a layout.
    if (kind_ != ReportKind::EnvelopesLabels || itemWithoutLayout())
        return out;
    const GuestList& g = dm_.guests;
    const int invited = g.countWithStatus(GuestStatus::Invited);
    const int announce = g.countWithStatus(GuestStatus::AnnouncementOnly);
    const int reception = g.countWithStatus(GuestStatus::ReceptionOnly);
    const int considered = g.countWithStatus(GuestStatus::UnderConsideration);
    const int total = g.guest_count();
    // The lambda adds a leading space, so each label ends up followed by two spaces before its
    // number.
    auto n = [](int v) { return QLatin1Char(' ') + QString::number(v); };
    // The general advisory appears whenever some guest is not Invited, even when the total is 0
    // and so is the Invited count.
    if (invited != total)
        out.push_back({QStringLiteral("ENVELOPES and LABELS PRINT ADVISORY"),
                       {QStringLiteral("INVITED GUESTS: ") + n(invited),
                        QStringLiteral("ANNOUNCEMENT ONLY GUESTS: ") + n(announce),
                        QStringLiteral("RECEPTION ONLY GUESTS: ") + n(reception),
                        QStringLiteral("GUESTS UNDER CONSIDERATION: ") + n(considered),
                        QStringLiteral("TOTAL GUEST LIST: ") + n(total), QString(),
                        QStringLiteral("Remember to select what you want to PRINT"),
                        QStringLiteral("using the PRINT OPTIONS settings.")}});
    // The quantity advisory is only for the respond envelope when reception-only guests exist,
    // because its copy count defaults to the selection.
    if (printItem_ == kRespondEnvelope && reception > 0)
        out.push_back({QStringLiteral("RESPOND ENVELOPES PRINT QUANTITY ADVISORY"),
                       {QStringLiteral("INVITED GUESTS: ") + n(invited),
                        QStringLiteral("RECEPTION ONLY GUESTS: ") + n(reception),
                        QStringLiteral("TOTAL GUEST LIST: ") + n(total), QString(),
                        QStringLiteral("You have opted to have separate Reception Cards"),
                        QStringLiteral("for selected Guests. Since Respond Envelopes are"),
                        QStringLiteral("addressed to you, they are all addressed the same."),
                        QStringLiteral("The default setting is for Invited Guests. However,"),
                        QStringLiteral("when you select PRINT, you can change the COUNT to"),
                        QStringLiteral("whatever you need.")}});
    return out;
}

bool ListPrintSession::fillBlanksOffered() const {
    // Filling blanks is offered only while no answer is stored in shell.FillBlankLabelsAnswer;
    // once an answer is stored, refresh applies it.
    return kind_ == ReportKind::EnvelopesLabels && !dm_.shell.FillBlankLabelsAnswer &&
           blankLabels() > 0;
}

int ListPrintSession::blankLabels() const {
    if (printItem_ != kAddresseeLabels || labelTemplate() < 0 || selected_.empty())
        return 0;
    // max(1, ...) avoids a modulo by zero. 23 guests on 10-label sheets leave rest 3, so 7 labels
    // are blank; 30 guests leave none.
    const int perSheet = std::max(1, templates_[std::size_t(labelTemplate())].perSheet());
    const int rest = int(selected_.size()) % perSheet;
    return rest == 0 ? 0 : perSheet - rest;
}

std::unique_ptr<PageSource> ListPrintSession::envelopeLabelSource(Output output,
                                                                  Diagnostics* d) const {
    // Preview draws guides and outlines. The printer and test print draw none, and they place the
    // envelope as fed.
    const bool forPrinter = output != Output::Preview;
    if (itemWithoutLayout())
        return {};
    if (isEnvelopeItem()) {
        EnvelopeSpec e = envelope();
        e.guides = !forPrinter;
        e.testPrint = output == Output::TestPrint;
        std::vector<EnvelopeContent> contents;
        // An envelope that is the same for all guests gets one content holding only the return
        // address. Its copy count is set in askPrintDialog.
        if (envelopeIsSameForAll(e.item))
            contents.push_back(EnvelopeContent{{}, returnAddressLines(dm_.event), {}});
        else
            contents = envelopeContentsFor(dm_, selected_);
        return std::make_unique<EnvelopePages>(e, std::move(contents),
                                               forPrinter ? EnvelopePages::Placement::AsFed
                                                          : EnvelopePages::Placement::EnvelopeOnly,
                                               dm_.config.FeedPosition, d);
    }
    // With no templates, or with return-address labels and no return address, the source is null.
    // pageText reports the same conditions.
    if (labelTemplate() < 0)
        return {};
    // A sheet of empty return-address labels would only waste the sheet.
    if (printItem_ == kReturnAddressLabels && returnAddressLines(dm_.event).isEmpty())
        return {};
    LabelRun run = labelRunFor(dm_, templates_[std::size_t(labelTemplate())],
                               printItem_ == kReturnAddressLabels, selected_, fillBlanks_);
    run.outlines = !forPrinter;
    run.testPrint = output == Output::TestPrint;
    return std::make_unique<LabelPages>(std::move(run), d);
}

QStringList ListPrintSession::printItems() const {
    QStringList items;
    if (kind_ == ReportKind::MailingList) {
        for (const char* entry : kGuestListLayouts)
            items << QString::fromLatin1(entry);
    } else if (kind_ == ReportKind::EnvelopesLabels) {
        // Label items always count as having a layout. An envelope item without a usable layout is
        // listed as its noLayoutEntry in parentheses, and itemWithoutLayout relies on that
        // parenthesis.
        for (const EnvelopeLabelItem& item : envelopeLabelItems()) {
            bool hasLayout = item.isLabel();
            if (!hasLayout) {
                const int layout = dm_.ensemble.item_layout[std::size_t(item.ensembleItem)];
                hasLayout = layout > 0 && !dm_.paper.layout(layout).isEmpty();
            }
            items << (hasLayout ? QString::fromLatin1(item.entry)
                                : QLatin1Char('(') + QString::fromLatin1(item.noLayoutEntry) +
                                      QLatin1Char(')'));
        }
    }
    return items;
}

bool ListPrintSession::itemWithoutLayout() const {
    // value() gives an empty string for an out-of-range printItem_, so such an item does not count
    // as lacking a layout.
    return kind_ == ReportKind::EnvelopesLabels &&
           printItems().value(printItem_).startsWith(QLatin1Char('('));
}

void ListPrintSession::choosePrintItem(int index) {
    const int count = int(printItems().size());
    // An out-of-range index leaves the current item and selection as they were; refresh is still
    // needed after a change.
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
    filter_ = filter;
}

// The counts come in Full, FriendsOfBride, FriendsOfGroom order, each from filtering the whole
// guest list.
std::array<int, 3> ListPrintSession::filterCounts() const {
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
    return ::secondOptionCaption(dm_.guests, printItem_);
}

void ListPrintSession::chooseOption(int option) {
    // Any value other than 1 becomes option 0.
    option_ = option == 1 ? 1 : 0;
    buildSelection();
}

void ListPrintSession::buildSelection() {
    selected_.clear();
    if (kind_ == ReportKind::EnvelopesLabels)
        selected_ = selectGuests(dm_.guests, printItem_, option_);
}

void ListPrintSession::refresh() {
    // Each refresh goes back to page 1 and rebuilds source_ from the current choices.
    currentPage_ = 1;
    const ReportHeading heading = reportHeading(dm_);
    switch (kind_) {
    case ReportKind::MailingList: {
        GuestListOptions options;
        options.layout = GuestListLayout(std::clamp(printItem_, 0, 1));
        // A stored filter applies only while filtering is offered; otherwise the full list prints.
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
        // The font advisory is re-armed on each refresh of a label item, so print shows it at most
        // once per refresh.
        labelAdvisoryArmed_ = isLabelItem();
        if (dm_.shell.FillBlankLabelsAnswer)
            fillBlanks_ = *dm_.shell.FillBlankLabelsAnswer;
        // The preview source may be null here. OrientationMode is therefore set directly, -1 for
        // envelopes and 1 for labels, and the return skips the orientation taken from source_
        // below.
        source_ = envelopeLabelSource(Output::Preview, nullptr);
        dm_.print.OrientationMode = isEnvelopeItem() ? -1 : 1;
        return;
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
    case ReportKind::EnvelopesLabels: {
        const QString entry = printItems().value(printItem_);
        if (itemWithoutLayout())
            return entry;
        if (isLabelItem() && source_ && pageCount() > 0)
            return printItem_ == kReturnAddressLabels
                       ? QStringLiteral("Return Address Labels Sheet")
                       : QStringLiteral("Address Labels Sheet %1 of %2")
                             .arg(numText(qint64(currentPage_)), numText(qint64(pageCount())));
        // For items 0 and 1, page n shows selected_[n-1], so the caption names that guest. Only
        // Invited guests get the printer page count.
        if ((printItem_ == 0 || printItem_ == 1) && currentPage_ <= int(selected_.size())) {
            const int n = selected_[std::size_t(currentPage_ - 1)];
            const GuestRecord& g = dm_.guests.guest(n);
            const QString record = QLatin1Char(' ') + g.full_name.trimmed() +
                                   QStringLiteral(" (Record ") + numText(qint64(n)) +
                                   QStringLiteral(" of ") +
                                   numText(qint64(dm_.guests.guest_count())) + QLatin1Char(')');
            switch (g.status) {
            case GuestStatus::Invited:
                return QStringLiteral("<INVITED>   ") + record +
                       QStringLiteral(" > PRINTER PAGE ") + numText(qint64(currentPage_)) +
                       QStringLiteral(" of ") + numText(qint64(selected_.size()));
            case GuestStatus::AnnouncementOnly:
                return QStringLiteral("<ANNOUNCEMENT ONLY>   ") + record;
            case GuestStatus::ReceptionOnly:
                return QStringLiteral("<RECEPTION ONLY>   ") + record;
            default:
                return QStringLiteral("<UNDER CONSIDERATION>   ") + record;
            }
        }
        const QString style =
            addressStyleOffered() ? addressStyleName(addressStyle()) : QStringLiteral("Centered");
        return entry + QStringLiteral(" (") + style + QStringLiteral(" Addressing)");
    }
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
    if (kind_ == ReportKind::EnvelopesLabels) {
        if (displayedOnly_)
            return QStringLiteral("Displayed Item Only");
        // Sheets are rounded up: 23 labels at 10 per sheet give (23+9)/10 = 3 sheets.
        if (isLabelItem() && labelTemplate() >= 0 && !selected_.empty()) {
            const int perSheet = std::max(1, templates_[std::size_t(labelTemplate())].perSheet());
            const int count = int(selected_.size());
            return labelCountText((count + perSheet - 1) / perSheet, count);
        }
        return selectionCountText(int(selected_.size()));
    }
    return pageCountText(pageCount());
}

QString ListPrintSession::pageText() const {
    if (kind_ == ReportKind::EnvelopesLabels) {
        if (itemWithoutLayout())
            return QStringLiteral("Your paper has no layout for this item: nothing to address.");
        if (isLabelItem() && labelTemplate() < 0)
            return QStringLiteral("No label sheets could be read: nothing to print.");
        // This mirrors the check in envelopeLabelSource, so the message explains its null source.
        if (printItem_ == kReturnAddressLabels && returnAddressLines(dm_.event).isEmpty())
            return QStringLiteral("The event has no return address yet: enter it on the "
                                  "Addresses screen first.");
        if (pageCount() <= 0)
            return QStringLiteral("No guests are selected: nothing to print.");
        if (isLabelItem())
            return QStringLiteral("Label Sheet %1 of %2").arg(currentPage_).arg(pageCount());
        // A single envelope, as with the same-for-all envelope, always reads 1 of 1.
        return pageCount() == 1
                   ? QStringLiteral("Envelope 1 of 1")
                   : QStringLiteral("Envelope %1 of %2").arg(currentPage_).arg(pageCount());
    }
    const int pages = pageCount();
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
        if (printItem_ == kAddresseeLabels)
            return QStringLiteral("Addressee Label Printer Options");
        if (printItem_ == kReturnAddressLabels)
            return QStringLiteral("Return Address Label Printer Options");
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

bool ListPrintSession::prepareEnvelopePrinter() {
    // Every envelope is placed on a portrait Letter page as it is fed.
    dm_.print.OrientationMode = 1;
    CheckOrient(dm_);
    return dm_.print.PrinterOK;
}

void ListPrintSession::tellRunDiagnostics(const Diagnostics& d) {
    if (!d.empty())
        Diagnostics_Tell(dm_.ui, d);
}

void ListPrintSession::labelFontAdvisory() {
    // The advisory runs only when refresh armed it, information messages are on, and the item is
    // addressee labels; it then disarms itself.
    if (!labelAdvisoryArmed_ || !informationShown_ || printItem_ != kAddresseeLabels)
        return;
    labelAdvisoryArmed_ = false;
    std::vector<QStringList> lines;
    for (int n : selected_)
        lines.push_back(guestAddressLines(dm_.guests.guest(n)));
    QtTextMeasure measure;
    // Each selected guest's address lines are measured in the ensemble font to find the widest
    // line among all of them.
    const WidestAddressLine widest = widestAddressLine(measure, ensembleFont(dm_), lines);
    // A negative index means no line was found, and no message is shown.
    if (widest.guestIndex < 0)
        return;
    // The title names the guest's record, so the user can find and shorten it.
    const int record = selected_[std::size_t(widest.guestIndex)];
    dm_.ui.message(QStringLiteral("The font size for all your labels") + kCr +
                       QStringLiteral("are based on the Guest with the longest") + kCr +
                       QStringLiteral("name or address line. If your labels are") + kCr +
                       QStringLiteral("too small, you might try editing this Guest") + kCr +
                       QStringLiteral("to reduce the amount of text in the line!") + kCr + kCr +
                       QStringLiteral("LINE: ") + widest.line,
                   QStringLiteral("LARGEST GUEST RECORD: ") + numText(qint64(record)),
                   MsgIcon::Information);
}

bool ListPrintSession::print() {
    if (!canPrint())
        return false;
    const bool envelopes = isEnvelopeItem();
    // Only non-envelope printouts check the printer paper size; envelopes get the advisory
    // instead.
    if (!envelopes && !PrinterPaperSize(dm_))
        return false;
    if (envelopes)
        envelopePaperAdvisory();
    PrintDialogResult choice;
    if (!askPrintDialog(choice))
        return false; // Cancel prints nothing and says nothing
    if (envelopes) {
        if (!prepareEnvelopePrinter())
            return false;
    } else {
        // This reads source_, which refresh set.
        dm_.print.OrientationMode = source_->orientation() == PageOrientation::Landscape ? 0 : 1;
        GetPrinterShiftAndOrientation(dm_, 1);
    }
    Diagnostics runDiagnostics;
    std::unique_ptr<PageSource> printSource;
    if (kind_ == ReportKind::EnvelopesLabels) {
        // The font advisory comes before the printer source is built, so the user sees it before
        // the job starts.
        labelFontAdvisory();
        // The printer source is built fresh: no guides, placed as fed, with diagnostics collected.
        // A null source ends the job without a message.
        printSource = envelopeLabelSource(Output::Printer, &runDiagnostics);
        if (!printSource)
            return false;
    }
    ListPrintRequest request;
    request.documentTitle = caption();
    // An empty list means the chosen range lies outside pages 1 to pageCount().
    request.pages = pagesToPrint(choice, pageCount(), currentPage_);
    request.copies = choice.copies;
    request.printerShift = printerShift();
    if (request.pages.empty()) {
        dm_.ui.message(QStringLiteral("The pages you chose are not part of this printout: it "
                                      "has pages 1 to %1.")
                           .arg(pageCount()),
                       QStringLiteral("PRINTING"), MsgIcon::Information);
        return false;
    }
    // Envelopes and labels print from the printer source; the other kinds print from the preview
    // source.
    const bool printed = printWithRetry(printSource ? *printSource : *source_, request);
    tellRunDiagnostics(runDiagnostics);
    // The diagnostics are kept for runDiagnostics(), which ExportListPrintout copies into its
    // result.
    runDiagnostics_ = runDiagnostics;
    return printed;
}

void ListPrintSession::envelopePaperAdvisory() {
    const Printer& printer = *dm_.printer;
    // The advisory appears only when a printer is available and its paper is not Letter.
    if (printer.available() && printer.paperSize() != PaperCode::Letter)
        dm_.ui.message(QStringLiteral("If the envelope size you are going to print") + kCr +
                           QStringLiteral("is not listed in your printer's list of paper sizes,") +
                           kCr +
                           QStringLiteral("then select standard LETTER size (8.5 by 11 inch) "
                                          "paper!"),
                       QStringLiteral("PRINTER PAPER SIZE ERROR"), MsgIcon::Information);
}

bool ListPrintSession::askPrintDialog(PrintDialogResult& choice) {
    Printer& printer = *dm_.printer;
    const int pages = pageCount();
    const bool returnLabels =
        kind_ == ReportKind::EnvelopesLabels && printItem_ == kReturnAddressLabels;
    PrintDialogOffer offer;
    offer.title = dialogTitle();
    offer.lastPage = pages;
    // Page ranges are offered only for more than one page, and never for return-address labels.
    offer.ranges = pages > 1 && !returnLabels;
    offer.selectionChosen = displayedOnly_ && offer.ranges;
    if (returnLabels && !selected_.empty() && labelTemplate() >= 0) {
        // As many sheets as the selected guests would need, changeable in the dialog.
        const int perSheet = std::max(1, templates_[std::size_t(labelTemplate())].perSheet());
        // For example, 25 guests at 10 per sheet give 3 copies.
        printer.setCopies((int(selected_.size()) + perSheet - 1) / perSheet);
    } else if (isEnvelopeItem() && envelopeIsSameForAll(envelope().item) && !selected_.empty()) {
        // Every respond envelope is alike: one page, as many copies as the guests chosen.
        printer.setCopies(int(selected_.size()));
    } else {
        printer.setCopies(1);
    }
    if (!printer.offerPrintDialog(offer))
        return false;
    choice = printer.dialogResult();
    // Copies go back to 1 so later jobs do not inherit the count; choice keeps the one the user
    // chose.
    printer.setCopies(1);
    // With displayedOnly_ set, envelopes and labels always print only the displayed item, whatever
    // range was picked.
    if (displayedOnly_ && kind_ == ReportKind::EnvelopesLabels)
        choice.range = PrintDialogResult::Range::Selection;
    return true;
}

QPoint ListPrintSession::printerShift() const {
    // The stored shifts are rounded to whole units, so 2.5 becomes 3.
    return QPoint(int(std::lround(dm_.print.PrinterShiftX)),
                  int(std::lround(dm_.print.PrinterShiftY)));
}

bool ListPrintSession::printWithRetry(const PageSource& source, const ListPrintRequest& request) {
    ListPrintResult result;
    // This is reset first so a cancelled retry leaves 0 printed pages.
    printedPages_ = 0;
    for (;;) {
        dm_.ui.busy(true);
        result = printPages(*dm_.printer, source, request);
        dm_.ui.busy(false);
        // A printer that would not start the job may be busy or switched off: the user
        // decides whether to try again; nothing has printed yet.
        if (result.error.isEmpty() || result.pagesPrinted > 0)
            break;
        if (dm_.ui.message(QStringLiteral("The printer did not start the job: ") + result.error,
                           QStringLiteral("PRINTING"), MsgIcon::Exclamation,
                           MsgButtons::RetryCancel) != MsgAnswer::Retry)
            return false;
    }
    printedPages_ = result.pagesPrinted;
    // Reaching this point with an error means pages were printed before printing stopped; the
    // message gives how many.
    if (!result.error.isEmpty()) {
        const QString printed =
            result.pagesPrinted == 1
                ? QStringLiteral("1 page was printed.")
                : QStringLiteral("%1 pages were printed.").arg(result.pagesPrinted);
        dm_.ui.message(QStringLiteral("Printing stopped: ") + result.error +
                           QStringLiteral("\r\n") + printed,
                       QStringLiteral("PRINTING"), MsgIcon::Critical);
    }
    return result.printed;
}

bool ListPrintSession::testPrint() {
    // Test prints exist only for envelope and label items that have a layout and a printer.
    if (kind_ != ReportKind::EnvelopesLabels || itemWithoutLayout() || !dm_.printer)
        return false;
    if (isEnvelopeItem()) {
        if (!prepareEnvelopePrinter())
            return false;
    } else {
        // Labels check orientation, printer state and paper size; envelopes use the portrait
        // Letter setup instead.
        CheckOrient(dm_);
        if (!dm_.print.PrinterOK || !PrinterPaperSize(dm_))
            return false;
    }
    // The shift is read after the printer setup so the test page uses the settings just checked.
    GetPrinterShiftAndOrientation(dm_, 1);
    Diagnostics d;
    // The outlines show where the envelope or the labels lie once fed.
    const std::unique_ptr<PageSource> source = envelopeLabelSource(Output::TestPrint, &d);
    // The current page must exist in the test source; otherwise nothing prints.
    if (!source || !source->hasPage(currentPage_))
        return false;
    ListPrintRequest request;
    request.documentTitle = QStringLiteral("Printing Testprint . . .");
    request.pages = {currentPage_};
    request.printerShift = printerShift();
    // The busy state lasts until testPrint returns, including while errors are reported.
    BusyGuard busy(dm_.ui);
    const ListPrintResult result = printPages(*dm_.printer, *source, request);
    if (!result.error.isEmpty())
        dm_.ui.message(result.error, QStringLiteral("TESTPRINTS"), MsgIcon::Critical);
    tellRunDiagnostics(d);
    return result.printed;
}
