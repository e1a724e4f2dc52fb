/*
 * Checks a print run before it is printed (personalised cards, envelopes, addressee labels or
 * return labels) and returns the check together with a preview of its tightest piece.
 * PersonalisedRun_Check builds the job request as the print would and typesets the tightest card
 * again. EnvelopeRun_Check and LabelRun_Check measure on a canvas with no device. runCheckCommand
 * is the command-line entry: it may put a file's guests in place of the event's list, picks the
 * check by its word and turns the result into an exit status. Place cards need the ensemble item
 * pressed and the wording opened before the print list is filled.
 */
#include "state/lists/run_check_procedures.h"

#include "lists/address_lines.h"
#include "platform/qt_canvas.h"
#include "print/feed.h"
#include "state/data_module.h"
#include "state/ensemble_item.h"
#include "state/lists/envelope_label_runs.h"
#include "state/print/print_paper.h"
#include "state/print/print_run.h"
#include "state/wording/wording_session.h"
#include "wording/wording_line.h"

namespace {
// Measures as the printer's and the PDF printer's canvas measure, without a device.
QtCanvas measuringCanvas() {
    // The resolution is kTwipsPerInch on both axes, so one device unit is one twip.
    return QtCanvas(nullptr, DeviceResolution(kTwipsPerInch, kTwipsPerInch));
}

QString guestCaption(const GuestList& guests, int n) {
    // Numbers out of range, 0 included, give an empty caption instead of reading past the list.
    if (n < 1 || n > guests.guest_count())
        return {};
    const QString name = guests.guest(n).full_name.simplified();
    // A blank name falls back to the number: guest 7 whose name is all spaces gives "Guest 7".
    return name.isEmpty() ? QStringLiteral("Guest %1").arg(n) : name;
}

// Indexed by print item 0 to 6, and EnvelopeRun_Check clamps to that range.
const QStringList kEnvelopeItemNames = {
    QStringLiteral("Invitation"),     QStringLiteral("Announcement"),
    QStringLiteral("Respond Card"),   QStringLiteral("Reception Card"),
    QStringLiteral("Thank You Note"), QStringLiteral("Informal"),
    QStringLiteral("At Home Card")};
} // namespace

RunCheckView PersonalisedRun_Check(DataModule& dm) {
    return PersonalisedRun_Check(dm, runEntries(dm.print.list));
}

RunCheckView PersonalisedRun_Check(DataModule& dm, const std::vector<int>& entries) {
    RunCheckView view;
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    // With no printer the feed is evaluated with a page width of 0.
    const int pageWidth = dm.printer ? dm.printer->pageWidthTwips() : 0;
    const FeedEvaluation feed = evaluateFeed(layout, dm.config.FeedPosition, pageWidth);
    TypesetLayout shown;
    // printJobRequest may change FeedReversed, so it is saved here and restored after the call.
    // The check then leaves the print state as it found it.
    const bool feedReversed = dm.print.FeedReversed;
    const PrintJobRequest request = printJobRequest(dm, feed, false, shown);
    dm.print.FeedReversed = feedReversed; // the print works it out again
    const QString itemName = request.sheet.itemName;
    // A plain wording has no personal part: the check is left empty with only its names set, and
    // no preview is made.
    if (!request.personal) {
        view.check.runName = itemName + QStringLiteral("s");
        view.check.itemNoun = QStringLiteral("card");
        return view;
    }
    QtTextMeasure measure;
    view.check =
        checkPersonalisedCards(*request.personal, dm.print.list, entries, itemName, measure);
    // tightest is an index into entries, -1 when there is none, so it is range-checked before it
    // is used.
    if (view.check.tightest >= 0 && view.check.tightest < int(entries.size())) {
        // The tightest card, typeset again as the print sets it.
        const int entry = entries[std::size_t(view.check.tightest)];
        // When no base size can be calibrated, no preview is made but the check is still returned.
        if (const auto calibrated =
                calibrateBaseSize(measure, typesetFace(request.personal->input))) {
            // The diagnostics of this second typesetting are discarded; it is made only for the
            // picture.
            Diagnostics ignored;
            const TypesetLayout card = personaliseCard(*request.personal, dm.print.list, entry,
                                                       *calibrated, measure, ignored);
            // Entries count from 1, hence entry - 1. When the list carries individual names, the
            // entry's own name is shown; otherwise the guest's caption is shown.
            const bool names = !dm.print.list.names.isEmpty();
            const QString who = names ? dm.print.list.names.value(entry - 1)
                                      : guestCaption(dm.guests, dm.print.list.guests[entry - 1]);
            view.preview =
                placeCardPreview(request.sheet, card, QStringLiteral("The longest name: ") + who);
        }
    }
    return view;
}

