// The metafile player on arbitrary bytes: a file is either refused with an error or
// checked and drawn, never a crash, a hang or unbounded memory. SVG seeds reach the SVG
// converter through the picture buffer, which tells the formats apart by content.
#include "platform/recording_canvas.h"
#include "typeset/picture.h"
#include "typeset/wmf_player.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto pic = WmfPicture::parse(bytes)) {
        RecordingCanvas canvas;
        pic->play(canvas, QRectF(0, 0, 7200, 5040));
        pic->play(canvas, QRectF(100, 100, 1440, 2016), 270);
    }
    // The same bytes through the picture buffer, which also tells formats apart.
    Picture picture;
    if (picture.loadBytes(bytes, QStringLiteral("fuzz.wmf")) &&
        picture.kind() == Picture::Kind::Metafile) {
        picture.rotate(-90);
        RecordingCanvas canvas;
        picture.draw(canvas, QRect(0, 0, 2880, 2880));
    }
    return 0;
}
