/*
 * Reads and writes the current event's guest list file and its backup copy. GuestList_Read tries
 * the file, then the backup, then starts a one-guest list; it sets a damaged file aside and writes
 * the chosen list back when the file was set aside or was absent, and it upgrades older files by
 * filling in the inner-envelope name. A signature of path, size and modification time, stored in
 * dm.guests.reportedTrouble, keeps one trouble from being reported twice. GuestList_SortSave
 * writes the sorted list under both names, and that backup is what the reader falls back on.
 */
#include "state/guests/guest_list_file.h"

#include "guests/guest_file.h"
#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A thousand guests take well under a megabyte; anything far beyond is not a list.
constexpr qint64 kMaxGuestFileBytes = 16 * 1024 * 1024;

QString joinMessage(const QStringList& lines) {
    return lines.join(QLatin1String(kCrLf));
}

// Sums indv_count over all records; the Place Card List is enabled only when this total is above
// zero.
int indvTotal(const std::vector<GuestRecord>& records) {
    int total = 0;
    for (const GuestRecord& g : records)
        total += g.indv_count;
    return total;
}

void placeCardListFollows(DataModule& dm) {
    dm.shell.PlaceCardListEnabled = dm.guests.indv_names_total > 0;
    // The callback is optional; without one, only the flag changes.
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}

// Every guest's inner-envelope name is overwritten with the full name, so this runs only on lists
// read in the older form.
void upgradeInnerEnvelopes(std::vector<GuestRecord>& records) {
    for (GuestRecord& g : records)
        g.inner_envelope = g.full_name;
}

// quiet skips the message box on failure but not the write itself; the result is false either way
// when the write fails.
bool writeGuestFile(DataModule& dm, const QString& text, bool quiet = false) {
    const QString path = guestListPath(dm);
    QDir().mkpath(dm.folder.data());
    QString reason;
    if (writeTextFileAtomic(path, text, &reason))
        return true;
    if (quiet)
        return false;
    dm.ui.message(joinMessage({QStringLiteral("Your GUEST/MAILING LIST could not be saved to"),
                               QDir::toNativeSeparators(path),
                               QStringLiteral("(") + reason + QStringLiteral(")"), QString(),
                               QStringLiteral("Please check that the disk is not full and that "
                                              "the folder can be written to.")}),
                  QStringLiteral("SAVING LIST"), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

GuestFileContent readFile(const QString& path, bool* present) {
    *present = QFile::exists(path);
    const auto text = readTextFile(path, kMaxGuestFileBytes);
    if (!text) {
        GuestFileContent failed;
        failed.error = QStringLiteral("cannot be read");
        return failed;
    }
    return parseGuestFile(*text);
}

// Identifies the file as it was found, so that a trouble already reported is not
// reported again on every activation of the main screen (each message box closing
// activates it again) while the file stays as it was.
QString fileSignature(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return path + QStringLiteral("|missing");
    // Example: a 2048-byte file gives "path|2048|" followed by its modification time in
    // milliseconds; a file the user edits or replaces gets a new signature and is reported afresh.
    return QStringLiteral("%1|%2|%3")
        .arg(path)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

void showUpgradeMessage(DataModule& dm) {
    dm.ui.message(
        joinMessage({QStringLiteral("Your Guest List has been updated to include a"),
                     QStringLiteral("new feature > INNER ENVELOPE NAME LINE."),
                     QStringLiteral("Your existing Guest List has been modified to add"),
                     QStringLiteral("your guest's first and last name for the INNER ENVELOPE."),
                     QString(), QStringLiteral("Inner Envelopes can be formal as above or you can"),
                     QStringLiteral("use 'Ralph, Mary, Jeffery, and Janet' to be less formal"),
                     QStringLiteral("or for family, you can even use 'Uncle Bill and Aunt Mary'."),
                     QString(),
                     QStringLiteral("You may wish to edit your Guest List if you intend to"),
                     QStringLiteral("user Inner Envelopes.")}),
        QStringLiteral("Guest List New Feature INNER ENVELOPE support"));
}

} // namespace

QString guestListPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("G"));
}

QString guestListBackupPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("backup_G"));
}

