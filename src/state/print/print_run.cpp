/*
 * Builds and runs a print job for the current item's layout. EvaluateFeed derives the orientation
 * and centring from the layout, the configured feed position and the printer's page width, and
 * writes them into the print state and the printer. printJobRequest joins the sheet from
 * sheetSpecFor with either one fitted wording for all cards or a personal wording set per guest,
 * adding reply QR codes or reply codes when wanted. SheetFit_Check tests the sheet against the
 * printer's paper, and Print_Sheet runs the job, tells its diagnostics and errors, and marks the
 * run aborted on failure.
 */
#include "state/print/print_run.h"

#include "platform/qt_canvas.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/printer_checks.h"
#include "state/replies/reply_print.h"
#include "state/replies/reply_store.h"
#include "state/wording/wording_rules.h"

#include <cmath>

FeedEvaluation EvaluateFeed(DataModule& dm) {
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    // Without a printer the page width passed on is 0.
    const int pageWidth = dm.printer ? dm.printer->pageWidthTwips() : 0;
    const FeedEvaluation feed = evaluateFeed(layout, dm.config.FeedPosition, pageWidth);
    dm.print.OrientationMode = feed.orientationMode;
    // Only ever set true here and never cleared, so it stays set for later evaluations.
    if (feed.nonLetterSheet)
        dm.print.NonLetterSheet = true;
    if (dm.printer && dm.printer->available()) {
        dm.printer->setOrientation(feed.orientation);
        // Shift and orientation are read again, with 0, only for letter sheets on an available
        // printer.
        if (!feed.nonLetterSheet)
            GetPrinterShiftAndOrientation(dm, 0);
    }
    return feed;
}

namespace {
// The reply QR code on each card of the run. A preview (a test print's request) shows the
// wording as set with the first guest's code; a missing reply address is told when the
// cards really print.
void addReplyQr(DataModule& dm, PrintJobRequest& request, bool testPrint, bool tagged,
                const TypesetInput& input, TypesetLayout& shownStorage) {
    const bool ready = ReplyQr_Prepare(dm, request.sheet.layout, request.sheet.drawArtwork,
                                       *request.personal, !testPrint);
    // A tagged wording is set per card by the personal wording, so it needs no shown layout or
    // card painter here.
    if (tagged)
        return;
    QtTextMeasure measure;
    shownStorage = fitTypeset(input, measure);
    request.shown = &shownStorage;
    if (!ready)
        return;
    // value(0) gives 0 for an empty list, and the painter then draws no mark because of the first
    // > 0 test.
    const int first = dm.print.list.guests.value(0);
    // The shown layout is captured by value, so the painter does not depend on the caller's
    // storage.
    request.sheet.drawOnCard = [mark = request.personal->cardMark, first,
                                shown = shownStorage](Canvas& card, std::size_t) {
        if (first > 0)
            mark(card, shown, first);
    };
}

bool holdsReplyCodeTag(const WordingLines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const WordingLine& l) {
        // A reply code tag is found by the literal text [RCD] anywhere in a line.
        return l.text.contains(QLatin1String("[RCD]"));
    });
}

QPoint printerShiftOf(const DataModule& dm) {
    // Rounded to the nearest whole unit, halves away from zero: 12.5 gives 13 and -12.5 gives -13.
    return QPoint(int(std::lround(dm.print.PrinterShiftX)),
                  int(std::lround(dm.print.PrinterShiftY)));
}

// The current item's sheet as it goes through the printer, without its wordings.
SheetSpec sheetSpecFor(DataModule& dm, const FeedEvaluation& feed, bool testPrint,
                       const SheetChoices& choices) {
    const int item = dm.wording.item;
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    SheetSpec sheet;
    sheet.layout = layout;
    sheet.item = item;
    sheet.itemName = itemSingularName(item, dm.eventType.hasWeddingPapers());
    sheet.designDescription = dm.paper.design_description;
    sheet.testPrint = testPrint;
    sheet.marks = choices.marks;
    sheet.nameOnBothFaces = choices.nameOnBothFaces;
    // Updated as a side effect of building a spec, so SheetFit_Check refreshes it too.
    dm.print.FeedReversed = isFeedReversed(layout.layout_name);
    sheet.turn = chooseSheetTurn(feed, dm.print.FeedReversed, item, layout);
    sheet.deviceOffset =
        printerShiftOf(dm) + QPoint(Twips::fromInches(feed.centerFeedOffset).count(), 0);
    const ImageContainer& images = dm.images;
    // Artwork is drawn only when the layout has some, the pictures are loaded and came from a file
    // or metafile; the lambda holds a reference to dm.images, which must outlive the request.
    if (layout.hasArtwork() && images.PicturesLoaded &&
        (images.ArtworkFromFile || images.ArtworkFromMetafile))
        sheet.drawArtwork = [&images](Canvas& canvas, QPoint at) {
            PaintPreparedArtwork(images, canvas, at);
        };
    return sheet;
}
} // namespace

