#pragma once

#include <QWidget>

class DataModule;
class QCheckBox;
class QLabel;

// The print screens' line that says which printer calibration profile the next printout
// uses, with a box to print without it while the screen is open. Opening a print screen
// starts with calibration on; closing it turns it back on.
class CalibrationLine : public QWidget {
    Q_OBJECT
public:
    CalibrationLine(DataModule& dm, QWidget* parent);
    ~CalibrationLine() override;

    // Reads the printer, its feed and the profiles again.
    void refresh();

private:
    DataModule& dm_;
    QLabel* text_ = nullptr;
    QCheckBox* off_ = nullptr;
};
