#include "platform/fake_printer.h"

#include "platform/twips.h"

FakePrinter::FakePrinter(Behaviour b) : behaviour(b) {
    if (behaviour.refusesLetter)
        paperSize_ = PaperCode::A4;
    if (behaviour.keepsLandscape)
        orientation_ = PageOrientation::Landscape;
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

static int paperWidthTwips(int code) {
    return (code == PaperCode::A4 ? Twips::fromInches(210.0 / 25.4) : Twips::fromInches(8.5))
        .count();
}

static int paperHeightTwips(int code) {
    if (code == PaperCode::A4)
        return Twips::fromInches(297.0 / 25.4).count();
    if (code == PaperCode::Legal)
        return Twips::fromInches(14).count();
    return Twips::fromInches(11).count();
}

// Both sides lose the unprintable margin.
static int marginsTwips(const FakePrinter::Behaviour& b) {
    return 2 * DeviceResolution(b.dpi, b.dpi).fromPixelsX(b.offsetPixels).count();
}

int FakePrinter::pageWidthTwips() const {
    const int margin = marginsTwips(behaviour);
    const int w = orientation_ == PageOrientation::Portrait ? paperWidthTwips(paperSize_)
                                                            : paperHeightTwips(paperSize_);
    return w - margin;
}

int FakePrinter::pageHeightTwips() const {
    const int margin = marginsTwips(behaviour);
    const int h = orientation_ == PageOrientation::Portrait ? paperHeightTwips(paperSize_)
                                                            : paperWidthTwips(paperSize_);
    return h - margin;
}

bool FakePrinter::beginDocument(const QString& title) {
    if (!behaviour.installed)
        return false;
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
    if (inDocument)
        ++documentsAborted;
    inDocument = false;
}
