#include "screens/common/qt_printer.h"

#include "platform/paper_sizes.h"

#include <cmath>
#include <QEvent>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>

namespace {
int nearest(double v) {
    return int(std::lround(v));
}

// Hides a widget each time the watched window is shown.
class HideOnShow : public QObject {
public:
    explicit HideOnShow(QWidget* target) : target_(target) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && target_)
            target_->hide();
        return false;
    }

private:
    QWidget* target_;
};

// The CUPS print engine's list of extra job options (name, value, name, value ...).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

QtPrinter::QtPrinter() {
    useDeviceMargins();
}

QtPrinter::~QtPrinter() {
    abortDocument();
}

bool QtPrinter::selectPrinter(const QString& queueName) {
    if (!QPrinterInfo::availablePrinterNames().contains(queueName))
        return false;
    printer_.setOutputFileName(QString());
    printer_.setPrinterName(queueName);
    useDeviceMargins();
    setCopies(copies_);
    return printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName() == queueName;
}

void QtPrinter::printToFile(const QString& pdfPath) {
    printer_.setOutputFileName(pdfPath);
    useDeviceMargins();
    setCopies(copies_);
}

// A PDF file is always at hand, but it is not a printer.
bool QtPrinter::available() const {
    return !QPrinterInfo::availablePrinterNames().isEmpty() ||
           !QPrinterInfo::defaultPrinterName().isEmpty();
}

QString QtPrinter::feed() const {
    // Where the driver does not say which slot the dialog chose, Qt reports Auto.
    switch (printer_.paperSource()) {
    case QPrinter::Manual:
        return QStringLiteral("Manual feed");
    case QPrinter::Envelope:
    case QPrinter::EnvelopeManual:
        return QStringLiteral("Envelope feeder");
    case QPrinter::Upper:
    case QPrinter::Lower:
    case QPrinter::Middle:
    case QPrinter::Cassette:
    case QPrinter::LargeCapacity:
        return QStringLiteral("Main tray");
    default:
        return QStringLiteral("Automatic");
    }
}

bool QtPrinter::toFile() const {
    return printer_.outputFormat() == QPrinter::PdfFormat;
}

QString QtPrinter::name() const {
    return toFile() ? printer_.outputFileName() : printer_.printerName();
}

void QtPrinter::useDefaultPrinter() {
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        return;
    printer_.setOutputFileName(QString());
    printer_.setPrinterName(name);
    useDeviceMargins();
    setCopies(copies_);
}

int QtPrinter::paperSize() const {
    return paperCodeForPageSize(printer_.pageLayout().pageSize());
}

void QtPrinter::setPaperSize(int code) {
    if (const auto id = pageSizeIdForPaperCode(code)) {
        printer_.setPageSize(QPageSize(*id)); // the printer may not have it
        useDeviceMargins();
    }
}

PageOrientation QtPrinter::orientation() const {
    return printer_.pageLayout().orientation() == QPageLayout::Landscape
               ? PageOrientation::Landscape
               : PageOrientation::Portrait;
}

void QtPrinter::setOrientation(PageOrientation o) {
    printer_.setPageOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    useDeviceMargins();
}

// Everything is placed on the sheet by the program, so the page's margins are only the
// printer's unprintable border (Qt would otherwise keep a border of its own).
void QtPrinter::useDeviceMargins() {
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
}

// A device that cannot make copies gets one; the job repeats the pages instead.
void QtPrinter::setCopies(int n) {
    copies_ = std::max(1, n);
    printer_.setCopyCount(deviceMakesCopies() ? copies_ : 1);
}

int QtPrinter::physicalOffsetX() const {
    return nearest(printer_.pageRect(QPrinter::DevicePixel).left() -
                   printer_.paperRect(QPrinter::DevicePixel).left());
}

int QtPrinter::physicalOffsetY() const {
    return nearest(printer_.pageRect(QPrinter::DevicePixel).top() -
                   printer_.paperRect(QPrinter::DevicePixel).top());
}

int QtPrinter::paperWidthTwips() const {
    const TwipSize sheet = portraitTwips(printer_.pageLayout().pageSize());
    return (orientation() == PageOrientation::Portrait ? sheet.width : sheet.height).count();
}

int QtPrinter::paperHeightTwips() const {
    const TwipSize sheet = portraitTwips(printer_.pageLayout().pageSize());
    return (orientation() == PageOrientation::Portrait ? sheet.height : sheet.width).count();
}

