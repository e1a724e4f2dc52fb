#include "platform/fake_printer.h"

#include "platform/units.h"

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
    return code == PaperCode::A4 ? int(210.0 / 25.4 * 1440 + 0.5) : 8 * 1440 + 720;
}

static int paperHeightTwips(int code) {
    if (code == PaperCode::A4)
        return int(297.0 / 25.4 * 1440 + 0.5);
    if (code == PaperCode::Legal)
        return 14 * 1440;
    return 11 * 1440;
}

int FakePrinter::pageWidthTwips() const {
    const int margin = 2 * int(pixelsToTwips(behaviour.offsetPixels, behaviour.dpi));
    const int w = orientation_ == PageOrientation::Portrait ? paperWidthTwips(paperSize_)
                                                            : paperHeightTwips(paperSize_);
    return w - margin;
}

int FakePrinter::pageHeightTwips() const {
    const int margin = 2 * int(pixelsToTwips(behaviour.offsetPixels, behaviour.dpi));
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
