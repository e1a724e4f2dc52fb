// The guest list reader on arbitrary bytes: it must end in one of its outcomes (read,
// upgraded, restored, rebuilt) without crashing, hanging or growing without bound.
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedUi ui;
    static FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(19, 30))};
    DataModule dm(ui, clock, AppFolder(fuzzScratchFolder()));
    writeFuzzEventFile(dm, QStringLiteral("G"), data, size);
    GuestList_Read(dm);
    ui.messages.clear();
    return 0;
}