// The sheet less the margins: Qt's own page rectangle in points is rounded to whole points.
int QtPrinter::pageWidthTwips() const {
    const QMarginsF m = printer_.pageLayout().margins(QPageLayout::Point);
    return paperWidthTwips() - Twips::fromPoints(m.left()).count() -
           Twips::fromPoints(m.right()).count();
}

int QtPrinter::pageHeightTwips() const {
    const QMarginsF m = printer_.pageLayout().margins(QPageLayout::Point);
    return paperHeightTwips() - Twips::fromPoints(m.top()).count() -
           Twips::fromPoints(m.bottom()).count();
}

PrintDialogResult QtPrinter::dialogResultOf(const QPrinter& printer) {
    PrintDialogResult result;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        result.range = PrintDialogResult::Range::Pages;
        result.fromPage = printer.fromPage();
        result.toPage = printer.toPage();
        break;
    case QPrinter::Selection:
        result.range = PrintDialogResult::Range::Selection;
        break;
    case QPrinter::AllPages:
    case QPrinter::CurrentPage:
        break;
    }
    result.copies = std::max(1, printer.copyCount());
    return result;
}

bool QtPrinter::printDialog() {
    printer_.setCopyCount(copies_); // the dialog shows what the job will make
    QPrintDialog dialog(&printer_, dialogParent_);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    const std::optional<PrintDialogOffer>& offer = dialogOffer();
    // Only a paged printout honours a range; the ensemble papers and the program print
    // every sheet they need, so they offer none.
    if (offer && offer->ranges)
        options |= QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    printer_.setFromTo(0, 0);
    printer_.setPrintRange(offer && offer->ranges && offer->selectionChosen ? QPrinter::Selection
                                                                            : QPrinter::AllPages);
    if (offer) {
        dialog.setWindowTitle(offer->title);
        dialog.setMinMax(1, std::max(1, offer->lastPage));
    }
    // The dialog shows its range buttons whatever the options say: they are hidden once it
    // is up.
    HideOnShow noRange(dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange")));
    if (!offer || !offer->ranges)
        dialog.installEventFilter(&noRange);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        dialogResult_ = dialogResultOf(printer_);
        useDeviceMargins(); // the user may have picked another printer
    }
    setCopies(accepted ? dialogResult_.copies : copies_);
    return accepted;
}

bool QtPrinter::setupDialog() {
    QPageSetupDialog dialog(&printer_, dialogParent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    useDeviceMargins();
    return true;
}

QPagedPaintDevice* QtPrinter::openDevice(const QString& title, QString* error) {
    if (toFile() && printer_.outputFileName().isEmpty()) {
        *error = QStringLiteral("No printer is installed");
        return nullptr;
    }
    if (!toFile() && !printer_.isValid()) {
        *error = QStringLiteral("The printer %1 is not available").arg(printer_.printerName());
        return nullptr;
    }
    printer_.setDocName(title);
    printer_.setCreator(QStringLiteral("Orvella"));
    return &printer_;
}

// Qt cannot take back a CUPS job, which it sends when the painter ends. A copy count of
// zero makes the scheduler refuse the job, so nothing of the document is printed.
void QtPrinter::withdrawDocument() {
    if (toFile())
        return;
    QPrintEngine* engine = printer_.printEngine();
    engine->setProperty(QPrintEngine::PPK_CopyCount, 1);
    QStringList options = engine->property(kCupsOptions).toStringList();
    options << QStringLiteral("copies") << QStringLiteral("0");
    engine->setProperty(kCupsOptions, options);
}

bool QtPrinter::closeDevice(Ending ending, QString* error) {
    if (!toFile()) {
        if (ending == Ending::Aborted) {
            // Later documents go out with the options they had.
            QPrintEngine* engine = printer_.printEngine();
            QStringList options = engine->property(kCupsOptions).toStringList();
            options.resize(std::max<qsizetype>(0, options.size() - 2));
            engine->setProperty(kCupsOptions, options);
            setCopies(copies_);
        }
        return true;
    }
    if (ending == Ending::NotStarted) {
        // The file could not be opened: whatever is there is not ours to remove.
        *error = QStringLiteral("Cannot write %1").arg(printer_.outputFileName());
        return false;
    }
    if (ending == Ending::Aborted) {
        QFile::remove(printer_.outputFileName());
        return true;
    }
    if (printer_.printerState() == QPrinter::Error) {
        *error = QStringLiteral("Cannot write %1").arg(printer_.outputFileName());
        return false;
    }
    return true;
}
