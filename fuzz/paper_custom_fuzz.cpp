// Feeds bytes to the custom paper file reader, as a temporary "U" file of an event, both
// through the selector's reader and as the current design.
#include "fuzz_support.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/paper/paper_store.h"

#include <cstddef>
#include <cstdint>
#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedUi ui;
    static FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(12, 0))};
    DataModule dm(ui, clock, AppFolder(fuzzScratchFolder()));
    writeFuzzFile(QStringLiteral("data/U") + dm.fileKey(), data, size);
    ui.clear();
    ReadCustomPaper(dm);
    dm.ensemble.source_name = QString::fromLatin1(kCustomSourceName);
    LoadCurrentDesign(dm);
    return 0;
}
