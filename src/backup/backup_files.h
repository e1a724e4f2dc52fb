#pragma once

#include <functional>
#include <QByteArray>
#include <QString>

// File access for backups and restores, which read folders the user chose (a stick, a
// shared folder) as outside input: nothing is followed out of them and nothing is read
// without bound.

// Reads a plain file that really lies at path: a link, a device, a pipe or a folder is
// refused (and never opened for reading, so a pipe cannot hang the read), and so is a
// file of more than maxBytes, however large its reported size. false with the reason,
// naming the file.
bool readPlainFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why);

// The first folder or file on the way from root to root/relative that is a link, or
// empty when there is none (root itself, the folder the user chose, may be one).
QString linkOnPath(const QString& root, const QString& relative);

// Writes the file whole and syncs it; on failure the reason, naming the file. A full
// disk (or a file-size limit) reads "There is no room on <volume> ...", not the
// system's bare error.
bool writeSyncedFile(const QString& path, const QByteArray& bytes, QString* why);

// Writes beside path and renames over it, so that the file is either the old one or the
// new one whole.
bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* why);

// Why a write to path failed, from the system's error number.
QString writeProblem(const QString& path, int error);

// Flushes a folder's entries (a rename in it) to the disk.
void syncFolder(const QString& folder);

// Copies a folder's plain files and subfolders (links are passed over); false with the
// reason on the first failure.
bool copyPlainTree(const QString& from, const QString& to, QString* why);

// A test's way to stop a backup or a restore at a named step, as a crash (the hook
// throws) or a failure (it returns false) would. Every step asks it first.
using BackupStepHook = std::function<bool(const QString& step)>;
void setBackupStepHook(BackupStepHook hook);
bool backupStep(const QString& step);
