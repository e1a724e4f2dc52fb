#pragma once

#include "print/calibration_profiles.h"
#include "print/personalise.h"

// The printing values every print screen and drawing routine shares.
struct PrinterState {
    bool PrinterOK = false;   // the last check found Letter paper in portrait
    double PrinterShiftX = 0; // twips, zero or negative: the unprintable left margin
    double PrinterShiftY = 0; // the same for the top margin
    int OrientationMode = 1;  // the job's wish: 1 portrait, 0 landscape, -1 leave it
    bool TestPrintMode = false;
    bool FeedReversed = false;   // the layout's name ends with "(feed reversed)"
    bool NonLetterSheet = false; // set by a non-Letter sheet, never cleared by it
    double FeedOffset = 0;       // inches, from the Feed Options panel
    bool AbortPrint = false;
    PrintList list; // the guests of a personalised run, and where it stands
    // The printer calibration profiles as last read or saved, and the print screen's
    // choice to print without them while it is open.
    CalibrationProfiles calibrationProfiles;
    bool calibrationOff = false;
};

// The shift for a printer's unprintable margins from its offsets and resolutions, per
// axis (twips, zero or negative); nothing when a resolution is unknown.
struct PrinterShift {
    double x = 0;
    double y = 0;
};
std::optional<PrinterShift> printerShiftOf(int offsetPixelsX, int offsetPixelsY, int dpiX,
                                           int dpiY);
