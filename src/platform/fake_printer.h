#pragma once

#include "platform/printer.h"
#include "platform/recording_canvas.h"

// Test double with configurable driver behaviour; pages are recorded on a
// RecordingCanvas (NewPage ops separate them). Each axis has its own resolution and
// offset, so that a swapped axis shows in a test.
class FakePrinter : public Printer {
public:
    struct Behaviour {
        bool installed = true;
        bool refusesLetter = false;  // stays on A4 when asked for Letter
        bool keepsLandscape = false; // ignores a change to portrait
        int offsetPixelsX = 150;     // unprintable left margin
        int offsetPixelsY = 150;     // unprintable top margin
        int dpiX = 600;
        int dpiY = 600;
        bool deviceCopies = true; // the driver makes the copies
        bool dialogAccepts = true;
        PrintDialogResult dialog; // what the print dialog returns when accepted
        int setupPaper = 0;       // the paper picked in the set-up dialog; 0 keeps it
        bool failsToBegin = false;
        // Where the mechanism really puts the marks, and the slot it reports.
        PrinterCalibration mechanism;
        QString feed = QStringLiteral("Automatic");
        bool takesCalibration = true;
    };

    FakePrinter() = default;
    explicit FakePrinter(Behaviour b);

    bool available() const override { return behaviour.installed; }
    QString name() const override {
        return behaviour.installed ? QStringLiteral("Fake") : QString();
    }
    void useDefaultPrinter() override { ++defaultPrinterSelected; }
    int paperSize() const override { return paperSize_; }
    void setPaperSize(int code) override;
    PageOrientation orientation() const override { return orientation_; }
    void setOrientation(PageOrientation o) override;
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n; }
    bool deviceMakesCopies() const override { return behaviour.deviceCopies; }
    int dpiX() const override { return behaviour.dpiX; }
    int dpiY() const override { return behaviour.dpiY; }
    int physicalOffsetX() const override { return behaviour.offsetPixelsX; }
    int physicalOffsetY() const override { return behaviour.offsetPixelsY; }
    int pageWidthTwips() const override;
    int pageHeightTwips() const override;
    int paperWidthTwips() const override;
    int paperHeightTwips() const override;

    bool beginDocument(const QString& title) override;
    void newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    QString lastError() const override { return lastError_; }
    bool printDialog() override;
    PrintDialogResult dialogResult() const override { return dialogResult_; }
    bool setupDialog() override;
    QString feed() const override { return behaviour.feed; }
    bool takesCalibration() const override { return behaviour.takesCalibration; }

    Behaviour behaviour;
    // What reached the paper: the device's canvas records where the mechanism put it.
    RecordingCanvas recording;
    QString documentTitle;
    int documentsBegun = 0;
    int documentsEnded = 0;
    int documentsAborted = 0;
    int defaultPrinterSelected = 0;
    int dialogsShown = 0;
    int copiesWhenDialogShown = 0;             // what the print dialog offered
    std::optional<PrintDialogOffer> lastOffer; // the pages the last dialog offered
    int paperWhenSetupShown = 0;               // what the set-up dialog showed
    bool inDocument = false;

protected:
    Canvas* deviceCanvas() override;

private:
    AffineCanvas landed_;
    int paperSize_ = PaperCode::Letter;
    PageOrientation orientation_ = PageOrientation::Portrait;
    int copies_ = 1;
    PrintDialogResult dialogResult_;
    QString lastError_;
};
