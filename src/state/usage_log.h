#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class DataModule;

// One visit of a screen: begun when the screen becomes active, appended to the
// event's usage log when it closes.
struct UsageLogVisit {
    QString label;
    QDate date;
    QTime opened;
    bool active = false;
};

UsageLogVisit UsageLog_Begin(const DataModule& dm, const QString& label);
// Appends the visit's line (nothing for the event suffix ".000"); a failed append is
// dropped so that it never disturbs the closing screen. The visit is ended once.
void UsageLog_End(const DataModule& dm, UsageLogVisit& visit);

// The log file of an event suffix: datalogs/LOG.003.
QString usageLogPath(const DataModule& dm);