GuestReadOutcome GuestList_Read(DataModule& dm) {
    const QString path = guestListPath(dm);
    const QString signature = fileSignature(path);
    // quiet holds when this exact file was already reported: messages are skipped and, below, no
    // copy is set aside.
    const bool quiet = signature == dm.guests.reportedTrouble;
    auto tell = [&](const QStringList& lines, const QString& title, MsgIcon icon) {
        if (!quiet)
            dm.ui.message(joinMessage(lines), title, icon, MsgButtons::Ok);
    };
    auto finish = [&](GuestReadOutcome outcome) {
        // Only a clean read clears the record; an upgrade, a restore or a rebuild stores the
        // signature of the file as it was found.
        dm.guests.reportedTrouble = outcome == GuestReadOutcome::Read ? QString() : signature;
        placeCardListFollows(dm);
        return outcome;
    };

    bool present = false;
    GuestFileContent content = readFile(path, &present);
    if (content.ok) {
        dm.guests.records = std::move(content.records);
        dm.guests.indv_names_total = indvTotal(dm.guests.records);
        if (!content.olderVersion)
            return finish(GuestReadOutcome::Read);
        upgradeInnerEnvelopes(dm.guests.records);
        // The upgraded list is written back in the current form, so a later read finds it current.
        writeGuestFile(dm, formatGuestFile(dm.guests.records), quiet);
        if (!quiet)
            showUpgradeMessage(dm);
        return finish(GuestReadOutcome::Upgraded);
    }

    // The user's typing is never thrown away: a damaged file is kept before anything
    // is written over it. When it cannot be kept, it is left where it is.
    QString kept;
    bool mayOverwrite = true;
    QStringList keptLines;
    if (present) {
        // On a quiet repeat nothing is kept again, so kept stays empty and the file is not written
        // over.
        if (!quiet)
            kept = keepDamagedFile(path);
        mayOverwrite = !kept.isEmpty();
        keptLines << QString();
        if (mayOverwrite)
            keptLines << QStringLiteral("The list that could not be read was kept as")
                      << QDir::toNativeSeparators(kept);
        else
            keptLines << QStringLiteral("The list that could not be read was left as it is in")
                      << QDir::toNativeSeparators(path);
        // Where the reader stopped, so that the kept file can be mended by hand.
        if (!content.error.isEmpty())
            keptLines << QStringLiteral("(%1)").arg(content.error);
    }

    bool backupPresent = false;
    // The backup is tried whether the file was damaged or missing.
    GuestFileContent backup = readFile(guestListBackupPath(dm), &backupPresent);
    if (backup.ok) {
        if (backup.olderVersion)
            upgradeInnerEnvelopes(backup.records);
        dm.guests.records = std::move(backup.records);
        dm.guests.indv_names_total = indvTotal(dm.guests.records);
        // When the damaged file could not be set aside, the restored list stays in memory only and
        // the damaged file is left where it is for mending by hand.
        if (mayOverwrite)
            writeGuestFile(dm, formatGuestFile(dm.guests.records), quiet);
        tell(QStringList{present ? QStringLiteral("Your GUEST/MAILING LIST could not be read.")
                                 : QStringLiteral("Your GUEST/MAILING LIST file is missing."),
                         QStringLiteral("It has been restored from the backup copy made when "
                                        "the list was last"),
                         QStringLiteral("sorted and saved. Changes made after that are not in "
                                        "it.")} +
                 keptLines,
             QStringLiteral("GUEST LIST RESTORED"), MsgIcon::Information);
        return finish(GuestReadOutcome::Restored);
    }

    // With nothing usable, the list becomes a single placeholder guest with no individual names.
    dm.guests.records = {placeholderGuest()};
    dm.guests.indv_names_total = 0;
    if (mayOverwrite)
        writeGuestFile(dm, formatGuestFile(dm.guests.records), quiet);
    tell(QStringList{QStringLiteral("A new GUEST/MAILING LIST will be created.")} + keptLines,
         QStringLiteral("BUILDING LIST"), MsgIcon::None);
    return finish(GuestReadOutcome::Rebuilt);
}

bool GuestList_Write(DataModule& dm) {
    // Trimming happens in memory too, so the list the user sees matches what was written.
    for (GuestRecord& g : dm.guests.records)
        g.trimIndividualNames();
    dm.guests.indv_names_total = indvTotal(dm.guests.records);
    return writeGuestFile(dm, formatGuestFile(dm.guests.records));
}

bool GuestList_SortSave(DataModule& dm) {
    const std::vector<GuestRecord> sorted =
        sortedForSave(dm.guests.records, dm.eventType.countsReceptionApart());
    dm.guests.indv_names_total = indvTotal(sorted);
    const QString text = formatGuestFile(sorted);
    // The backup is written only after the main file succeeds, and from the same text, so the two
    // hold the same list.
    if (!writeGuestFile(dm, text))
        return false;
    QString reason;
    if (!writeTextFileAtomic(guestListBackupPath(dm), text, &reason)) {
        dm.ui.message(QStringLiteral("The backup copy of your GUEST/MAILING LIST could not be "
                                     "saved to") +
                          QLatin1String(kCrLf) + QDir::toNativeSeparators(guestListBackupPath(dm)) +
                          QLatin1String(kCrLf) + QStringLiteral("(") + reason + QStringLiteral(")"),
                      QStringLiteral("SAVING LIST"), MsgIcon::Exclamation, MsgButtons::Ok);
        // The result is false here even though the main file is already saved; GuestImport_Apply
        // writes the old list back in that case.
        return false;
    }
    return true;
}
