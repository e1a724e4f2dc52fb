// Feeds bytes to the paper catalogue readers: the index, every source's design list and
// every design record those lists point at, as the selector reads them; then the bytes
// as the installed catalogue, loading the design at its default position and at the
// first listed one, as start-up does.
#include "fuzz_support.h"
#include "paper/catalogue.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/paper/paper_store.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>
#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const auto index = parseCatalogueIndex(bytes, &error);
    qint32 firstListed = 0;
    if (index) {
        for (const PaperSource& source : index->sources) {
            const auto designs = parseSourceDesigns(bytes, source, &error);
            if (!designs)
                continue;
            for (const SourceDesign& d : *designs) {
                if (!firstListed)
                    firstListed = d.position;
                PaperDesign loaded;
                parseDesignAt(bytes, d.position, ArtworkBlocks::ByCode, loaded, &error);
            }
        }
    }

    static FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(12, 0))};
    ScriptedUi ui;
    DataModule dm(ui, clock, AppFolder(fuzzScratchFolder()));
    writeFuzzFile(QString::fromLatin1(kCatalogueFileName), data, size);
    if (!CheckProductFile(dm, false))
        return 0;
    for (qint32 position : {dm.catalogue.default_position, firstListed}) {
        dm.ensemble.source_name = QStringLiteral("Larkspur Paper Atelier");
        dm.ensemble.design_position = position;
        LoadCurrentDesign(dm);
    }
    return 0;
}
