/*
 * Writes a document to a PDF file through QPdfWriter. openDevice truncates the file and makes the
 * writer. applyLayout pushes paper, orientation and margins into the writer whenever they change
 * and a writer exists. closeDevice destroys the writer, closes the file and deletes it unless the
 * document finished and was written without error. Sheet sizes come from the shared paper table,
 * and the margins are subtracted from them to give the printable page.
 */
#include "platform/pdf_printer.h"

#include "platform/paper_sizes.h"

#include <QPageLayout>
#include <QPdfWriter>

PdfPrinter::PdfPrinter(QString filePath, PdfPrinterOptions options)
    : filePath_(std::move(filePath)), options_(options) {
    // A zero or negative resolution falls back to the default in PdfPrinterOptions.
    if (options_.dpi <= 0)
        options_.dpi = PdfPrinterOptions{}.dpi;
}

PdfPrinter::~PdfPrinter() {
    // An open document is ended as aborted, so its partly written file is removed before the
    // members it uses are destroyed.
    abortDocument();
}

void PdfPrinter::setPaperSize(int code) {
    if (!pageSizeIdForPaperCode(code))
        return; // not a size this printer knows: it stays on the one it has
    paperSize_ = code;
    applyLayout();
}

void PdfPrinter::setOrientation(PageOrientation o) {
    orientation_ = o;
    applyLayout();
}

int PdfPrinter::paperWidthTwips() const {
    // paperSize_ only holds Letter or a code setPaperSize accepted, so the lookup always has a
    // value here.
    const TwipSize sheet = portraitTwips(QPageSize(*pageSizeIdForPaperCode(paperSize_)));
    return (orientation_ == PageOrientation::Portrait ? sheet.width : sheet.height).count();
}

int PdfPrinter::paperHeightTwips() const {
    const TwipSize sheet = portraitTwips(QPageSize(*pageSizeIdForPaperCode(paperSize_)));
    return (orientation_ == PageOrientation::Portrait ? sheet.height : sheet.width).count();
}

int PdfPrinter::pageWidthTwips() const {
    // Example: Letter in portrait is 12240 twips wide; with half-inch side margins (720 twips
    // each) the page is 10800 twips wide.
    return paperWidthTwips() - (options_.margins.left + options_.margins.right).count();
}

int PdfPrinter::pageHeightTwips() const {
    return paperHeightTwips() - (options_.margins.top + options_.margins.bottom).count();
}

int PdfPrinter::physicalOffsetX() const {
    // The left margin in pixels at the writer's single resolution: 720 twips at 1200 dpi gives 600
    // pixels.
    return DeviceResolution(options_.dpi, options_.dpi).toPixelsX(options_.margins.left);
}

int PdfPrinter::physicalOffsetY() const {
    return DeviceResolution(options_.dpi, options_.dpi).toPixelsY(options_.margins.top);
}

bool PdfPrinter::printDialog() {
    // No dialog is shown; the result is reset to the whole printout, carries the current copy
    // count, and is always accepted.
    dialogResult_ = PrintDialogResult{};
    dialogResult_.copies = copies_;
    return true;
}

// A change during a document applies from the next sheet on.
void PdfPrinter::applyLayout() {
    if (!writer_)
        return;
    const PdfMargins& m = options_.margins;
    // The margins go into the layout in points, so the painter's origin lands at the printable
    // area's corner, as PagedPrinter expects.
    writer_->setPageLayout(QPageLayout(
        QPageSize(*pageSizeIdForPaperCode(paperSize_)),
        orientation_ == PageOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(m.left.points(), m.top.points(), m.right.points(), m.bottom.points()),
        QPageLayout::Point));
}

QPagedPaintDevice* PdfPrinter::openDevice(const QString& title, QString* error) {
    file_.setFileName(filePath_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(filePath_, file_.errorString());
        return nullptr;
    }
    writer_ = std::make_unique<QPdfWriter>(&file_);
    writer_->setResolution(options_.dpi);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Orvella"));
    applyLayout();
    return writer_.get();
}

bool PdfPrinter::closeDevice(Ending ending, QString* error) {
    // The writer is destroyed first so that it finishes writing before the file is closed.
    writer_.reset();
    file_.close(); // flushes: a full disk shows here
    const bool failed = file_.error() != QFileDevice::NoError;
    if (failed)
        *error = QStringLiteral("Cannot write %1: %2").arg(filePath_, file_.errorString());
    // Half a document is no document: nothing is left of an aborted one.
    if (ending != Ending::Finished || failed)
        file_.remove();
    return !failed;
}
