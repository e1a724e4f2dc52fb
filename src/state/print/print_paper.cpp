/*
 * Runs the print paper screen for the current item. Opening finds the personalising tags of the
 * shown wording, sets the orientation wish and the default sheet marks, and builds the caption.
 * The first activation checks the printer, counts the guests against the layout, evaluates the
 * feed and, for a personalised print whose counts passed, fills the lists of guests to print.
 * RunPrintJob goes through the print dialog and MakeTestPrint straight to the printer; both end in
 * Print_Sheet with the session's or the given sheet choices.
 */
#include "state/print/print_paper.h"

#include "print/table_order.h"

#include "platform/printer.h"
#include "platform/ui.h"
#include "print/sheet_marks.h"
#include "state/data_module.h"
#include "state/print/print_run.h"
#include "state/printer_checks.h"
#include "state/replies/reply_print.h"
#include "state/wording/wording_session.h"
#include "wording/wording_line.h"

GuestTags shownGuestTags(const DataModule& dm) {
    // Each tag kind is set when at least one line holds it; perGuest is also set when a reply QR
    // code is wanted for the item, even if no line holds a tag.
    const TagCheckResult found = personalisingTagCount(dm.wording.shown.lines);
    GuestTags tags;
    tags.guestName = found.guestNameLines > 0;
    tags.tableNumber = found.tableLines > 0;
    tags.individualName = found.individualNameLines > 0;
    tags.perGuest = isPersonalisedWording(dm.wording.shown.lines, {}, {}) ||
                    ReplyQr_Wanted(dm, dm.wording.item);
    return tags;
}

PrintPaperSession PrintPaper_Load(DataModule& dm) {
    PrintPaperSession s;
    s.tags = shownGuestTags(dm);
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    // Portrait (1) when the sheet is at least as tall as wide: an 8.5 by 8.5 sheet gives 1, an 11
    // wide by 8.5 high sheet gives 0. EvaluateFeed later overwrites this value.
    dm.print.OrientationMode = layout.sheet_height >= layout.sheet_width ? 1 : 0;
    dm.print.FeedOffset = 0;
    s.sheet.marks = sheetMarksByDefault(dm.paper.source_code, dm.shell.CurrentLayout);
    const QString itemName = itemSingularName(dm.wording.item, dm.eventType.hasWeddingPapers());
    // An item named "Place Card" gives "Printing PERSONALIZED Place Cards using …" for a
    // personalised wording.
    s.caption = (s.tags.personalised() ? QStringLiteral("Printing PERSONALIZED ")
                                       : QStringLiteral("Printing ")) +
                itemName + QStringLiteral("s using ") + layout.layout_name +
                QStringLiteral(" Paper Stock");
    return s;
}

bool Check_GuestList(DataModule& dm, PrintPaperSession& s) {
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    QuantityContext context;
    context.item = dm.wording.item;
    context.itemName = itemSingularName(context.item, dm.eventType.hasWeddingPapers());
    context.eventTitle = dm.eventType.name;
    context.hasReception = dm.eventType.hasReception();
    context.rows = layout.rows;
    context.columns = layout.columns;
    s.quantities =
        checkGuestList(context, countGuests(dm.guests, s.tags, context.hasReception), s.tags);
    s.sheetsNeeded = s.quantities.sheetsNeeded;
    // An error stops here; otherwise each advisory gets its own information box, in the order
    // given.
    if (!s.quantities.error.isEmpty()) {
        dm.ui.message(s.quantities.error, QStringLiteral("Module Check_GuestList"),
                      MsgIcon::Exclamation);
        return false;
    }
    for (const PrintAdvisory& a : s.quantities.advisories)
        dm.ui.message(a.text, a.title, MsgIcon::Information);
    return true;
}