PrintJobRequest printJobRequest(DataModule& dm, const FeedEvaluation& feed, bool testPrint,
                                TypesetLayout& shownStorage, const SheetChoices& choices) {
    PrintJobRequest request;
    request.documentTitle = QString::fromLatin1(kProductName);
    request.sheet = sheetSpecFor(dm, feed, testPrint, choices);
    request.printerShift = printerShiftOf(dm);

    // The sheet paints the artwork on every card; the wording is set on its own.
    TypesetInput input = wordingTypesetInput(dm);
    input.artworkAt.reset();
    input.drawArtwork = nullptr;
    const ShownWording& shown = dm.wording.shown;
    // A test print of a personalised wording shows the run's first guests, one per card,
    // so that the user sees the real spread; without guests it shows the wording as set.
    const bool guests = !testPrint || dm.print.list.count() > 0;
    const bool replyQr = ReplyQr_Wanted(dm, dm.wording.item);
    const bool tagged = isPersonalisedWording(shown.lines, {}, {});
    // A real print counts as having guests even when its list is empty.
    if (guests && (tagged || replyQr)) {
        request.personal =
            PersonalWording{input, shown.lines, shown.left, shown.right, tagSources(dm), {}, {}};
        // With a reply QR code the code is added per card; otherwise reply codes are handed to the
        // sources only when a line holds the reply code tag.
        if (replyQr)
            addReplyQr(dm, request, testPrint, tagged, input, shownStorage);
        else if (holdsReplyCodeTag(shown.lines))
            ReplyCodes_Give(dm, &request.personal->sources.replyCodes);
    } else {
        QtTextMeasure measure;
        shownStorage = fitTypeset(input, measure);
        // request.shown points into the caller's storage, which must outlive the request.
        request.shown = &shownStorage;
    }
    return request;
}

Diagnostics SheetFit_Check(DataModule& dm) {
    Diagnostics found;
    if (!dm.printer || !dm.printer->available())
        return found;
    // Checked as a real print with default choices; the feed evaluation here also rewrites the
    // print state and sets the printer's orientation.
    const SheetSpec sheet = sheetSpecFor(dm, EvaluateFeed(dm), false, {});
    const QSize paper(dm.printer->paperWidthTwips(), dm.printer->paperHeightTwips());
    // The paper is placed at the printer shift, the same offset the sheet's device offset starts
    // from.
    checkSheetFitsPaper(sheet, QRect(printerShiftOf(dm), paper), found);
    return found;
}

bool SheetFit_Tell(DataModule& dm) {
    const Diagnostics found = SheetFit_Check(dm);
    Diagnostics_Tell(dm.ui, found);
    // True only when the check found nothing at all.
    return found.empty();
}

PrintJobResult Print_Sheet(DataModule& dm, const PrintRunOptions& options) {
    PrintJobResult result;
    if (!dm.printer || !dm.printer->available()) {
        result.error = QStringLiteral("No printer is installed.");
    } else {
        BusyGuard busy(dm.ui);
        // Cleared at the start; any error below sets it again.
        dm.print.AbortPrint = false;
        dm.print.TestPrintMode = options.testPrint;
        const FeedEvaluation feed = EvaluateFeed(dm);
        TypesetLayout shown;
        PrintJobRequest request =
            printJobRequest(dm, feed, options.testPrint, shown, options.sheet);
        request.copies = options.copies;
        // A test print leaves the run where it stands.
        PrintList testList = dm.print.list;
        testList.mode = SmartPrintMode::AllNames;
        testList.position = 1;
        QtTextMeasure measure;
        result = runPrintJob(*dm.printer, request, options.testPrint ? testList : dm.print.list,
                             measure);
        // Cleared after the run, whatever its result.
        dm.print.TestPrintMode = false;
    }
    // With no printer the diagnostics are empty and only the error message follows.
    Diagnostics_Tell(dm.ui, result.diagnostics);
    if (!result.error.isEmpty())
        dm.print.AbortPrint = true;
    // A sheet refused before anything began is told by its diagnostic alone.
    if (!result.error.isEmpty() && !result.refused)
        dm.ui.message(QStringLiteral("Operation: ") + result.error +
                          QStringLiteral("\r\n%1 sheet(s) were printed.").arg(result.sheetsPrinted),
                      QStringLiteral("Printing Problem (Print_Sheet)"), MsgIcon::Exclamation);
    return result;
}
