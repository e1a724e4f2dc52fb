#pragma once

#include "backup/backup_store.h"

#include <QSet>

// The files a backup is made of, by their path in the backup: the data files (in data/
// or packed into containers at the top), the custom and database folders, the artwork
// the custom papers name; and the check that a folder holds such a set complete.

struct SetEntry {
    QString path; // "data/E01.000", "e_files", "custom/backup/Ivory tents.cus"
    QByteArray bytes;
    bool folder = false;
    int countsAs = 0; // data files it holds, for the progress
    QString progressName;
};

// The set for a backup of the data folder in a form; false with a diagnostic when a
// file cannot be packed.
bool backupSetOf(const QString& dataFolder, BackupForm form, const QVector<DataFile>& files,
                 QVector<SetEntry>* entries, Diagnostics* diagnostics);

// The list of the set's files (see backup_manifest.h).
QByteArray manifestOf(const QVector<SetEntry>& entries);

// Removes what lies under root/area that is not in kept (paths in the backup).
void removeUnlisted(const QString& root, const QString& area, const QSet<QString>& kept);

// A complete set found in a folder: its files read and matched to its list.
struct FoundSet {
    bool ok = false;
    QVector<SetEntry> entries;
    bool unfinished = false; // found in the staging folder of a backup cut short
    QString error;           // why no complete set is here
    bool listed = false;     // some list of files was found (a set made by this program)
};
FoundSet findCompleteSet(const QString& source);

// The artwork files custom paper files name (plain names only).
QStringList artworkNamedBy(const QByteArray& customPaperFile);
