/*
 * Reads and writes the event's seating plan as a side file through the shared EventSideFile
 * routines. seatingFile bundles the path, a size limit, a heading and the messages shown to the
 * user, and both SeatingPlan_Read and SeatingPlan_Write hand that bundle on. Reading passes the
 * file's text to parseSeatingFile and keeps the default empty plan unless parsing succeeds.
 */
#include "state/seating/seating_store.h"

#include "seating/seating_file.h"
#include "state/data_module.h"
#include "state/event_side_file.h"

namespace {
// Thousands of wishes take well under a megabyte.
constexpr qint64 kMaxSeatingFileBytes = 4 * 1024 * 1024;
} // namespace

QString seatingPlanPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("T"));
}

namespace {
EventSideFile seatingFile(const DataModule& dm) {
    return {seatingPlanPath(dm),
            kMaxSeatingFileBytes,
            QStringLiteral("SEATING PLAN"),
            QStringLiteral("The seating plan of this event could not be read"),
            QStringLiteral("A new, empty plan is started; the table numbers in the "
                           "guest list are left as they are."),
            QStringLiteral("The seating plan could not be saved to")};
}
} // namespace

SeatingPlan SeatingPlan_Read(DataModule& dm) {
    SeatingPlan plan;
    // The callback returns the parser's error text for EventSideFile_Read to report, or nullopt
    // once the parsed plan has been taken.
    EventSideFile_Read(dm, seatingFile(dm), [&](const QString& text) -> std::optional<QString> {
        SeatingFileContent content = parseSeatingFile(text);
        if (!content.ok)
            return content.error;
        plan = std::move(content.plan);
        return std::nullopt;
    });
    return plan;
}

bool SeatingPlan_Write(DataModule& dm, const SeatingPlan& plan) {
    return EventSideFile_Write(dm, seatingFile(dm), formatSeatingFile(plan));
}
