/*
 * Shows which calibration profile the next printout uses, and lets the user switch calibration off
 * through the shared calibrationOff flag in the data module's print state. The constructor and
 * destructor both clear the flag, so the choice lasts only while this line exists. refresh reads
 * the profile text again and disables the box when no profile is in use.
 */
#include "screens/common/calibration_line.h"

#include "state/data_module.h"
#include "state/print/calibration_store.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

CalibrationLine::CalibrationLine(DataModule& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("fr_calibration"));
    dm_.print.calibrationOff = false;
    auto* h = new QVBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lbl_calibration"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    off_ = new QCheckBox(QStringLiteral("Print without calibration this time"), this);
    off_->setObjectName(QStringLiteral("chk_calibration_off"));
    off_->setAccessibleName(QStringLiteral("Print without printer calibration this time"));
    h->addWidget(text_);
    h->addWidget(off_);
    connect(off_, &QCheckBox::toggled, this, [this](bool off) {
        dm_.print.calibrationOff = off;
        refresh();
    });
    refresh();
}

CalibrationLine::~CalibrationLine() {
    dm_.print.calibrationOff = false;
}

void CalibrationLine::refresh() {
    const bool profile = calibrationInUse(dm_).has_value();
    const QString text = calibrationInUseText(dm_);
    text_->setText(text);
    text_->setAccessibleName(text);
    off_->setEnabled(profile);
    // Unchecking fires toggled, which clears the flag and calls refresh again. That second pass
    // finds the box unchecked and stops.
    if (!profile && off_->isChecked())
        off_->setChecked(false);
}
