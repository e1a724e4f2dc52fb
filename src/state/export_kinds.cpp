/*
 * Lists the printouts the command line knows, each with a name, a description and an optional
 * print routine, and looks one up by name. The ensemble cards share one routine,
 * ExportEnsembleItem, told apart by item number; the reports, envelopes and labels carry no
 * routine.
 */
#include "state/export_kinds.h"

#include "state/ensemble_export.h"

namespace {

// The number is captured by value, so each routine keeps its own item number after this call
// returns.
std::function<ExportResult(DataModule&)> item(int number) {
    return [number](DataModule& dm) { return ExportEnsembleItem(dm, number); };
}

} // namespace

// Built once on the first call; the pointers findExportKind hands out point into this static
// vector and stay valid. Pew cards and name cards both print item 4, and at-home cards and address
// cards both print item 9: two names for one printout.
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
        {QStringLiteral("thank-you-notes"), QStringLiteral("the thank-you notes"), item(7)},
        {QStringLiteral("informal-notes"), QStringLiteral("the informal notes"), item(8)},
        {QStringLiteral("at-home-cards"), QStringLiteral("the at-home cards (address cards)"),
         item(9)},
        {QStringLiteral("address-cards"), QStringLiteral("the address cards (at-home cards)"),
         item(9)},
        {QStringLiteral("program"), QStringLiteral("the event program"), nullptr},
        {QStringLiteral("envelopes"), QStringLiteral("the envelopes"), nullptr},
        {QStringLiteral("address-labels"), QStringLiteral("the addressee labels"), nullptr},
        {QStringLiteral("return-labels"), QStringLiteral("the return-address labels"), nullptr},
        {QStringLiteral("guest-list"), QStringLiteral("the guest list report"), nullptr},
        {QStringLiteral("mailing-list"), QStringLiteral("the mailing list report"), nullptr},
        {QStringLiteral("place-card-list"), QStringLiteral("the place-card name list"), nullptr},
        {QStringLiteral("summary"), QStringLiteral("the summary report"), nullptr},
    };
    return kinds;
}

const ExportKind* findExportKind(const QString& name) {
    // The name is trimmed and compared without regard to case, so " Pew-Cards " finds pew-cards;
    // the first match in list order wins.
    for (const ExportKind& k : exportKinds())
        if (k.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}
