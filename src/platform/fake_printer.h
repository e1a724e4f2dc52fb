#pragma once

#include "platform/printer.h"
#include "platform/recording_canvas.h"

// Test double with configurable driver behaviour; pages are recorded on a
// RecordingCanvas (NewPage ops separate them).
class FakePrinter : public Printer {
public:
    struct Behaviour {
        bool installed = true;
        bool refusesLetter = false;  // stays on A4 when asked for Letter
        bool keepsLandscape = false; // ignores a change to portrait
        int offsetPixels = 150;      // unprintable margin, both axes
        int dpi = 600;
        bool dialogAccepts = true;
    };

    FakePrinter() = default;
    explicit FakePrinter(Behaviour b);

    bool available() const override { return behaviour.installed; }
    QString name() const override {
        return behaviour.installed ? QStringLiteral("Fake") : QString();
    }
    int paperSize() const override { return paperSize_; }
    void setPaperSize(int code) override;
    PageOrientation orientation() const override { return orientation_; }
    void setOrientation(PageOrientation o) override;
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n; }
    int dpiX() const override { return behaviour.dpi; }
    int dpiY() const override { return behaviour.dpi; }
    int physicalOffsetX() const override { return behaviour.offsetPixels; }
    int physicalOffsetY() const override { return behaviour.offsetPixels; }
    int pageWidthTwips() const override;
    int pageHeightTwips() const override;

    bool beginDocument(const QString& title) override;
    Canvas* canvas() override { return &recording; }
    void newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    bool printDialog() override { return behaviour.dialogAccepts; }
    bool setupDialog() override { return behaviour.dialogAccepts; }

    Behaviour behaviour;
    RecordingCanvas recording;
    QString documentTitle;
    int documentsEnded = 0;
    int documentsAborted = 0;
    bool inDocument = false;

private:
    int paperSize_ = PaperCode::Letter;
    PageOrientation orientation_ = PageOrientation::Portrait;
    int copies_ = 1;
};
