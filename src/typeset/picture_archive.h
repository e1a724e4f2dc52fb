#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The picture archive "581204.pmf": product number, a directory of 16-character names
// (blank-padded) with 1-based data positions, and at each position a 32-bit length and
// the complete picture file.
inline constexpr const char* kPictureArchiveName = "581204.pmf";
inline constexpr int kArchiveNameWidth = 16;

enum class PictureKind { Metafile = 1, Bitmap = 2, Jpeg = 3 };

// "~temp.wmf", "~temp.bmp" or "~temp.jpg"; empty for an unknown kind.
QString tempPictureName(int kind);

// The directory name a picture is looked up by: the name up to its first dot, without
// a leading "PYO", padded with blanks to 16 characters.
QString archiveLookupName(const QString& pictureName);

struct ArchivePicture {
    QString name; // without extension, at most 16 characters
    QByteArray data;
};

// The archive file for the given pictures, in the given order.
QByteArray writePictureArchive(const std::vector<ArchivePicture>& pictures);

// The outcome of copying one picture out of an archive.
struct ArchiveCopy {
    enum class Status { Copied, WrongProduct, NotFound, Failed };
    Status status = Status::Failed;
    qint32 productRead = 0;
    QString error; // the failure's text
};

// Copies the picture stored under the name to the target file, replacing it. Every
// count, position and length is checked against the archive's size first.
ArchiveCopy copyArchivePicture(const QString& archivePath, const QString& pictureName,
                               const QString& targetPath);

// Lists the archive's names (padding removed); empty when it cannot be read.
std::vector<QString> listPictureArchive(const QString& archivePath);
