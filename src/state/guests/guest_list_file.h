#pragma once

#include <QString>

class DataModule;

// How the last read of the guest list ended.
enum class GuestReadOutcome {
    Read,     // the file was read as it is
    Upgraded, // an older file was read and rewritten in the current form
    Restored, // the file was missing or damaged; the backup copy took its place
    Rebuilt,  // nothing usable: a new one-guest list was started
};

// data/G + file key, and its backup copy data/backup_G + file key.
QString guestListPath(const DataModule& dm);
QString guestListBackupPath(const DataModule& dm);

// Reads the current event's guest list into dm.guests, replacing it. A file that is
// missing or cannot be read is kept beside itself as NAME.damaged and replaced by the
// backup copy of the last sorted save when that reads, else by a new one-guest list;
// the user is told either way. Afterwards the Place Card List follows whether the
// list holds individual names.
GuestReadOutcome GuestList_Read(DataModule& dm);

// Writes dm.guests in memory order, trimming the individual names. False (and the
// user told) when the file could not be written.
bool GuestList_Write(DataModule& dm);

// Writes dm.guests sorted, without nameless guests, then copies the file to the
// backup name. The list in memory keeps its order; callers that need the sorted
// order read it again.
bool GuestList_SortSave(DataModule& dm);
