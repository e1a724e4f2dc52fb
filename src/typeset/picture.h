#pragma once

#include "typeset/wmf_player.h"

#include <optional>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class Canvas;

// One picture buffer: a metafile, a bitmap (BMP, JPEG, PNG) or an SVG drawing, loaded
// from a file, turned in quarter turns and drawn into a box on any canvas. Vector
// pictures stay vectors all the way to the printer.
class Picture {
public:
    enum class Kind { None, Metafile, Raster };

    // Replaces the buffer with the file's picture. The format is told by the file's
    // first bytes (its name only decides between formats that cannot be told apart).
    bool load(const QString& path, QString* error = nullptr);
    bool loadBytes(const QByteArray& bytes, const QString& name, QString* error = nullptr);
    void clear();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::None; }

    // Turns the picture counter-clockwise by a multiple of 90 degrees (-90 is a
    // quarter turn clockwise); other angles are refused.
    bool rotate(int degrees);
    int rotation() const { return rotation_; }

    // Width and height in pixels (a metafile's logical units), after turning.
    QSize pixelSize() const;
    // The picture's own size in twips, after turning.
    QSizeF naturalTwips() const;

    // Draws the whole picture stretched into the box (twips).
    void draw(Canvas& canvas, const QRect& box) const;

    // The picture as a bitmap, turned; vector pictures are drawn at the given
    // resolution onto white.
    QImage toImage(int dpi = 200) const;
    // Saves the picture as a bitmap file (the format follows the file's extension).
    bool saveImage(const QString& path, QString* error = nullptr) const;

private:
    Kind kind_ = Kind::None;
    std::optional<WmfPicture> wmf_;
    QImage image_; // turned already
    int rotation_ = 0;
};
