#pragma once

#include "platform/canvas.h"
#include "platform/printer_calibration.h"

#include <functional>
#include <optional>
#include <QString>

// Paper size codes as the print settings know them.
namespace PaperCode {
inline constexpr int Letter = 1;
inline constexpr int Legal = 5;
inline constexpr int A4 = 9;
inline constexpr int Envelope10 = 20;
inline constexpr int Custom = 256;
} // namespace PaperCode

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// What the user chose in the print dialog.
struct PrintDialogResult {
    enum class Range { All, Pages, Selection };
    Range range = Range::All;
    int fromPage = 0; // 1-based, with Range::Pages
    int toPage = 0;
    int copies = 1;

    bool operator==(const PrintDialogResult&) const = default;
};

// What a print dialog offers besides the printer: its title and the pages there are.
struct PrintDialogOffer {
    QString title;
    int lastPage = 1; // pages run from 1
    // A page range and "Selection" (the page shown) may be chosen.
    bool ranges = true;
    bool selectionChosen = false; // the dialog opens on "Selection"

    bool operator==(const PrintDialogOffer&) const = default;
};

// Stand-in for the printer object and its device context. Lengths are twips unless the
// name says pixels; each axis has its own resolution and unprintable offset.
class Printer {
public:
    virtual ~Printer() = default;

    // False when no printer is installed at all.
    virtual bool available() const = 0;
    virtual QString name() const = 0;
    // Goes back to the system's default printer (print set-up follows it).
    virtual void useDefaultPrinter() = 0;

    virtual int paperSize() const = 0;
    // The driver may refuse; read paperSize() afterwards.
    virtual void setPaperSize(int code) = 0;
    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation o) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int n) = 0;
    // True when the device makes the copies itself: the job then sends each page once.
    virtual bool deviceMakesCopies() const = 0;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The unprintable left and top margins in device pixels.
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
    // The printable page, as oriented.
    virtual int pageWidthTwips() const = 0;
    virtual int pageHeightTwips() const = 0;
    // The whole sheet of paper, as oriented.
    virtual int paperWidthTwips() const = 0;
    virtual int paperHeightTwips() const = 0;

    // A document: begin, draw on canvas() (origin at the printable area's corner),
    // newPage() between sheets, end. One document is one print job.
    virtual bool beginDocument(const QString& title) = 0;
    // Where every printout draws: the device's own canvas, under the calibration of this
    // printer and feed when there is one, so that every mark lands where it was meant to.
    Canvas* canvas();
    virtual void newPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    // Why the last begin or end failed, for the message.
    virtual QString lastError() const = 0;

    // The print dialog; false when the user cancels. Its choices are kept in
    // dialogResult() and applied to the printer (copies). Without an offer it offers no
    // page range and no selection: the whole printout is printed.
    virtual bool printDialog() = 0;
    virtual PrintDialogResult dialogResult() const = 0;
    // The print dialog for a paged printout; the offer holds for this dialog only.
    bool offerPrintDialog(const PrintDialogOffer& offer) {
        offer_ = offer;
        const bool accepted = printDialog();
        offer_.reset();
        return accepted;
    }
    // What the dialog now showing offers; nothing for a dialog of the ensemble papers.
    const std::optional<PrintDialogOffer>& dialogOffer() const { return offer_; }
    // The printer set-up dialog (printer, paper, orientation); false on cancel.
    virtual bool setupDialog() = 0;

    // The input slot the next document is fed from, as the calibration profiles name it
    // ("Automatic" when the device does not tell).
    virtual QString feed() const { return QStringLiteral("Automatic"); }
    // False for printers whose output is a file, not paper: no calibration applies.
    virtual bool takesCalibration() const { return true; }

    // Asked each time a canvas is handed out: the calibration for this printer and its
    // feed, or nothing. Set by the program once; a test sets it to what it needs.
    using CalibrationSource = std::function<std::optional<PrinterCalibration>(const Printer&)>;
    void setCalibrationSource(CalibrationSource source) { calibrationSource_ = std::move(source); }
    // The calibration the next canvas is drawn under; nothing when none applies.
    std::optional<PrinterCalibration> activeCalibration() const;

    // While one lives, the printer draws as its mechanism is, without calibration.
    class CalibrationSuspension {
    public:
        explicit CalibrationSuspension(Printer& printer)
            : printer_(printer), was_(printer.calibrationSuspended_) {
            printer.calibrationSuspended_ = true;
        }
        ~CalibrationSuspension() { printer_.calibrationSuspended_ = was_; }
        CalibrationSuspension(const CalibrationSuspension&) = delete;
        CalibrationSuspension& operator=(const CalibrationSuspension&) = delete;

    private:
        Printer& printer_;
        bool was_;
    };

protected:
    // The device's canvas, in twips.
    virtual Canvas* deviceCanvas() = 0;

private:
    std::optional<PrintDialogOffer> offer_;
    CalibrationSource calibrationSource_;
    bool calibrationSuspended_ = false;
    AffineCanvas calibrated_;
};
