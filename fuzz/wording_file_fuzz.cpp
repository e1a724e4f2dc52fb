// The event's wording file reader on arbitrary bytes: it must read the file or rebuild
// it (keeping the damaged one) without crashing or hanging, and whatever it reads must
// be written back in a form that reads back the same.
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "wording/wording_file.h"

#include <cstdlib>
#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const WordingFileParse parse = parseWordingFile(decodeTextFile(bytes));
    if (parse.ok) {
        const QString once = serializeWordingFile(parse.data);
        const WordingFileParse again = parseWordingFile(once);
        if (!again.ok || serializeWordingFile(again.data) != once)
            std::abort();
    }
    parseOldWordingFile(decodeTextFile(bytes));

    // Start clean: kept damaged copies would pile up over millions of runs.
    const QString dataDir = QDir(fuzzScratchFolder()).filePath(QStringLiteral("data"));
    QDir(dataDir).removeRecursively();
    QDir().mkpath(dataDir);
    const QString path = writeFuzzFile(QStringLiteral("data/W01.000"), data, size);
    WordingFileData read;
    Diagnostics diagnostics;
    WordingFile_Load(path, diagnostics, read);
    return 0;
}
