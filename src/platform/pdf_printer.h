#pragma once

#include "platform/paged_printer.h"

#include <algorithm>
#include <memory>
#include <QFile>

class QPdfWriter;

// The unprintable border of a PdfPrinter's sheet, side by side as the sheet is oriented.
struct PdfMargins {
    Twips left;
    Twips top;
    Twips right;
    Twips bottom;
};

struct PdfPrinterOptions {
    // The PDF writer has one resolution for both axes.
    int dpi = 1200;
    PdfMargins margins;
};

// A printer that writes each document as one PDF file, one page per sheet: for tests,
// benchmarks and export. It has no unprintable border unless given one, always takes the
// paper sizes it knows, and makes no copies (the job repeats the pages).
//
// An image drawn again (the same QImage, or a copy sharing its data) is stored in the file
// once: the writer keeps each image by its cache key.
class PdfPrinter : public PagedPrinter {
public:
    explicit PdfPrinter(QString filePath, PdfPrinterOptions options = {});
    ~PdfPrinter() override;

    QString filePath() const { return filePath_; }
    // The next document goes to this file.
    void setFilePath(const QString& filePath) { filePath_ = filePath; }

    bool available() const override { return true; }
    QString name() const override { return filePath_; }
    void useDefaultPrinter() override {}

    int paperSize() const override { return paperSize_; }
    void setPaperSize(int code) override;
    PageOrientation orientation() const override { return orientation_; }
    void setOrientation(PageOrientation o) override;
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = std::max(1, n); }
    bool deviceMakesCopies() const override { return false; }

    int dpiX() const override { return options_.dpi; }
    int dpiY() const override { return options_.dpi; }
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    int pageWidthTwips() const override;
    int pageHeightTwips() const override;
    int paperWidthTwips() const override;
    int paperHeightTwips() const override;

    bool printDialog() override;
    PrintDialogResult dialogResult() const override { return dialogResult_; }
    bool setupDialog() override { return true; }
    // A file is not paper: no printer mechanism to calibrate.
    bool takesCalibration() const override { return false; }

protected:
    QPagedPaintDevice* openDevice(const QString& title, QString* error) override;
    bool closeDevice(Ending ending, QString* error) override;

private:
    void applyLayout();

    QString filePath_;
    PdfPrinterOptions options_;
    int paperSize_ = PaperCode::Letter;
    PageOrientation orientation_ = PageOrientation::Portrait;
    int copies_ = 1;
    PrintDialogResult dialogResult_;
    QFile file_;
    std::unique_ptr<QPdfWriter> writer_;
};
