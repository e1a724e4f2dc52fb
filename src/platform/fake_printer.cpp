/*
 * Simulates a printer for tests. A Behaviour fixes what it accepts, refuses and reports, drawing
 * lands on a recording canvas, and public counters record which dialogs and documents were used
 * and in what state. A document must be begun before newPage records pages or endDocument
 * succeeds.
 */
#include "platform/fake_printer.h"

#include "platform/twips.h"

FakePrinter::FakePrinter(Behaviour b) : behaviour(b) {
    // A printer that refuses Letter starts on A4, so it never holds a size it would refuse.
    if (behaviour.refusesLetter)
        paperSize_ = PaperCode::A4;
    if (behaviour.keepsLandscape)
        orientation_ = PageOrientation::Landscape;
}

Canvas* FakePrinter::deviceCanvas() {
    // With no calibration the recording canvas is returned directly. Otherwise landed_ wraps it
    // with the paper size, the orientation and a corner that is the unprintable offset converted
    // to twips and negated.
    if (behaviour.mechanism.isIdentity())
        return &recording;
    const DeviceResolution r(behaviour.dpiX, behaviour.dpiY);
    const QPointF corner(-r.fromPixelsX(behaviour.offsetPixelsX).count(),
                         -r.fromPixelsY(behaviour.offsetPixelsY).count());
    landed_.reset(&recording, calibrationMechanism(behaviour.mechanism, corner,
                                                   QSizeF(paperWidthTwips(), paperHeightTwips()),
                                                   orientation_ == PageOrientation::Landscape));
    return &landed_;
}

void FakePrinter::setPaperSize(int code) {
    if (code == PaperCode::Letter && behaviour.refusesLetter)
        return;
    paperSize_ = code;
}

void FakePrinter::setOrientation(PageOrientation o) {
    if (behaviour.keepsLandscape && o == PageOrientation::Portrait)
        return;
    orientation_ = o;
}

static int sheetWidthTwips(int code) {
    return (code == PaperCode::A4 ? Twips::fromInches(210.0 / 25.4) : Twips::fromInches(8.5))
        .count();
}

static int sheetHeightTwips(int code) {
    if (code == PaperCode::A4)
        return Twips::fromInches(297.0 / 25.4).count();
    if (code == PaperCode::Legal)
        return Twips::fromInches(14).count();
    return Twips::fromInches(11).count();
}

int FakePrinter::paperWidthTwips() const {
    // Landscape swaps the sheet's sides: Letter is 12240 by 15840 twips upright and 15840 by 12240
    // across.
    return orientation_ == PageOrientation::Portrait ? sheetWidthTwips(paperSize_)
                                                     : sheetHeightTwips(paperSize_);
}

int FakePrinter::paperHeightTwips() const {
    return orientation_ == PageOrientation::Portrait ? sheetHeightTwips(paperSize_)
                                                     : sheetWidthTwips(paperSize_);
}

// Both sides of an axis lose that axis's unprintable margin.
int FakePrinter::pageWidthTwips() const {
    const DeviceResolution r(behaviour.dpiX, behaviour.dpiY);
    // For example, an offset of 50 pixels at 300 dpi is 240 twips, which takes a Letter portrait
    // width of 12240 down to 11760.
    return paperWidthTwips() - 2 * r.fromPixelsX(behaviour.offsetPixelsX).count();
}

int FakePrinter::pageHeightTwips() const {
    const DeviceResolution r(behaviour.dpiX, behaviour.dpiY);
    return paperHeightTwips() - 2 * r.fromPixelsY(behaviour.offsetPixelsY).count();
}

bool FakePrinter::printDialog() {
    ++dialogsShown;
    copiesWhenDialogShown = copies_;
    lastOffer = dialogOffer();
    if (!behaviour.dialogAccepts)
        return false;
    // An accepted dialog adopts the scripted result and its copies; a refused one leaves the
    // copies unchanged.
    dialogResult_ = behaviour.dialog;
    copies_ = dialogResult_.copies;
    return true;
}

bool FakePrinter::setupDialog() {
    paperWhenSetupShown = paperSize_;
    if (!behaviour.dialogAccepts)
        return false;
    // A setupPaper of 0 keeps the current size.
    if (behaviour.setupPaper != 0)
        paperSize_ = behaviour.setupPaper;
    return true;
}

bool FakePrinter::beginDocument(const QString& title) {
    // A failed begin leaves the counters and inDocument unchanged and only sets the error text.
    if (!behaviour.installed || behaviour.failsToBegin) {
        lastError_ = QStringLiteral("The printer is not available");
        return false;
    }
    ++documentsBegun;
    documentTitle = title;
    inDocument = true;
    return true;
}

void FakePrinter::newPage() {
    if (inDocument)
        recording.newPage();
}

bool FakePrinter::endDocument() {
    if (!inDocument)
        return false;
    inDocument = false;
    ++documentsEnded;
    return true;
}

void FakePrinter::abortDocument() {
    // An abort is counted only for an open document, but the document is closed either way.
    if (inDocument)
        ++documentsAborted;
    inDocument = false;
}
