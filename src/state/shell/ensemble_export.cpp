/*
 * Prints one ensemble item without a screen by replaying, on dm, the steps the screens and buttons
 * take. ExportEnsembleItem first checks that the event type has the item, then openItemWording
 * loads the saved wording, paper and artwork, and then printItemSheets counts the sheets from the
 * guest list and prints them. Each stage returns an error text, and the next stage runs only while
 * that text is empty. Warnings, printer diagnostics and the summary build up in the one
 * ExportResult. The order matters because the sheet count reads the wording and paper state that
 * the first stage left in dm.
 */
#include "state/shell/ensemble_export.h"

#include "platform/printer.h"
#include "platform/qt_canvas.h"
#include "platform/ui.h"
#include "print/personalise.h"
#include "state/data_module.h"
#include "state/ensemble_item.h"
#include "state/paper/image_store.h"
#include "state/print/print_paper.h"
#include "state/print/print_run.h"
#include "state/printer_checks.h"
#include "state/wording/wording_browser.h"
#include "state/wording/wording_rules.h"
#include "typeset/image_container.h"
#include "typeset/typeset_layout.h"
#include "wording/wording_line.h"

namespace {

// Joins a count with its noun and adds "s" unless n is 1: plural("sheet", 1) gives "1 sheet",
// while 3 gives "3 sheets" and 0 gives "0 sheets".
QString plural(const QString& name, int n) {
    return QStringLiteral("%1 %2%3").arg(n).arg(name, n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

namespace {

// Opens the item's saved wording, paper and artwork as the wording screen does. Returns
// what stops the printout, or nothing; a wording that does not fit is only warned of.
QString openItemWording(DataModule& dm, int item, const QString& name, ExportResult& r) {
    // As the main screen's button and the wording screen's opening do it.
    EnsembleButton_Press(dm, item);
    // A failed open and a terminated ui both stop here, before the item name, the layout or any
    // artwork is touched.
    if (!WordingSession_Open(dm, item) || dm.ui.terminated())
        return QStringLiteral("The wordings of the %1s could not be read.").arg(name);
    dm.shell.ItemName = itemName(item);
    WordingBrowser browser(dm);
    browser.setUpItem();
    // Reads the layout chosen by dm.shell.CurrentLayout, after the browser has set up the item.
    // Artwork loads only when SetArtworkFlags accepts the layout's file, placed in the layout's
    // left, top, width and height.
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    ResetImageBuffers(dm);
    if (SetArtworkFlags(dm.images, layout.artwork_file))
        Load_Pics(dm, LayoutArtwork{layout.artwork_file,
                                    QRectF(layout.artwork_left, layout.artwork_top,
                                           layout.artwork_width, layout.artwork_height)});
    // Termination is checked again after loading, so a failure while reading the artwork is
    // reported as that.
    if (dm.ui.terminated())
        return QStringLiteral("The artwork of the %1 paper could not be read.").arg(name);
    // The wording is marked ready before show(), and printEnabled is read from the view that
    // show() produced.
    dm.wording.ready = true;
    browser.show();
    if (!browser.view().printEnabled)
        return QStringLiteral("The %1 wording mixes the guest name and individual name "
                              "tags; correct it on the wording screen.")
            .arg(name);
    if (!currentWordingArea(dm) || !PaperLayout_Assigned(dm))
        return QStringLiteral("No paper stock is chosen for the %1s.").arg(name);
    QtTextMeasure measure;
    // The fit is measured with Qt text metrics. A misfit only adds a warning, and tooManyLines
    // chooses the reason given. Personalised wordings skip this check.
    const TypesetLayout fitted = fitTypeset(wordingTypesetInput(dm), measure);
    // A wording printed per guest is judged card by card as it prints.
    const ShownWording& shown = dm.wording.shown;
    if (!fitted.fits() && !isPersonalisedWording(shown.lines, shown.left, shown.right))
        r.warnings.push_back(QStringLiteral("The %1 wording does not fit its paper (%2); it "
                                            "was printed as it stands.")
                                 .arg(name, fitted.tooManyLines ? QStringLiteral("too many lines")
                                                                : QStringLiteral("a line is "
                                                                                 "too wide")));
    // The guest check comes last, so it runs only once wording, paper and artwork are all in
    // place.
    if (!PlaceCard_GuestCheck(dm))
        return QStringLiteral("Not every guest can have a place card.");
    return {};
}

// Picks the reason an empty personalised list gives. For any item but place cards, no guest is
// Invited. For place cards, it depends on whether the tags ask for individual names.
QString nobodyToPrintFor(int item, const GuestTags& tags) {
    if (item != kPlaceCardsItem)
        return QStringLiteral("No guest is marked Invited: there is nothing to print.");
    if (tags.individualName)
        return QStringLiteral("No attending guest has individual names: there is nothing to "
                              "print.");
    return QStringLiteral("No guest is attending: place cards are printed for the guests "
                          "who attend.");
}

// Counts and prints the sheets as the print paper screen's opening and its Print button
// do. Returns what stopped the printout, or nothing.
QString printItemSheets(DataModule& dm, int item, const QString& name, bool tableOrder,
                        ExportResult& r) {
    // tableOrder is set before PrintPaper_FirstActivation, which fills the quantities, entries and
    // sheet count that are read below.
    PrintPaperSession session = PrintPaper_Load(dm);
    session.tableOrder = tableOrder;
    PrintPaper_FirstActivation(dm, session);
    if (!session.quantities.error.isEmpty())
        return session.quantities.error;
    if (!dm.print.PrinterOK || !PrinterPaperSize(dm))
        return QStringLiteral("The printer does not take the paper of the %1s.").arg(name);
    // Said once, as the reason itself.
    const Diagnostics fit = SheetFit_Check(dm);
    if (!fit.empty())
        return fit.counted().front().diagnostic.what;
    dm.print.list.position = 1;
    int copies = 1;
    int cards = 0;
    // A personalised wording prints one copy of every entry from index 0, so cards is the entry
    // count. Otherwise copies is sheetsNeeded and cards is the quantity. For example, a quantity
    // of 12 on 3 sheets gives "12 invitations on 3 sheets".
    if (session.tags.personalised()) {
        if (session.entries.entries.isEmpty())
            return nobodyToPrintFor(item, session.tags);
        dm.print.list.mode = SmartPrintMode::AllNames;
        SmartPrint_Start(dm, session, 0);
        cards = int(session.entries.entries.size());
    } else {
        if (session.sheetsNeeded <= 0)
            return QStringLiteral("The guest list counts no %1s to print.").arg(name);
        copies = session.sheetsNeeded;
        cards = session.quantities.quantity;
    }
    // The diagnostics are kept in r even when the print fails.
    const PrintJobResult printed = Print_Sheet(dm, PrintRunOptions{false, copies, session.sheet});
    r.diagnostics = printed.diagnostics;
    // A result without error text that still printed nothing fails with "Nothing was printed."
    if (!printed.error.isEmpty() || !printed.printed)
        return printed.error.isEmpty() ? QStringLiteral("Nothing was printed.") : printed.error;
    r.sheets = printed.sheetsPrinted;
    r.summary = QStringLiteral("%1 on %2")
                    .arg(plural(name, cards), plural(QStringLiteral("sheet"), r.sheets));
    return {};
}

} // namespace

// The item's name depends on whether the event type has wedding papers. Each stage runs only while
// r.error is empty, and ok follows from the final error.
ExportResult ExportEnsembleItem(DataModule& dm, int item, bool tableOrder) {
    ExportResult r;
    const QString name = itemSingularName(item, dm.eventType.hasWeddingPapers());
    if (!dm.eventType.hasItem(item))
        r.error = QStringLiteral("The event type %1 has no %2s.").arg(dm.eventType.name, name);
    if (r.error.isEmpty())
        r.error = openItemWording(dm, item, name, r);
    if (r.error.isEmpty())
        r.error = printItemSheets(dm, item, name, tableOrder, r);
    r.ok = r.error.isEmpty();
    return r;
}
