/*
 * Writes and reads the text list of a backup's entries: a fixed first line, one line per entry ("F
 * size sha256 path" for a file, "D - - path" for a folder), and an end line that carries the entry
 * count. manifestFile hashes a file's bytes with SHA-256 in hex, so a list written by
 * writeManifest can later be matched entry by entry against files read back. parseManifest refuses
 * the whole list on the first line that breaks this form and names that line. isInsidePath is the
 * path check it shares with artworkNamedBy.
 */
#include "backup/backup_manifest.h"

#include <QCryptographicHash>
#include <QList>

namespace {
const QByteArray kFirstLine("ORVELLA BACKUP 1");
const QByteArray kEndLine("END");
// Checked before each entry line, so even a list within kMaxManifestBytes cannot yield more
// entries than this.
constexpr int kMaxEntries = 100000;
} // namespace

// Refuses on the first failing test: empty, over 1000 characters, a leading "/", any control
// character, DEL or backslash, or an empty, "." or ".." part. For example, "a//b" fails on its
// empty middle part, and "a/b/" fails on its empty last part.
bool isInsidePath(const QString& path) {
    if (path.isEmpty() || path.size() > 1000 || path.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c == QLatin1Char('\\') || c.unicode() == 0x7f)
            return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

ManifestEntry manifestFile(const QString& path, const QByteArray& bytes) {
    return ManifestEntry{path, bytes.size(),
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

ManifestEntry manifestFolder(const QString& path) {
    // A size of -1 is what isFolder tests, and the checksum stays empty.
    return ManifestEntry{path, -1, {}};
}

QByteArray writeManifest(const QVector<ManifestEntry>& entries) {
    QByteArray out = kFirstLine + "\n";
    for (const ManifestEntry& e : entries) {
        if (e.isFolder())
            out += "D - - " + e.path.toUtf8() + "\n";
        else
            out +=
                "F " + QByteArray::number(e.size) + ' ' + e.sha256 + ' ' + e.path.toUtf8() + "\n";
    }
    // The count lets the parser tell a list cut off after a whole entry line from a complete one.
    out += kEndLine + ' ' + QByteArray::number(entries.size()) + "\n";
    return out;
}

std::optional<QVector<ManifestEntry>> parseManifest(const QByteArray& bytes, QString* error) {
    const auto fail = [&](int line, const QString& why) -> std::optional<QVector<ManifestEntry>> {
        if (error)
            *error = QStringLiteral("line %1 of the list of files: %2").arg(line).arg(why);
        return std::nullopt;
    };
    // The size is checked before the split, so an oversized input is never split into lines.
    if (bytes.size() > kMaxManifestBytes)
        return fail(1, QStringLiteral("too long"));
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.front() != kFirstLine)
        return fail(1, QStringLiteral("not a list of a backup's files"));
    // A trailing newline leaves one empty last piece after the split. Dropping it means the end
    // line must be the last piece.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QVector<ManifestEntry> entries;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith(kEndLine + ' ')) {
            bool ok = false;
            const qint64 count = line.mid(kEndLine.size() + 1).toLongLong(&ok);
            // A count that differs from the entries read, or anything after the end line, even a
            // second blank line, fails.
            if (!ok || count != entries.size() || i != lines.size() - 1)
                return fail(i + 1, QStringLiteral("the list is cut short or run on"));
            return entries;
        }
        if (entries.size() >= kMaxEntries)
            return fail(i + 1, QStringLiteral("too many files"));
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 4)
            return fail(i + 1, QStringLiteral("not an entry"));
        // The path is the rest of the line: it may hold blanks.
        const qsizetype pathAt = parts[0].size() + parts[1].size() + parts[2].size() + 3;
        const QString path = QString::fromUtf8(line.mid(pathAt));
        if (!isInsidePath(path))
            return fail(i + 1, QStringLiteral("a path that is not inside the backup"));
        // Only "D - -" makes a folder; every other line must be a well-formed file line.
        if (parts[0] == "D" && parts[1] == "-" && parts[2] == "-") {
            entries.push_back(manifestFolder(path));
            continue;
        }
        bool ok = false;
        const qint64 size = parts[1].toLongLong(&ok);
        // Only the checksum's length (64 hex digits) is checked here. A checksum that is not the
        // file's lowercase hex fails later, when readListedSet compares it to the file.
        if (parts[0] != "F" || !ok || size < 0 || parts[2].size() != 64)
            return fail(i + 1, QStringLiteral("not an entry"));
        entries.push_back(ManifestEntry{path, size, parts[2]});
    }
    // Reaching here means no end line was found, and the last line's number is reported.
    return fail(int(lines.size()), QStringLiteral("the list is cut short"));
}