RunCheckView EnvelopeRun_Check(DataModule& dm, int printItem, EnvelopeLayout layout,
                               const std::vector<int>& guests) {
    RunCheckView view;
    const EnvelopeSpec envelope = envelopeSpecFor(dm, printItem, layout);
    const QStringList hosts = returnAddressLines(dm.event);
    QtCanvas measure = measuringCanvas();
    // The clamp gives an out-of-range item the nearest name: item 9 reads "At Home Card
    // Envelopes".
    const QString runName =
        kEnvelopeItemNames.value(std::clamp(printItem, 0, 6)) + QStringLiteral(" Envelopes");
    view.check = checkEnvelopes(envelope, hosts, dm.guests, guests, runName, measure);
    // tightest is taken as an index into the guests in range. For example, guests {0, 2, 9} out of
    // 5 give valid {2}, so tightest 0 is guest 2.
    std::vector<int> valid;
    for (int n : guests)
        if (n >= 1 && n <= dm.guests.guest_count())
            valid.push_back(n);
    if (view.check.tightest >= 0 && view.check.tightest < int(valid.size())) {
        const int n = valid[std::size_t(view.check.tightest)];
        // The content list holds just this guest, so front() is that guest's content.
        const std::vector<EnvelopeContent> content = envelopeContentsFor(dm, {n});
        view.preview =
            envelopePreview(envelope, content.front(),
                            QStringLiteral("The tightest envelope: ") + guestCaption(dm.guests, n));
    }
    return view;
}

RunCheckView LabelRun_Check(DataModule& dm, const LabelTemplate& sheet,
                            const std::vector<int>& guests) {
    RunCheckView view;
    // false here, against the true of the return-label check in labelsCheck: these are addressee
    // labels.
    const LabelRun run = labelRunFor(dm, sheet, false, {}, false);
    QtCanvas measure = measuringCanvas();
    view.check = checkLabels(run, dm.guests, guests, measure);
    std::vector<int> valid;
    for (int n : guests)
        if (n >= 1 && n <= dm.guests.guest_count())
            valid.push_back(n);
    if (view.check.tightest >= 0 && view.check.tightest < int(valid.size())) {
        const int n = valid[std::size_t(view.check.tightest)];
        view.preview =
            labelPreview(run, guestAddressLines(dm.guests.guest(n)),
                         QStringLiteral("The tightest label: ") + guestCaption(dm.guests, n));
    }
    return view;
}

