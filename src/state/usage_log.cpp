/*
 * Records visits to screens. UsageLog_Begin stamps the label with the clock's date and time.
 * UsageLog_End appends one line with the date, label, opening time and closing time to the event's
 * log file, creating the datalogs folder first if needed.
 */
#include "state/usage_log.h"

#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/text_files.h"
#include "state/data_module.h"

#include <QDir>

UsageLogVisit UsageLog_Begin(const DataModule& dm, const QString& label) {
    const QDateTime now = dm.clock.now();
    return UsageLogVisit{label, now.date(), now.time(), true};
}

QString usageLogPath(const DataModule& dm) {
    return QDir(dm.folder.datalogs()).filePath(QStringLiteral("LOG") + dm.eventSuffix());
}

void UsageLog_End(const DataModule& dm, UsageLogVisit& visit) {
    if (!visit.active)
        return;
    // The flag is cleared before either early return, so a second End on the same visit writes
    // nothing, even under the suffix ".000".
    visit.active = false;
    if (dm.eventSuffix() == QLatin1String(".000"))
        return;
    ItemWriter w;
    w.text(dateDashed(visit.date))
        .text(visit.label)
        .text(timeHourMinute(visit.opened))
        .text(timeHourMinute(dm.clock.time()))
        .endLine();
    QDir().mkpath(dm.folder.datalogs());
    appendTextFile(usageLogPath(dm), w.result());
}
