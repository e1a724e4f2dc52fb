#pragma once

#include <functional>
#include <QByteArray>
#include <QString>

// Writes a temporary file beside the target, flushes it and renames it over the
// target, so that a crash or a full disk never leaves a half-written data file. On
// failure the old file is untouched and reason (when given) holds the system's reason.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// For tests: a disk fault at an exact file. The function gives the error number a write
// of that path meets (ENOSPC ...), or 0 to write it; an empty function for none.
void setWriteFault(std::function<int(const QString& path)> fault);
// The error number set for a write of that path; 0 when there is none.
int writeFaultAt(const QString& path);

// Keeps a damaged file beside itself as NAME.damaged (NAME.damaged2, 3 ... when that
// exists) before it is rebuilt or restored over. Returns the kept file's path, or an
// empty text when there was nothing to keep or the copy failed.
QString keepDamagedFile(const QString& path);

// The same for a file the user chose to replace, kept as NAME.mark (NAME.mark2 ...).
QString keepFileBeside(const QString& path, const QString& mark);
// The name keepFileBeside would take now; empty when every number is taken.
QString keptFileName(const QString& path, const QString& mark);

// Removes the temporary files a crash can leave in a folder while a file is replaced
// (a data file's or the settings' name followed by a dot and six letters or digits, or
// by ".orvella-part"); nothing else. Returns how many were removed.
int removeStaleTemporaryFiles(const QString& folder);
