// The three wording library readers on arbitrary bytes: every type code and item must
// end in one of the outcomes (read, bad product, type missing, damaged) without reading
// outside the bytes, hanging or reserving room for counts the file cannot hold.
#include "wording/wording_library.h"

#include <cstdlib>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* code : {"01", "04", "12"}) {
        for (int item = 0; item <= 10; ++item) {
            const LibraryRead r = parseLibrary(LibraryKind::Wordings, bytes, code, item);
            // Every entry costs at least four bytes of the file.
            if (qint64(r.entries.size()) * 4 > qint64(size))
                std::abort();
        }
        parseLibrary(LibraryKind::AddIns, bytes, code);
        parseLibrary(LibraryKind::Footnotes, bytes, code);
    }
    return 0;
}
