#pragma once

#include "platform/paged_printer.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

// The system's printers through Qt: the CUPS queues, and a PDF file when the user picks
// printing to a file in the print dialog. It starts on the system's default printer.
class QtPrinter : public PagedPrinter {
public:
    QtPrinter();
    ~QtPrinter() override;

    // The window the dialogs belong to.
    void setDialogParent(QWidget* parent) { dialogParent_ = parent; }
    // Picks an installed printer by its queue name, without a dialog; false when there is
    // no such printer.
    bool selectPrinter(const QString& queueName);
    // Sends the next documents to a PDF file instead, as the print dialog's "print to
    // file" does.
    void printToFile(const QString& pdfPath);
    QPrinter& qprinter() { return printer_; }

    bool available() const override;
    QString name() const override;
    void useDefaultPrinter() override;

    int paperSize() const override;
    void setPaperSize(int code) override;
    PageOrientation orientation() const override;
    void setOrientation(PageOrientation o) override;
    int copies() const override { return copies_; }
    void setCopies(int n) override;
    bool deviceMakesCopies() const override { return printer_.supportsMultipleCopies(); }

    int dpiX() const override { return printer_.logicalDpiX(); }
    int dpiY() const override { return printer_.logicalDpiY(); }
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    int pageWidthTwips() const override;
    int pageHeightTwips() const override;
    int paperWidthTwips() const override;
    int paperHeightTwips() const override;

    bool printDialog() override;
    PrintDialogResult dialogResult() const override { return dialogResult_; }
    bool setupDialog() override;
    QString feed() const override;
    bool takesCalibration() const override { return !toFile(); }

    // What a print dialog left in a printer, as the job reads it.
    static PrintDialogResult dialogResultOf(const QPrinter& printer);

protected:
    QPagedPaintDevice* openDevice(const QString& title, QString* error) override;
    void withdrawDocument() override;
    bool closeDevice(Ending ending, QString* error) override;

private:
    bool toFile() const;
    void useDeviceMargins();

    QPrinter printer_{QPrinter::HighResolution};
    QPointer<QWidget> dialogParent_;
    int copies_ = 1;
    PrintDialogResult dialogResult_;
};
