#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVector>

// The list of a backup's files, written after every file it names is in place: a backup
// whose list is missing, or whose files do not match it, is not a complete backup.
inline constexpr const char* kManifestName = "orvella-backup.lst";

struct ManifestEntry {
    QString path; // inside the backup, "/" between folders; a folder when size < 0
    qint64 size = -1;
    QByteArray sha256; // hex; empty for a folder

    bool isFolder() const { return size < 0; }
    bool operator==(const ManifestEntry&) const = default;
};

// The list of the entries with their files' checksums.
ManifestEntry manifestFile(const QString& path, const QByteArray& bytes);
ManifestEntry manifestFolder(const QString& path);
QByteArray writeManifest(const QVector<ManifestEntry>& entries);

// The entries of a list read whole, or nothing with the reason: every path inside the
// backup (no "..", no absolute path, no empty part), the list closed by its end line.
std::optional<QVector<ManifestEntry>> parseManifest(const QByteArray& bytes, QString* error);

// Whether a path of a backup stays inside it: relative, no "." or ".." part, no
// backslash or control character.
bool isInsidePath(const QString& path);

// The largest list a backup writes.
inline constexpr qint64 kMaxManifestBytes = 8 * 1024 * 1024;
