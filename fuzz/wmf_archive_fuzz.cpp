// The picture archive reader and the extraction on arbitrary bytes: every count,
// position and length is checked, and a picture that comes out is played.
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/paper/image_store.h"
#include "typeset/picture.h"
#include "typeset/picture_archive.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedUi ui;
    static FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(19, 30))};
    DataModule dm(ui, clock, AppFolder(fuzzScratchFolder()));
    const QString archive = writeFuzzFile(QString::fromLatin1(kPictureArchiveName), data, size);

    for (const QString& name : listPictureArchive(archive))
        (void)name;
    for (const char* name : {"PYOWED01P.wmf", "WED01L.bmp", "A", "REM06P.jpg"}) {
        const int kind = name[0] == 'W' && name[6] == 'L' ? 2 : 1;
        if (ExtractArchivePicture(dm, QString::fromLatin1(name), kind, fuzzScratchFolder())) {
            Picture pic;
            if (pic.load(dm.folder.file(tempPictureName(kind)))) {
                RecordingCanvas canvas;
                pic.draw(canvas, QRect(0, 0, 1440, 2016));
            }
        }
    }
    ui.messages.clear();
    return 0;
}
