/*
 * Packs the data files of one kind into a single text container, reads such a container back, and
 * checks single data files against their name pattern, size limit and parser. The writer and the
 * reader both split through linesOf, so line ends are made uniform: every line comes back ending
 * in CR LF, whatever it ended in before. readContainer accepts a container only when all of it is
 * well formed. dataFileReads ties each kind letter to dataFileMaxBytes and to that kind's parser,
 * so both switches must cover the same letters.
 */
#include "backup/backup_container.h"

#include "event/event_data.h"
#include "event/event_record.h"
#include "guests/guest_file.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "paper/paper_design.h"
#include "platform/encoding.h"
#include "program/program_file.h"
#include "replies/reply_file.h"
#include "seating/seating_file.h"
#include "wording/wording_file.h"

#include <QList>
#include <QRegularExpression>

namespace {
// Every line written into a container, and every line read back into a file, ends with this pair.
const QByteArray kCrLf("\r\n");

// Splits on LF and drops one trailing CR per line, so LF and CR LF files give the same lines:
// "a\r\nb\r\n" gives ["a","b"], and "a\n\n" gives ["a",""], which keeps the blank last line.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // Only the empty item after a final LF is dropped; a last line that has no line end stays a
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the last line's own end
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}
} // namespace

QString containerFileName(char kind) {
    return QString(QLatin1Char(kind)) + QStringLiteral("_files");
}

bool isDataFileName(const QString& name, char kind) {
    // Upper case only, as the store names its files: on a case-sensitive disk "e01.000"
    // is another file than "E01.000", never the event's.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][0-9]{2}\\.[0-9]{3}$"));
    // The first letter is compared in lower case, and the pattern already rules out lower case, so
    // kind 'e' accepts "E01.000" and never "e01.000".
    return pattern.match(name).hasMatch() && name.at(0).toLower() == QLatin1Char(kind);
}

char dataFileKind(const QString& name) {
    // All kinds share one pattern, so only the first letter decides, and the first kind that
    // matches is returned.
    for (char kind : {'c', 'e', 'g', 'w', 'r', 't', 'y', 'u'})
        if (isDataFileName(name, kind))
            return kind;
    return 0;
}

QByteArray writeContainer(const QVector<DataFile>& files, Diagnostics& diagnostics) {
    QByteArray out;
    for (const DataFile& f : files) {
        const QList<QByteArray> lines = linesOf(f.bytes);
        // The check runs on the lines as linesOf gives them, with the CR removed, so "EOF\r\n" is
        // refused too; one such file empties the whole output, not just its own part.
        if (lines.contains(QByteArray(kContainerEndMark))) {
            diagnostics.add(Diagnostic{
                QStringLiteral("%1 holds a line \"EOF\" and cannot be packed into a backup "
                               "container; back up to a folder instead.")
                    .arg(f.name),
                QStringLiteral("BACKUP"),
                f.name,
                0,
                {},
                DiagnosticLevel::Error});
            return {};
        }
        // An empty file gives no lines, so its name line is followed directly by the end mark.
        out += f.name.toLatin1() + kCrLf;
        for (const QByteArray& line : lines)
            out += line + kCrLf;
        out += QByteArray(kContainerEndMark) + kCrLf;
    }
    return out;
}

ContainerRead readContainer(const QByteArray& bytes, char kind) {
    ContainerRead read;
    const QList<QByteArray> lines = linesOf(bytes);
    // Empty bytes leave the loop at once and read as a container with no files.
    int i = 0;
    while (i < lines.size()) {
        // Names are trimmed, so spaces around a name line do not fail it; the error quotes at most
        // 40 characters and numbers lines from 1.
        const QString name = QString::fromLatin1(lines[i]).trimmed();
        if (!isDataFileName(name, kind)) {
            read.error = QStringLiteral("line %1: \"%2\" is not a data file's name")
                             .arg(i + 1)
                             .arg(name.left(40));
            return read;
        }
        DataFile file{name, {}};
        int j = i + 1;
        // Every line up to the next "EOF" belongs to the file, including lines that look like
        // names.
        while (j < lines.size() && lines[j] != kContainerEndMark) {
            file.bytes += lines[j] + kCrLf;
            ++j;
        }
        // A missing end mark fails the whole read, so files read before it are not returned as a
        // success.
        if (j >= lines.size()) {
            read.error = QStringLiteral("%1 ends without its end mark: the container is cut "
                                        "short")
                             .arg(name);
            return read;
        }
        read.files.push_back(file);
        i = j + 1;
    }
    read.ok = true;
    return read;
}

qint64 dataFileMaxBytes(char kind) {
    switch (kind) {
    case 'e':
        return kMaxEventFileBytes;
    case 'c':
        return 1024 * 1024;
    case 'w':
    case 't':
        return 4 * 1024 * 1024;
    case 'g':
    case 'r':
        return 16 * 1024 * 1024;
    case 'y':
        return kMaxReplyFileBytes;
    case 'u':
        return kMaxPaperFileSize;
    default:
        // Returns 0 for a letter that is not a data file kind; dataFileReads never compares a size
        // against it, because kind 0 skips the size check.
        return 0;
    }
}

bool dataFileReads(const DataFile& file, QString* why) {
    const char kind = dataFileKind(file.name);
    // Kb here means thousands of bytes: a limit of 1 048 576 bytes is shown as 1048.
    if (kind != 0 && file.bytes.size() > dataFileMaxBytes(kind)) {
        if (why)
            *why = QStringLiteral("%1: it is larger than such a file can be (%2 Kb at most)")
                       .arg(file.name)
                       .arg(dataFileMaxBytes(kind) / 1000);
        return false;
    }
    const QString text = decodeTextFile(file.bytes);
    QString error;
    bool ok = true;
    switch (kind) {
    case 'e': {
        EventRecord record;
        ok = parseEventData(text, record).complete();
        // The message is set whether or not parsing succeeded; it is only used when ok is false.
        error = QStringLiteral("it does not hold the event's 60 lines");
        break;
    }
    case 'g': {
        const GuestFileContent content = parseGuestFile(text);
        ok = content.ok;
        error = content.error;
        break;
    }
    case 'c':
        ok = parseEnsembleConfig(text, &error).has_value();
        break;
    case 'w': {
        const WordingFileParse parse = parseWordingFile(text);
        // A file in the old wording form also passes, but on failure the reason shown is the new
        // reader's.
        ok = parse.ok || parseOldWordingFile(text).has_value();
        error = parse.error;
        break;
    }
    case 'u': {
        PaperDesign design;
        // Custom paper files are binary, so the raw bytes are parsed, not the decoded text.
        ok = parseDesignAt(file.bytes, 1, ArtworkBlocks::Always, design, &error);
        break;
    }
    case 'r': {
        const ProgramReadResult read = parseProgram(text);
        ok = !read.damaged;
        error = QStringLiteral("line %1: %2").arg(read.line).arg(read.problem);
        break;
    }
    case 't': {
        const SeatingFileContent read = parseSeatingFile(text);
        ok = read.ok;
        error = read.error;
        break;
    }
    case 'y': {
        const ReplyFileContent read = parseReplyFile(text);
        ok = read.ok;
        error = read.error;
        break;
    }
    default:
        ok = false;
        error = QStringLiteral("it is not a data file");
    }
    if (!ok && why)
        *why = file.name + QStringLiteral(": ") + error;
    return ok;
}
