/*
 * Maps between event field indices and their codes through one table whose order matches the
 * EventField enum, so kNames[EventField::BGN] is "BGN".
 */
#include "event/event_record.h"

namespace {
// Entries must stay in the enum's order; a shift would misname every later field and make indexOf
// return the wrong slot.
const char* const kNames[kEventFieldCount] = {
    "EventName", "BGN", "BMN",           "BSN", "BPN", "GGN",         "GMN", "GSN",
    "GPN",       "HST", "HNR",           "ORG", "TEL", "CNM",         "NCN", "BYR",
    "DYR",       "DDT", "BDT",           "BWT", "ADT", "BTM",         "STM", "ETM",
    "EventDate", "WDT", "WDY",           "WDN", "WMN", "WYR",         "Uyr", "EventTime",
    "WTM",       "WTP", "ReceptionTime", "RTM", "RTP", "RespondDate", "RDT", "RDY",
    "WL0",       "WL1", "WL2",           "WL3", "WL4", "RL0",         "RL1", "RL2",
    "RL3",       "RL4", "IR0",           "IR1", "IR2", "IR3",         "IR4", "AH0",
    "AH1",       "AH2", "AH3",           "AH4"};
} // namespace

int EventRecord::indexOf(const QString& code) {
    // A linear, case-sensitive search, so "bgn" gives -1.
    for (int i = 0; i < kEventFieldCount; ++i)
        if (code == QLatin1String(kNames[i]))
            return i;
    return -1;
}

QString EventRecord::nameOf(int index) {
    // Indices outside 0 to 59 give an empty string.
    return index >= 0 && index < kEventFieldCount ? QString::fromLatin1(kNames[index]) : QString();
}
