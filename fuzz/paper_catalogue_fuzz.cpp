// Feeds bytes to the paper catalogue readers: the index, every source's design list and
// every design record those lists point at, as the selector and the loader read them.
#include "paper/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto index = parseCatalogueIndex(bytes, &error);
    if (!index)
        return 0;
    PaperDesign design;
    parseDesignAt(bytes, index->header.default_position, ArtworkBlocks::ByCode, design, &error);
    for (const PaperSource& source : index->sources) {
        const auto designs = parseSourceDesigns(bytes, source, &error);
        if (!designs)
            continue;
        for (const SourceDesign& d : *designs) {
            PaperDesign loaded;
            parseDesignAt(bytes, d.position, ArtworkBlocks::ByCode, loaded, &error);
        }
    }
    return 0;
}
