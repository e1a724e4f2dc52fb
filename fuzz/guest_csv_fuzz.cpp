// The CSV reader and the import's rows on arbitrary bytes: every input ends in a table or
// a message, and a table's rows become guests or problems, without crashing or hanging.
#include "guests/guest_csv.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CsvTable table =
        readCsvTable(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!table.ok) {
        if (table.error.isEmpty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    const GuestImportPlan plan = planGuestImport(table, suggestGuestColumns(table.header), 999);
    // Whatever was accepted goes out and comes back the same.
    if (plan.canImport() && !plan.rows.empty()) {
        const std::vector<GuestRecord> guests = plan.guests();
        const CsvTable again = readCsvTable(formatGuestCsv(guests));
        const GuestImportPlan back = planGuestImport(again, suggestGuestColumns(again.header), -1);
        if (!again.ok || back.guests() != guests)
            __builtin_trap();
    }
    return 0;
}
