/*
 * Moves the guest list to and from CSV: reading a file into a table, working out how many imported
 * guests fit, applying an import plan, and writing the list out. An import builds the new records
 * in memory, then saves through GuestList_SortSave and reloads; when the save fails, the previous
 * list is put back and written.
 */
#include "state/guests/guest_list_csv.h"

#include "guests/guest_list_transfer.h"
#include "platform/atomic_file.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The guests that stay when the import adds: all but a lone sample guest.
std::vector<GuestRecord> keptOnAdd(const GuestList& list) {
    // A list whose only guest is the sample guest counts as empty, so importing into a fresh list
    // drops that guest.
    if (list.guest_count() == 1 && isSampleGuest(list.records.front()))
        return {};
    return list.records;
}

} // namespace

CsvTable GuestCsv_ReadFile(const QString& path) {
    CsvTable failed;
    const QFileInfo info(path);
    if (!info.exists()) {
        failed.error = QStringLiteral("There is no file %1.").arg(QDir::toNativeSeparators(path));
        return failed;
    }
    if (!info.isFile()) {
        failed.error = QStringLiteral("%1 is not a file.").arg(QDir::toNativeSeparators(path));
        return failed;
    }
    // Checked before reading, so that a huge file is never loaded.
    if (info.size() > kCsvMaxBytes) {
        failed.error = csvTooLargeMessage(info.size());
        return failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failed.error = QStringLiteral("%1 cannot be read: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return failed;
    }
    return readCsvTable(file.readAll());
}

int GuestImport_Room(const DataModule& dm, GuestImportMode mode) {
    if (mode == GuestImportMode::Replace)
        return kGuestAddLimit;
    // Example: with five guests kept, the room is kGuestAddLimit less five; it never goes below
    // zero, even when the list is already over the limit.
    return std::max(0, kGuestAddLimit - int(keptOnAdd(dm.guests).size()));
}

bool GuestImport_Apply(DataModule& dm, const GuestImportPlan& plan, GuestImportMode mode,
                       QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // These checks run before dm.guests is touched, so each refusal leaves the list and its file
    // unchanged.
    if (!plan.canImport())
        return fail(QStringLiteral("The file has problems; nothing was imported."));
    if (plan.rows.empty())
        return fail(QStringLiteral("The file holds no guests; nothing was imported."));
    if (int(plan.rows.size()) > GuestImport_Room(dm, mode))
        return fail(QStringLiteral("The guest list cannot hold that many guests."));
    const GuestList before = dm.guests;
    std::vector<GuestRecord> records =
        mode == GuestImportMode::Add ? keptOnAdd(dm.guests) : std::vector<GuestRecord>{};
    const std::vector<GuestRecord> added = plan.guests();
    records.insert(records.end(), added.begin(), added.end());
    dm.guests.records = std::move(records);
    // The records are replaced wholesale, so the current guest goes back to the first one.
    dm.guests.current_guest = 1;
    if (!GuestList_SortSave(dm)) {
        // The list file may have been written before the backup copy failed.
        dm.guests = before;
        GuestList_Write(dm);
        return fail(QStringLiteral("The guest list could not be saved; nothing was imported."));
    }
    // Reading back loads the sorted order the save wrote, since GuestList_SortSave leaves the list
    // in memory unsorted.
    GuestList_Read(dm);
    return true;
}

bool GuestList_ExportCsv(const DataModule& dm, const QString& path, QString* error) {
    QString reason;
    if (writeFileAtomic(path, formatGuestCsv(dm.guests.records), &reason))
        return true;
    if (error)
        *error = QStringLiteral("%1 could not be written: %2")
                     .arg(QDir::toNativeSeparators(path), reason);
    return false;
}
