#include "state/print/print_run.h"

#include "platform/qt_canvas.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/printer_checks.h"
#include "state/wording/wording_rules.h"

#include <cmath>

FeedEvaluation EvaluateFeed(DataModule& dm) {
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    const int pageWidth = dm.printer ? dm.printer->pageWidthTwips() : 0;
    const FeedEvaluation feed = evaluateFeed(layout, dm.config.FeedPosition, pageWidth);
    dm.print.OrientationMode = feed.orientationMode;
    if (feed.nonLetterSheet)
        dm.print.NonLetterSheet = true;
    if (dm.printer && dm.printer->available()) {
        dm.printer->setOrientation(feed.orientation);
        if (!feed.nonLetterSheet)
            GetPrinterShiftAndOrientation(dm, 0);
    }
    return feed;
}

PrintJobRequest printJobRequest(DataModule& dm, const FeedEvaluation& feed, bool testPrint,
                                TypesetLayout& shownStorage, const SheetChoices& choices) {
    const int item = dm.wording.item;
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    PrintJobRequest request;
    request.documentTitle = QString::fromLatin1(kProductName);
    SheetSpec& sheet = request.sheet;
    sheet.layout = layout;
    sheet.item = item;
    sheet.itemName = itemSingularName(item, dm.eventType.hasWeddingPapers());
    sheet.designDescription = dm.paper.design_description;
    sheet.testPrint = testPrint;
    sheet.marks = choices.marks;
    sheet.nameOnBothFaces = choices.nameOnBothFaces;
    dm.print.FeedReversed = isFeedReversed(layout.layout_name);
    sheet.turn = chooseSheetTurn(feed, dm.print.FeedReversed, item, layout);
    sheet.feedOffsetInches = dm.print.FeedOffset;
    request.printerShift =
        QPoint(int(std::lround(dm.print.PrinterShiftX)), int(std::lround(dm.print.PrinterShiftY)));
    sheet.deviceOffset =
        request.printerShift + QPoint(Twips::fromInches(feed.centerFeedOffset).count(), 0);
    const ImageContainer& images = dm.images;
    if (layout.hasArtwork() && images.PicturesLoaded &&
        (images.ArtworkFromFile || images.ArtworkFromMetafile))
        sheet.drawArtwork = [&images](Canvas& canvas, QPoint at) {
            PaintPreparedArtwork(images, canvas, at);
        };

    // The sheet paints the artwork on every card; the wording is set on its own.
    TypesetInput input = wordingTypesetInput(dm);
    input.artworkAt.reset();
    input.drawArtwork = nullptr;
    const ShownWording& shown = dm.wording.shown;
    if (!testPrint && isPersonalisedWording(shown.lines, {}, {})) {
        request.personal =
            PersonalWording{input, shown.lines, shown.left, shown.right, tagSources(dm)};
    } else {
        QtTextMeasure measure;
        shownStorage = fitTypeset(input, measure);
        request.shown = &shownStorage;
    }
    return request;
}

PrintJobResult Print_Sheet(DataModule& dm, const PrintRunOptions& options) {
    PrintJobResult result;
    if (!dm.printer || !dm.printer->available()) {
        result.error = QStringLiteral("No printer is installed.");
    } else {
        BusyGuard busy(dm.ui);
        dm.print.AbortPrint = false;
        dm.print.TestPrintMode = options.testPrint;
        const FeedEvaluation feed = EvaluateFeed(dm);
        TypesetLayout shown;
        PrintJobRequest request =
            printJobRequest(dm, feed, options.testPrint, shown, options.sheet);
        request.copies = options.copies;
        QtTextMeasure measure;
        result = runPrintJob(*dm.printer, request, dm.print.list, measure);
        dm.print.TestPrintMode = false;
    }
    Diagnostics_Tell(dm.ui, result.diagnostics);
    if (!result.error.isEmpty()) {
        dm.print.AbortPrint = true;
        dm.ui.message(QStringLiteral("Operation: ") + result.error +
                          QStringLiteral("\r\n%1 sheet(s) were printed.").arg(result.sheetsPrinted),
                      QStringLiteral("Printing Problem (Print_Sheet)"), MsgIcon::Exclamation);
    }
    return result;
}
