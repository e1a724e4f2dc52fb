#pragma once

#include "platform/printer_calibration.h"

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

// The printer calibration profiles, one per printer and feed, and their file form.

// The feeds a profile can be kept for; the printer reports the first when it cannot tell.
QStringList calibrationFeeds();

struct CalibrationProfile {
    QString printer; // the printer's name as the system knows it
    QString feed;    // one of calibrationFeeds()
    PrinterCalibration calibration;

    bool operator==(const CalibrationProfile&) const = default;
};

class CalibrationProfiles {
public:
    const CalibrationProfile* find(const QString& printer, const QString& feed) const;
    // Adds the profile, or replaces the one of the same printer and feed.
    void set(const CalibrationProfile& profile);
    // False when there was none.
    bool remove(const QString& printer, const QString& feed);
    const std::vector<CalibrationProfile>& all() const { return profiles_; }
    bool operator==(const CalibrationProfiles&) const = default;

private:
    std::vector<CalibrationProfile> profiles_;
};

// The file: a header line, the count of profiles, then one line per profile (printer and
// feed quoted, the offsets and scales as plain numbers).
QString serializeCalibrationProfiles(const CalibrationProfiles& profiles);
// Nothing, with the reason in *why, when the text is not a whole, sound profile file: a
// file that is only partly readable is not used at all.
std::optional<CalibrationProfiles> parseCalibrationProfiles(const QString& text,
                                                            QString* why = nullptr);