void PrintPaper_FirstActivation(DataModule& dm, PrintPaperSession& s) {
    if (s.activated)
        return;
    // Set before any message box is shown, so the activations those boxes cause return at once.
    s.activated = true;
    CheckOrient(dm);
    const bool printable = Check_GuestList(dm, s);
    // The feed is evaluated even when the counts failed, so the reversed-feed warning is still
    // given.
    EvaluateFeed(dm);
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    dm.print.FeedReversed = isFeedReversed(layout.layout_name);
    if (dm.print.FeedReversed)
        dm.ui.message(QStringLiteral("You MUST feed this paper into your printer\r\n"
                                     "opposite from normal. This is due to either an\r\n"
                                     "irregular edge at the top of the paper stock OR\r\n"
                                     "the paper size exceeds normal printer capability!"),
                      QStringLiteral("FEED THIS PAPER REVERSED"), MsgIcon::Critical);
    // The lists are filled only for a personalised print whose counts passed.
    if (printable && s.tags.personalised())
        FillSelectionLists(dm, s);
}

void FillSelectionLists(DataModule& dm, PrintPaperSession& s) {
    BusyGuard busy(dm.ui);
    s.entries = buildPrintLists(dm.wording.item, dm.guests, s.tags, dm.eventType.hasReception());
    // Table order applies only to place cards, whatever tableOrder says.
    if (s.tableOrder && dm.wording.item == kPlaceCardsItem)
        orderByTable(s.entries, dm.guests);
    dm.print.list = s.entries.list;
    // With no entries, sheetsNeeded keeps the count from Check_GuestList.
    if (!s.entries.entries.isEmpty())
        SmartPrint_Start(dm, s, 0);
}

void SmartPrint_Start(DataModule& dm, PrintPaperSession& s, int index) {
    // The chosen start's print position and sheet count replace the run's.
    const StartChoice c =
        startFrom(index, int(s.entries.entries.size()), s.quantities.cardsPerSheet);
    dm.print.list.position = c.printPosition;
    s.sheetsNeeded = c.sheetsNeeded;
}

PrintJobResult RunPrintJob(DataModule& dm, PrintPaperSession& s, int count) {
    PrintJobResult result;
    // A sheet that cannot lie on the printer's page is refused before anything is asked.
    if (!SheetFit_Tell(dm))
        return result;
    // A count of zero or less becomes one, and the user is told the dialog's copies can override
    // it.
    if (count <= 0) {
        count = 1;
        dm.ui.message(QStringLiteral("You have a print situation where the counts result in\r\n"
                                     "nothing to print. However, you can override this count of "
                                     "zero\r\nby entering the 'number of copies' in the Print "
                                     "Dialog."),
                      QStringLiteral("COUNT BASED ON GUEST LIST DATA"), MsgIcon::Critical);
    }
    if (!dm.printer || !dm.printer->available()) {
        CheckOrient(dm); // says that there is no printer
        return result;
    }
    const bool personal = s.tags.personalised();
    // A personalised run opens the dialog at one copy, a plain one at count; the copies then
    // chosen are used, at least one.
    dm.printer->setCopies(personal ? 1 : count);
    if (!dm.printer->printDialog()) {
        // A cancelled dialog clears TestPrintMode and tells nothing.
        dm.print.TestPrintMode = false;
        return result;
    }
    const int copies = std::max(1, dm.printer->dialogResult().copies);
    // Checked again after the dialog, which may have changed the printer; a false PrinterOK ends
    // the job unprinted.
    CheckOrient(dm);
    if (!dm.print.PrinterOK)
        return result;
    return Print_Sheet(dm, PrintRunOptions{false, copies, s.sheet});
}

PrintJobResult MakeTestPrint(DataModule& dm, const SheetChoices& sheet) {
    if (!PrinterPaperSize(dm))
        return {};
    // PrinterOK is set true here directly, without the CheckOrient call RunPrintJob makes.
    dm.print.list.position = 1;
    GetPrinterShiftAndOrientation(dm, 1);
    dm.print.PrinterOK = true;
    return Print_Sheet(dm, PrintRunOptions{true, 1, sheet});
}
