#pragma once

#include "print/calibration_sheet.h"

#include <array>
#include <optional>
#include <QDialog>
#include <QImage>

class DataModule;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The Printer Calibration screen "frm_calibration": pick the printer and the feed, print
// the calibration sheet, enter what it shows (crease readings or ruler distances), see
// the offset and scale they mean, and save or remove the profile.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // printers: the names offered; by default the system's printers and those that have
    // a profile.
    CalibrationDialog(DataModule& dm, QWidget* parent,
                      std::optional<QStringList> printers = std::nullopt);

    // The calibration the entries give now, or nothing (the reason is shown).
    std::optional<PrinterCalibration> entered() const { return entered_; }
    QString printerName() const;
    QString feed() const;

private:
    QGroupBox* buildPrinterPanel(const QStringList& printers);
    QGroupBox* buildMeasurePanel();
    QWidget* buildScalesPage();
    QWidget* buildRulerPage();
    QHBoxLayout* buildButtonRow();
    void recompute();
    void showSaved();
    void printSheet();
    void showSheet();
    void save();
    void remove();
    void choosePrinter(const QString& name, const QString& feed);

    DataModule& dm_;
    QComboBox* printer_ = nullptr;
    QComboBox* feed_ = nullptr;
    std::array<QRadioButton*, 2> way_{};
    QStackedWidget* entries_ = nullptr;
    std::array<QLineEdit*, 4> readings_{};
    std::array<QLineEdit*, 4> ruler_{};
    QLabel* result_ = nullptr;
    QLabel* saved_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnSave_ = nullptr;
    QPushButton* btnRemove_ = nullptr;
    std::optional<PrinterCalibration> entered_;
};

// The calibration sheet as printed, drawn at the resolution (pixels per inch).
QImage calibrationSheetPicture(double dpi);

// A length or reading as typed: "0.03", "+.035", "-0.1", "0.55 in", "0.55\"".
std::optional<double> parseInchesEntry(const QString& text);
