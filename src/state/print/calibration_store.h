#pragma once

#include "print/calibration_profiles.h"

#include <optional>
#include <QString>

class AppFolder;
class DataModule;
class Printer;

// The printer calibration profiles' file in the settings folder, beside qdx.cfg.
inline constexpr const char* kCalibrationFileName = "calibration.cfg";
QString calibrationFilePath(const AppFolder& folder);

// Reads the profiles and has the printer apply them to every printout. A damaged file is
// set aside (kept as calibration.cfg.damaged) and no profile is used; the user is told.
void Calibration_Load(DataModule& dm);

// Has the printer ask for its profile each time it hands out a canvas: the profile of its
// name and feed, unless the print screen turned calibration off for this run.
void Calibration_Install(DataModule& dm);

// Saves the profile (replacing the one of the same printer and feed) or removes one; the
// file is replaced atomically. False, after telling the user, when it cannot be written:
// the profiles in use stay as they were.
bool Calibration_Save(DataModule& dm, const CalibrationProfile& profile);
bool Calibration_Remove(DataModule& dm, const QString& printer, const QString& feed);

// The profile a printout on the program's printer would use now (turned off or not);
// nothing when there is none or the printer writes a file.
std::optional<CalibrationProfile> calibrationInUse(const DataModule& dm);

// One line for the print screens: which profile the next printout uses.
QString calibrationInUseText(const DataModule& dm);

// Prints the calibration sheet on the program's printer after its print dialog (where the
// user picks the printer and the tray). Says what went wrong; false then, or on cancel.
bool Calibration_PrintSheet(DataModule& dm);
