/*
 * Loads a picture from a file or from bytes, judging the format by content. A metafile header is
 * parsed as WMF, text holding an svg tag is converted to WMF first, and anything else goes to Qt's
 * image reader. A loaded picture is either a parsed metafile or a decoded bitmap, tracked by
 * kind_. clear resets both and the rotation, and every failed load ends with kind None. Turning
 * rotates a bitmap's pixels at once but only records the angle for a metafile, which the player
 * applies when drawing.
 */
#include "typeset/picture.h"

#include "platform/atomic_file.h"
#include "platform/canvas.h"
#include "platform/qt_canvas.h"
#include "platform/twips.h"
#include "typeset/wmf_format.h"
#include "typeset/wmf_from_svg.h"

#include <cmath>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <QTransform>

namespace {
// Larger than any picture a card could need; a bigger file is not a picture of ours.
constexpr qint64 kMaxPictureBytes = wmf::kMaxFileBytes;
// The longest side of a bitmap rendered from a vector picture. Loaded bitmaps are refused only
// above four times this, 24000 pixels.
constexpr int kMaxImageSide = 6000;

// A placeable metafile is recognised by its 32-bit key alone. A standard one needs a full header
// whose first word is 1 or 2 and whose second word is 9.
bool looksLikeWmf(const QByteArray& b) {
    if (b.size() >= 4 && qFromLittleEndian<quint32>(b.constData()) == wmf::kPlaceableKey)
        return true;
    if (b.size() < wmf::kMetaHeaderBytes)
        return false;
    const quint16 type = qFromLittleEndian<quint16>(b.constData());
    const quint16 words = qFromLittleEndian<quint16>(b.constData() + 2);
    return (type == 1 || type == 2) && words == 9;
}

// Only the first 4096 bytes are searched, and a file starting "BM" is left to the image reader
// even if it contains the tag.
bool looksLikeSvg(const QByteArray& b) {
    const QByteArray head = b.left(4096);
    return head.contains("<svg") && !head.startsWith("BM");
}
} // namespace

bool Picture::load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // If the file exists, the system's reason is reported; if it does not, "File not found" is
        // reported. In both cases the buffer is emptied.
        if (error)
            *error = QFileInfo::exists(path) ? f.errorString() : QStringLiteral("File not found");
        clear();
        return false;
    }
    // The size is checked before reading, so an oversized file is never read into memory.
    // loadBytes checks it again for callers that pass bytes directly.
    if (f.size() > kMaxPictureBytes) {
        if (error)
            *error = QStringLiteral("The picture file is too large");
        clear();
        return false;
    }
    return loadBytes(f.readAll(), QFileInfo(path).fileName(), error);
}

bool Picture::loadBytes(const QByteArray& bytes, const QString& name, QString* error) {
    // The buffer is emptied first, so any branch below that does not set kind_ leaves it empty.
    // why collects the reason for the error text.
    clear();
    QString why;
    if (bytes.isEmpty()) {
        why = QStringLiteral("The picture file is empty");
    } else if (bytes.size() > kMaxPictureBytes) {
        why = QStringLiteral("The picture file is too large");
    } else if (looksLikeWmf(bytes)) {
        wmf_ = WmfPicture::parse(bytes, &why);
        if (wmf_)
            kind_ = Kind::Metafile;
    } else if (looksLikeSvg(bytes)) {
        // An SVG stays a vector: it is converted to metafile bytes and parsed, so it draws like
        // any other metafile.
        if (auto conv = convertSvgToWmf(bytes, &why)) {
            wmf_ = WmfPicture::parse(conv->wmf, &why);
            if (wmf_)
                kind_ = Kind::Metafile;
        }
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The extension is only a hint. Because the format is decided from content, a mislabelled
        // file still decodes when Qt recognises its bytes.
        const QString suffix = QFileInfo(name).suffix().toLower();
        QImageReader reader(&buffer, suffix.isEmpty() ? QByteArray() : suffix.toLatin1());
        reader.setDecideFormatFromContent(true);
        // The size comes from the header before decoding, so an oversized bitmap is refused
        // without allocating its pixels. When the header gives no size, the read itself decides.
        const QSize size = reader.size();
        if (size.isValid() &&
            (size.width() > kMaxImageSide * 4 || size.height() > kMaxImageSide * 4))
            why = QStringLiteral("The picture is too large");
        else if (!reader.read(&image_))
            why = reader.errorString();
        else
            kind_ = Kind::Raster;
    }
    // A failure in any branch, including a metafile parse that returned nothing, ends here with
    // both buffers reset.
    if (kind_ == Kind::None) {
        if (error)
            *error = QStringLiteral("Invalid picture: %1").arg(why);
        image_ = QImage();
        wmf_.reset();
        return false;
    }
    return true;
}

