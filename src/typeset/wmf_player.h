#pragma once

#include <optional>
#include <QByteArray>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

class Canvas;

// What the header of a metafile says about its picture.
struct WmfHeader {
    QRect bounds; // logical units
    int unitsPerInch = 1440;
    qint64 firstRecord = 0; // byte position of the first record
};

// A metafile checked from end to end: every record's size lies inside the file, the
// parameters of every record we play are complete, the object table stays bounded and
// the file ends with its end record. Only a checked file is ever drawn, so a broken
// file never leaves half a picture on paper.
class WmfPicture {
public:
    // Returns nothing and sets the error text when the bytes are not a playable file.
    static std::optional<WmfPicture> parse(const QByteArray& bytes, QString* error = nullptr);

    const WmfHeader& header() const { return header_; }
    // The picture's own size, from its bounding box and its units per inch.
    QSizeF naturalTwips() const;

    // Draws the picture scaled into the box (twips). rotation is 0, 90, 180 or 270
    // degrees counter-clockwise; a quarter turn fills the box with the turned picture.
    void play(Canvas& canvas, const QRectF& box, int rotation = 0) const;

private:
    QByteArray bytes_;
    WmfHeader header_;
};

// Plays the records onto the canvas (or only checks them when canvas is null).
// Returns an empty text on success, otherwise what stopped the playing.
QString playWmfRecords(const QByteArray& bytes, const WmfHeader& header, Canvas* canvas,
                       const QRectF& box, int rotation);

// Reads the placeable header (or, for a plain metafile, finds the window records).
std::optional<WmfHeader> readWmfHeader(const QByteArray& bytes, QString* error);
