// The backup container and the list of a backup's files on arbitrary bytes: each reader
// must read them or report damage without crashing, and what it reads must be written
// back in a form that reads back the same.
#include "backup/backup_container.h"
#include "backup/backup_manifest.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (char kind : {'c', 'e', 'g', 'w', 'r', 'p'}) {
        const ContainerRead read = readContainer(bytes, kind);
        if (!read.ok)
            continue;
        for (const DataFile& f : read.files) {
            if (!isDataFileName(f.name, kind == 'p' ? 'p' : kind))
                std::abort();
            QString why;
            dataFileReads(f, &why);
        }
        Diagnostics diagnostics;
        const QByteArray once = writeContainer(read.files, diagnostics);
        if (!diagnostics.empty())
            std::abort(); // a file read from a container never holds its end mark
        const ContainerRead again = readContainer(once, kind);
        if (!again.ok || again.files != read.files)
            std::abort();
    }
    QString error;
    if (const auto list = parseManifest(bytes, &error)) {
        for (const ManifestEntry& e : *list)
            if (!isInsidePath(e.path))
                std::abort();
        const auto again = parseManifest(writeManifest(*list), &error);
        if (!again || *again != *list)
            std::abort();
    }
    return 0;
}