void Picture::clear() {
    kind_ = Kind::None;
    wmf_.reset();
    image_ = QImage();
    rotation_ = 0;
}

bool Picture::rotate(int degrees) {
    if (degrees % 90 != 0)
        return false;
    // Negative angles are normalised: -90 gives (-90 + 360) % 360 = 270, so a clockwise quarter
    // turn is stored as three counter-clockwise ones.
    const int turn = ((degrees % 360) + 360) % 360;
    rotation_ = (rotation_ + turn) % 360;
    if (kind_ == Kind::Raster && turn != 0)
        image_ = image_.transformed(QTransform().rotate(-turn));
    return true;
}

QSize Picture::pixelSize() const {
    switch (kind_) {
    case Kind::Raster:
        return image_.size();
    case Kind::Metafile: {
        const QSize s = wmf_->header().bounds.size();
        // A metafile's bounds are unturned, so an odd quarter turn swaps width and height.
        return rotation_ % 180 == 0 ? s : s.transposed();
    }
    case Kind::None:
        break;
    }
    return {};
}

QSizeF Picture::naturalTwips() const {
    switch (kind_) {
    case Kind::Raster: {
        // A bitmap without a resolution is taken at the screen's 96 pixels per inch.
        const double dpmX = image_.dotsPerMeterX() > 0 ? image_.dotsPerMeterX() : 3780.0;
        const double dpmY = image_.dotsPerMeterY() > 0 ? image_.dotsPerMeterY() : 3780.0;
        const DeviceResolution bitmap(dpmX * 0.0254, dpmY * 0.0254);
        return QSizeF(image_.width() * kTwipsPerInch / bitmap.dpiX(),
                      image_.height() * kTwipsPerInch / bitmap.dpiY());
    }
    case Kind::Metafile: {
        const QSizeF s = wmf_->naturalTwips();
        return rotation_ % 180 == 0 ? s : s.transposed();
    }
    case Kind::None:
        break;
    }
    return {};
}

void Picture::draw(Canvas& canvas, const QRect& box) const {
    if (kind_ == Kind::Raster)
        canvas.drawImage(image_, box);
    else if (kind_ == Kind::Metafile)
        wmf_->play(canvas, QRectF(box), rotation_);
}

QImage Picture::toImage(int dpi) const {
    if (kind_ == Kind::Raster || kind_ == Kind::None)
        return image_;
    const QSizeF twips = naturalTwips();
    double scale = DeviceResolution(dpi, dpi).pixelsX(1.0); // pixels per twip
    const double longest = std::max(twips.width(), twips.height()) * scale;
    // The pixel size is capped at 6000 on the longest side. A metafile 14400 twips wide at 1000
    // dpi would need 10000 pixels, so the scale is multiplied by 0.6 to give 6000.
    if (longest > kMaxImageSide)
        scale *= kMaxImageSide / longest;
    const QSize px(std::max(1, int(std::lround(twips.width() * scale))),
                   std::max(1, int(std::lround(twips.height() * scale))));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    // Both axes get scale × twips-per-inch pixels per inch, so drawing into a box of the natural
    // twip size fills the whole bitmap.
    QtCanvas canvas(&painter, scale * kTwipsPerInch, scale * kTwipsPerInch);
    draw(canvas, QRect(0, 0, int(std::lround(twips.width())), int(std::lround(twips.height()))));
    // The painter must end before the image is returned.
    painter.end();
    return img;
}

bool Picture::saveImage(const QString& path, QString* error) const {
    if (kind_ == Kind::None) {
        if (error)
            *error = QStringLiteral("There is no picture to save");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A path with no extension is saved as BMP. An extension Qt cannot write makes the save fail,
    // with the format named in the error.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!toImage().save(&buffer, format.isEmpty() ? "bmp" : format.constData())) {
        if (error)
            *error = QStringLiteral("The picture cannot be saved as %1").arg(QString(format));
        return false;
    }
    // Encoding happens in memory first, so a failed encode never touches the file at the path.
    if (!writeFileAtomic(path, bytes)) {
        if (error)
            *error = QStringLiteral("%1 cannot be written").arg(path);
        return false;
    }
    return true;
}