namespace {

// The print list of a place-card check: every guest of a file gets a card, whatever the
// event's list says of them; the event's own list gives the cards its print list would.
void fillPlaceCardList(DataModule& dm, bool fromFile, PrintPaperSession& session) {
    // From a file, every guest gets an entry, one per individual name when the wording uses them.
    // names then stays parallel to guests.
    if (fromFile) {
        dm.print.list = PrintList{};
        for (int n = 1; n <= dm.guests.guest_count(); ++n) {
            const GuestRecord& g = dm.guests.guest(n);
            if (session.tags.individualName) {
                for (const QString& name : g.individualNames()) {
                    dm.print.list.guests.push_back(n);
                    dm.print.list.names << name;
                }
            } else {
                dm.print.list.guests.push_back(n);
            }
        }
    } else {
        // From the event, the print lists are built from its own tags and reception, and kept in
        // the session.
        session.entries =
            buildPrintLists(kPlaceCardsItem, dm.guests, session.tags, dm.eventType.hasReception());
        dm.print.list = session.entries.list;
    }
    // ALL NAMES from position 1, so PersonalisedRun_Check covers the whole list.
    dm.print.list.mode = SmartPrintMode::AllNames;
    dm.print.list.position = 1;
}

// The place cards' check; *early holds the exit status when the run ends before a check.
RunCheck placeCardsCheck(DataModule& dm, bool fromFile, QTextStream& out, int* early) {
    // Pressing the button first sets the current item and layout that the wording and the job
    // request read. A wording that cannot be opened ends the run with status 1.
    EnsembleButton_Press(dm, kPlaceCardsItem);
    if (!WordingSession_Open(dm, kPlaceCardsItem)) {
        *early = 1;
        return {};
    }
    Set_Wording(dm);
    PrintPaperSession session;
    session.tags = shownGuestTags(dm);
    fillPlaceCardList(dm, fromFile, session);
    // A wording with no guest fields is not an error: it prints a note and exits 0.
    if (!session.tags.personalised()) {
        out << QStringLiteral("Place Cards: the wording holds no guest's name, individual "
                              "name or table number; every card is the same and there is "
                              "nothing to check.\n");
        *early = 0;
        return {};
    }
    return PersonalisedRun_Check(dm).check;
}

// The labels' check on the sheet the event prints on, as the list print screen and the
// export take it; *early holds the exit status when the sheets cannot be read.
RunCheck labelsCheck(DataModule& dm, bool returnLabels, const std::vector<int>& invited,
                     QTextStream& out, int* early) {
    const std::vector<LabelTemplate> sheets = LabelTemplates_Read(dm);
    if (sheets.empty()) {
        out << QStringLiteral("Address Labels: the label sheets cannot be read.\n");
        *early = 1;
        return {};
    }
    const LabelTemplate& sheet =
        sheets[std::size_t(std::clamp(dm.ensemble.label_stock, 0, int(sheets.size()) - 1))];
    if (returnLabels) {
        QtCanvas measure = measuringCanvas();
        return checkReturnLabels(labelRunFor(dm, sheet, true, {}, false), measure);
    }
    return LabelRun_Check(dm, sheet, invited).check;
}

// The file's guests stand in for the event's list; nothing is saved.
void takeFileGuests(DataModule& dm, const std::vector<GuestRecord>& guests) {
    // Only the records in memory are replaced. Blank full names are rebuilt so that captions and
    // addresses have a name.
    dm.guests.records = guests;
    for (GuestRecord& g : dm.guests.records)
        if (g.full_name.trimmed().isEmpty())
            g.rebuildFullName();
}

} // namespace

int runCheckCommand(DataModule& dm, const QString& what,
                    const std::optional<std::vector<GuestRecord>>& guests, QTextStream& out) {
    // Compared trimmed and lowercased, so " Labels " is accepted.
    const QString word = what.trimmed().toLower();
    const bool labels = word == QLatin1String("labels") || word == QLatin1String("address-labels");
    const bool returnLabels = word == QLatin1String("return-labels");
    if (word != QLatin1String("place-cards") && word != QLatin1String("envelopes") && !labels &&
        !returnLabels) {
        out << QStringLiteral("Cannot check \"%1\": say place-cards, envelopes, address-labels "
                              "(or labels) or return-labels.\n")
                   .arg(what);
        out.flush();
        return 2;
    }
    // The file's guests go in before the invited list is built, so that list numbers them.
    if (guests)
        takeFileGuests(dm, *guests);
    std::vector<int> invited;
    // With a file every guest counts; otherwise only guests whose status is Invited.
    for (int n = 1; n <= dm.guests.guest_count(); ++n)
        if (guests || dm.guests.guest(n).status == GuestStatus::Invited)
            invited.push_back(n);

    // Stays -1 unless a check ended before checking; any value of 0 or more is returned as the
    // exit status.
    int early = -1;
    RunCheck check;
    if (word == QLatin1String("place-cards"))
        check = placeCardsCheck(dm, guests.has_value(), out, &early);
    else if (word == QLatin1String("envelopes"))
        check = EnvelopeRun_Check(dm, 0, EnvelopeLayout::FrontWithReturn, invited).check;
    else
        check = labelsCheck(dm, returnLabels, invited, out, &early);
    if (early >= 0) {
        out.flush();
        return early;
    }
    out << runCheckText(check);
    out.flush();
    // A clean check exits 0, and any problem exits 1.
    return check.clean() ? 0 : 1;
}
