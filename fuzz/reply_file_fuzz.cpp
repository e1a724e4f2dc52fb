// The event's reply file on arbitrary bytes: read as the program reads it (a damaged file
// is kept aside and a new book started), and what reads must write back and read the same.
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "replies/reply_file.h"
#include "state/data_module.h"
#include "state/replies/reply_store.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScriptedUi ui;
    static FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(19, 30))};
    DataModule dm(ui, clock, AppFolder(fuzzScratchFolder()));
    writeFuzzEventFile(dm, QStringLiteral("Y"), data, size);
    const ReplyBook book = ReplyBook_Read(dm);
    const ReplyFileContent again = parseReplyFile(formatReplyFile(book));
    if (!again.ok || !(again.book == book))
        std::abort(); // what was read must survive its own save
    ui.messages.clear();
    return 0;
}
