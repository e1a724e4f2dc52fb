/*
 * Maps each printout name used on the command line to a description and a routine that prints it
 * from a loaded DataModule. The helpers item and list build closures that capture an item number,
 * or a report kind with its print item, so each table entry stays one line. exportKinds builds the
 * table once, as a function-local static, and findExportKind scans it in order. Some names share a
 * routine: pew-cards and name-cards both print item 4, and at-home-cards and address-cards both
 * print item 9.
 */
#include "state/shell/export_kinds.h"

#include "state/lists/list_export.h"
#include "state/program/program_export.h"
#include "state/seating/seating_export.h"
#include "state/shell/ensemble_export.h"

namespace {

// Captures the item number by value and leaves tableOrder at its default of false. Only
// place-cards-by-table passes true.
std::function<ExportResult(DataModule&)> item(int number) {
    return [number](DataModule& dm) { return ExportEnsembleItem(dm, number); };
}

// For EnvelopesLabels, printItem picks the envelope (0 to 6) or one of the two label kinds. For
// MailingList, 0 is the guest list report and 1 is the names and addresses list. The other reports
// keep the default of 0.
std::function<ExportResult(DataModule&)> list(ReportKind kind, int printItem = 0) {
    return [kind, printItem](DataModule& dm) { return ExportListPrintout(dm, kind, printItem); };
}

} // namespace

// The static is built on the first call and lives until the program ends, so the returned
// reference and the pointers from findExportKind stay valid.
const std::vector<ExportKind>& exportKinds() {
    // One line per printout; those without a routine are not printable from here yet.
    static const std::vector<ExportKind> kinds{
        {QStringLiteral("invitations"), QStringLiteral("the invitations"), item(0)},
        {QStringLiteral("announcements"), QStringLiteral("the announcements"), item(1)},
        {QStringLiteral("respond-cards"), QStringLiteral("the respond cards"), item(2)},
        {QStringLiteral("reception-cards"), QStringLiteral("the reception cards"), item(3)},
        {QStringLiteral("pew-cards"), QStringLiteral("the pew cards (name cards)"), item(4)},
        {QStringLiteral("name-cards"), QStringLiteral("the name cards (pew cards)"), item(4)},
        {QStringLiteral("direction-cards"), QStringLiteral("the direction cards"), item(5)},
        {QStringLiteral("place-cards"), QStringLiteral("the place cards"), item(6)},
        {QStringLiteral("place-cards-by-table"),
         QStringLiteral("the place cards in table order, table by table"),
         [](DataModule& dm) { return ExportEnsembleItem(dm, 6, true); }},
        {QStringLiteral("thank-you-notes"), QStringLiteral("the thank-you notes"), item(7)},
        {QStringLiteral("informal-notes"), QStringLiteral("the informal notes"), item(8)},
        {QStringLiteral("at-home-cards"), QStringLiteral("the at-home cards (address cards)"),
         item(9)},
        {QStringLiteral("address-cards"), QStringLiteral("the address cards (at-home cards)"),
         item(9)},
        {QStringLiteral("program"), QStringLiteral("the event program's cover"),
         [](DataModule& dm) { return ExportProgramSide(dm, false); }},
        {QStringLiteral("program-inside"), QStringLiteral("the event program's inside pages"),
         [](DataModule& dm) { return ExportProgramSide(dm, true); }},
        {QStringLiteral("envelopes"), QStringLiteral("the invitation envelopes"),
         list(ReportKind::EnvelopesLabels, 0)},
        {QStringLiteral("announcement-envelopes"), QStringLiteral("the announcement envelopes"),
         list(ReportKind::EnvelopesLabels, 1)},
        {QStringLiteral("respond-envelopes"), QStringLiteral("the respond envelopes"),
         list(ReportKind::EnvelopesLabels, 2)},
        {QStringLiteral("reception-envelopes"), QStringLiteral("the reception envelopes"),
         list(ReportKind::EnvelopesLabels, 3)},
        {QStringLiteral("thank-you-envelopes"), QStringLiteral("the thank-you note envelopes"),
         list(ReportKind::EnvelopesLabels, 4)},
        {QStringLiteral("informal-envelopes"), QStringLiteral("the informal note envelopes"),
         list(ReportKind::EnvelopesLabels, 5)},
        {QStringLiteral("at-home-envelopes"), QStringLiteral("the at-home envelopes"),
         list(ReportKind::EnvelopesLabels, 6)},
        {QStringLiteral("address-labels"), QStringLiteral("the addressee labels"),
         list(ReportKind::EnvelopesLabels, kAddresseeLabels)},
        {QStringLiteral("return-labels"), QStringLiteral("the return-address labels"),
         list(ReportKind::EnvelopesLabels, kReturnAddressLabels)},
        {QStringLiteral("guest-list"), QStringLiteral("the guest list report"),
         list(ReportKind::MailingList, 0)},
        {QStringLiteral("mailing-list"), QStringLiteral("the names and addresses list"),
         list(ReportKind::MailingList, 1)},
        {QStringLiteral("place-card-list"), QStringLiteral("the place-card name list"),
         list(ReportKind::PlaceCardList)},
        {QStringLiteral("wordings-summary"), QStringLiteral("the wordings summary"),
         list(ReportKind::Wordings)},
        {QStringLiteral("summary"), QStringLiteral("the event information summary"),
         list(ReportKind::Information)},
        {QStringLiteral("totals"), QStringLiteral("the totals report"), list(ReportKind::Totals)},
        {QStringLiteral("seating-chart"),
         QStringLiteral("the seating chart for the entrance, on the plan's chart paper"),
         [](DataModule& dm) { return ExportSeatingPrintout(dm, SeatingPrintout::Chart); }},
        {QStringLiteral("escort-list"), QStringLiteral("the alphabetical escort list"),
         [](DataModule& dm) { return ExportSeatingPrintout(dm, SeatingPrintout::EscortList); }},
        {QStringLiteral("table-cards"), QStringLiteral("the table number cards"),
         [](DataModule& dm) { return ExportSeatingPrintout(dm, SeatingPrintout::TableCards); }},
        {QStringLiteral("calibration"), QStringLiteral("the printer calibration sheet"),
         ExportCalibrationSheet},
    };
    return kinds;
}

// The argument is trimmed and compared without regard to case, so " Place-Cards " finds
// place-cards. The first match in table order wins, and nullptr means no name matched.
const ExportKind* findExportKind(const QString& name) {
    for (const ExportKind& k : exportKinds())
        if (k.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}
