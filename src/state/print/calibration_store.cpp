/*
 * Keeps the printer calibration profiles both in a settings file and in the shared print state,
 * and hands them to the printer. Loading clears the profiles, reads and parses the file, sets a
 * damaged one aside and then installs a callback that the printer calls for the profile of its
 * name and feed. Saving and removing change a copy of the profiles, and the shared profiles are
 * replaced only once the file has been written, so a failed write leaves both as they were. The
 * remaining functions report which profile is in use and print the calibration sheet.
 */
#include "state/print/calibration_store.h"

#include "platform/app_folder.h"
#include "platform/atomic_file.h"
#include "platform/printer.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "print/calibration_sheet.h"
#include "state/data_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("PRINTER CALIBRATION");

// The shared profiles are replaced only after the atomic write succeeds; on failure the user is
// given the native path and the write's reason.
bool writeProfiles(DataModule& dm, const CalibrationProfiles& profiles) {
    const QString path = calibrationFilePath(dm.folder);
    QString reason;
    if (writeTextFileAtomic(path, serializeCalibrationProfiles(profiles), &reason)) {
        dm.print.calibrationProfiles = profiles;
        return true;
    }
    dm.ui.message(QStringLiteral("The printer calibration could not be saved to\r\n%1\r\n(%2)"
                                 "\r\n\r\nCheck that the disk is not full or write-protected. "
                                 "The profiles stay as they were.")
                      .arg(QDir::toNativeSeparators(path), reason),
                  kTitle, MsgIcon::Exclamation);
    return false;
}
} // namespace

QString calibrationFilePath(const AppFolder& folder) {
    return folder.file(QString::fromLatin1(kCalibrationFileName));
}

void Calibration_Load(DataModule& dm) {
    // Cleared first, so a missing or damaged file leaves no profile from an earlier load in use.
    dm.print.calibrationProfiles = {};
    const QString path = calibrationFilePath(dm.folder);
    if (QFileInfo::exists(path)) {
        QString why;
        // The read is capped at 1024 * 1024; when it gives no text the parse is skipped and the
        // reason becomes "it cannot be read".
        const auto text = readTextFile(path, 1024 * 1024);
        const auto read = text ? parseCalibrationProfiles(*text, &why) : std::nullopt;
        if (read) {
            dm.print.calibrationProfiles = *read;
        } else {
            if (!text)
                why = QStringLiteral("it cannot be read");
            // Set aside, so that the next save starts a sound file and this is said once.
            const QString kept = keepDamagedFile(path);
            // An empty result means no copy was kept; the damaged file then stays in place and the
            // message names no kept copy.
            if (!kept.isEmpty())
                QFile::remove(path);
            QString msg = QStringLiteral("The printer calibration file %1 is damaged (%2).")
                              .arg(QDir::toNativeSeparators(path), why);
            if (!kept.isEmpty())
                msg += QStringLiteral("\r\nIt has been kept as %1.")
                           .arg(QDir::toNativeSeparators(kept));
            msg += QStringLiteral("\r\n\r\nOrvella prints without calibration until you "
                                  "calibrate your printer again\r\n(Printer Calibration on "
                                  "the print screen).");
            dm.ui.message(msg, QStringLiteral("CALIBRATION FILE DAMAGED"), MsgIcon::Exclamation);
        }
    }
    // Runs whether or not the file was read, so a present printer always gets a source, even when
    // no profile is loaded.
    Calibration_Install(dm);
}

void Calibration_Install(DataModule& dm) {
    if (!dm.printer)
        return;
    // The lambda captures dm by reference and reads calibrationOff and the profiles on each call,
    // so later saves, removals and the per-run switch apply without reinstalling; dm must outlive
    // the printer's use of it.
    dm.printer->setCalibrationSource(
        [&dm](const Printer& printer) -> std::optional<PrinterCalibration> {
            if (dm.print.calibrationOff)
                return std::nullopt;
            const CalibrationProfile* p =
                dm.print.calibrationProfiles.find(printer.name(), printer.feed());
            if (!p)
                return std::nullopt;
            return p->calibration;
        });
}

bool Calibration_Save(DataModule& dm, const CalibrationProfile& profile) {
    CalibrationProfiles profiles = dm.print.calibrationProfiles;
    profiles.set(profile);
    return writeProfiles(dm, profiles);
}

bool Calibration_Remove(DataModule& dm, const QString& printer, const QString& feed) {
    CalibrationProfiles profiles = dm.print.calibrationProfiles;
    // Removing a profile that is not there counts as success and writes nothing.
    if (!profiles.remove(printer, feed))
        return true;
    return writeProfiles(dm, profiles);
}

std::optional<CalibrationProfile> calibrationInUse(const DataModule& dm) {
    // Unlike the installed callback this ignores calibrationOff, so the text below can still name
    // the profile and add that it is turned off.
    if (!dm.printer || !dm.printer->available() || !dm.printer->takesCalibration())
        return std::nullopt;
    const CalibrationProfile* p =
        dm.print.calibrationProfiles.find(dm.printer->name(), dm.printer->feed());
    if (!p)
        return std::nullopt;
    return *p;
}

QString calibrationInUseText(const DataModule& dm) {
    if (!dm.printer || !dm.printer->available())
        return QStringLiteral("Printer calibration: no printer.");
    if (!dm.printer->takesCalibration())
        return QStringLiteral("Printer calibration: none (printing to a file).");
    const QString where = QStringLiteral("%1, %2").arg(dm.printer->name(), dm.printer->feed());
    const auto profile = calibrationInUse(dm);
    if (!profile)
        return QStringLiteral("Printer calibration: none for %1.").arg(where);
    const PrinterCalibration& c = profile->calibration;
    // Offsets show three decimals and scales show as percentages with two: a scale of 1.0025 reads
    // 100.25 %.
    return QStringLiteral("Printer calibration: profile for %1 (shift %2, %3 in; "
                          "scale %4 %, %5 %)%6.")
        .arg(where)
        .arg(c.x.offset, 0, 'f', 3)
        .arg(c.y.offset, 0, 'f', 3)
        .arg(c.x.scale * 100, 0, 'f', 2)
        .arg(c.y.scale * 100, 0, 'f', 2)
        .arg(dm.print.calibrationOff ? QStringLiteral(", turned off for this run") : QString());
}

bool Calibration_PrintSheet(DataModule& dm) {
    if (!dm.printer || !dm.printer->available()) {
        dm.ui.message(QStringLiteral("No printer is installed."), kTitle, MsgIcon::Exclamation);
        return false;
    }
    // Starts the dialog at one copy.
    dm.printer->setCopies(1);
    if (!dm.printer->printDialog())
        return false;
    QString error;
    bool printed = false;
    {
        // The guard covers only the printing, ending before any message box is shown.
        BusyGuard busy(dm.ui);
        printed = printCalibrationSheet(*dm.printer, &error);
    }
    if (!printed) {
        dm.ui.message(QStringLiteral("The calibration sheet was not printed:\r\n") + error, kTitle,
                      MsgIcon::Exclamation);
        return false;
    }
    return true;
}
