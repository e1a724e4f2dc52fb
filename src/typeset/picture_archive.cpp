/*
 * Reads and writes the picture archive. It holds a product number and entry count, a directory of
 * fixed-width names each with a 1-based position, then for each picture a 32-bit length and its
 * bytes. readDirectory is shared by copying and listing, and stops after the product number when
 * it is not ours. copyArchivePicture finds a picture by its normalised name, checks its position
 * and length against the file size, and streams the bytes through QSaveFile. A failed copy
 * therefore leaves the target as it was. writePictureArchive builds the same layout in memory.
 */
#include "typeset/picture_archive.h"

#include "platform/app_folder.h"
#include "platform/binary_io.h"
#include "platform/num_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A directory entry is the padded name plus a 4-byte position. The header is a 4-byte product
// number and a 2-byte count.
constexpr qint64 kEntryBytes = kArchiveNameWidth + 4;
constexpr qint64 kHeaderBytes = 4 + 2;
constexpr qint64 kBlock = 256;

struct Directory {
    qint32 product = 0;
    std::vector<std::pair<QString, quint32>> entries;
};

// Reads the product number and the directory; every entry must lie inside the file.
std::optional<Directory> readDirectory(QFile& f, QString* error, bool* wrongProduct) {
    *wrongProduct = false;
    const qint64 size = f.size();
    BinaryReader head(f.read(kHeaderBytes));
    Directory dir;
    auto product = head.i32();
    if (!product) {
        *error = QStringLiteral("Input past end of file");
        return std::nullopt;
    }
    dir.product = *product;
    // A foreign product returns the directory with only its number set, so callers can report what
    // was found.
    if (*product != kProductNumber) {
        *wrongProduct = true;
        return dir;
    }
    auto count = head.i16();
    // A negative count, or a directory that would run past the end of the file, is refused before
    // any entry is read. For example, 10 entries need 6 + 10 × 20 = 206 bytes.
    if (!count || *count < 0 || kHeaderBytes + *count * kEntryBytes > size) {
        *error = QStringLiteral("Input past end of file");
        return std::nullopt;
    }
    BinaryReader entries(f.read(*count * kEntryBytes));
    for (int i = 0; i < *count; ++i) {
        auto name = entries.fixedText(kArchiveNameWidth);
        auto pos = entries.u32();
        if (!name || !pos) {
            *error = QStringLiteral("Input past end of file");
            return std::nullopt;
        }
        dir.entries.emplace_back(*name, *pos);
    }
    return dir;
}
} // namespace

QString tempPictureName(int kind) {
    switch (kind) {
    case int(PictureKind::Metafile):
        return QStringLiteral("~temp.wmf");
    case int(PictureKind::Bitmap):
        return QStringLiteral("~temp.bmp");
    case int(PictureKind::Jpeg):
        return QStringLiteral("~temp.jpg");
    default:
        return {};
    }
}

// For "PYOrose.wmf", the part before the first dot is "PYOrose". The prefix is dropped and "rose"
// is padded with twelve blanks to 16 characters.
QString archiveLookupName(const QString& pictureName) {
    QString name = pictureName.section(QLatin1Char('.'), 0, 0);
    if (name.startsWith(QLatin1String("PYO")))
        name = name.mid(3);
    return name.leftJustified(kArchiveNameWidth, QLatin1Char(' '));
}

QByteArray writePictureArchive(const std::vector<ArchivePicture>& pictures) {
    BinaryWriter head;
    head.i32(kProductNumber).i16(qint16(pictures.size()));
    // Positions are 1-based, and the first picture starts right after the header and directory.
    // With two pictures it starts at 6 + 2 × 20 + 1 = 47.
    qint64 position = kHeaderBytes + qint64(pictures.size()) * kEntryBytes + 1;
    BinaryWriter body;
    for (const ArchivePicture& p : pictures) {
        // Each entry points at its picture's length word. The next position moves past the 4-byte
        // length and the data.
        head.fixedText(p.name, kArchiveNameWidth).u32(quint32(position));
        body.u32(quint32(p.data.size())).bytes(p.data);
        position += 4 + p.data.size();
    }
    return head.result() + body.result();
}

ArchiveCopy copyArchivePicture(const QString& archivePath, const QString& pictureName,
                               const QString& targetPath) {
    ArchiveCopy out;
    QFile f(archivePath);
    // A missing archive is reported as not found rather than with the open error.
    if (!QFileInfo::exists(archivePath)) {
        out.error = QStringLiteral("File not found");
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = f.errorString();
        return out;
    }
    bool wrongProduct = false;
    auto dir = readDirectory(f, &out.error, &wrongProduct);
    if (!dir)
        return out;
    out.productRead = dir->product;
    if (wrongProduct) {
        out.status = ArchiveCopy::Status::WrongProduct;
        return out;
    }

    // The first entry equal to the padded lookup name wins, so any later entry with the same name
    // is never reached.
    const QString wanted = archiveLookupName(pictureName);
    std::optional<quint32> position;
    for (const auto& [name, pos] : dir->entries)
        if (name == wanted) {
            position = pos;
            break;
        }
    if (!position) {
        out.status = ArchiveCopy::Status::NotFound;
        out.error = QStringLiteral("The picture \"%1\" is not in the picture archive")
                        .arg(wanted.trimmed());
        return out;
    }

    const qint64 size = f.size();
    // The stored position is 1-based. A position of 0 gives -1 and is refused, as is any position
    // leaving fewer than 4 bytes for the length.
    const qint64 at = qint64(*position) - 1;
    if (at < 0 || at > size - 4 || !f.seek(at)) {
        out.error = QStringLiteral("Bad record number");
        return out;
    }
    BinaryReader lenReader(f.read(4));
    const auto length = lenReader.u32();
    // The length must fit in what follows the length word, so a truncated archive fails before the
    // target is opened.
    if (!length || qint64(*length) > size - at - 4) {
        out.error = QStringLiteral("Input past end of file");
        return out;
    }

    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        out.error = target.errorString();
        return out;
    }
    // The copy runs in whole blocks and a last partial block.
    qint64 left = *length;
    // An empty read means the data ended early. Writing is cancelled so the target keeps its old
    // content.
    while (left > 0) {
        const QByteArray block = f.read(std::min(kBlock, left));
        if (block.isEmpty() || target.write(block) != block.size()) {
            target.cancelWriting();
            out.error =
                block.isEmpty() ? QStringLiteral("Input past end of file") : target.errorString();
            return out;
        }
        left -= block.size();
    }
    // Only commit replaces the target file.
    if (!target.commit()) {
        out.error = target.errorString();
        return out;
    }
    out.status = ArchiveCopy::Status::Copied;
    return out;
}

// Every failure, a wrong product included, yields an empty list, which looks the same as an empty
// archive.
std::vector<QString> listPictureArchive(const QString& archivePath) {
    QFile f(archivePath);
    std::vector<QString> names;
    if (!f.open(QIODevice::ReadOnly))
        return names;
    QString error;
    bool wrongProduct = false;
    auto dir = readDirectory(f, &error, &wrongProduct);
    if (!dir || wrongProduct)
        return names;
    for (const auto& entry : dir->entries)
        names.push_back(entry.first.trimmed());
    return names;
}
