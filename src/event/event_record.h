#pragma once

#include <array>
#include <QString>

inline constexpr int kEventFieldCount = 60;

// The current event's 60 text fields, in the order of the event data file's lines.
// Most are named by the three-letter code of their tag.
namespace EventField {
enum Index : int {
    EventName,
    BGN,
    BMN,
    BSN,
    BPN,
    GGN,
    GMN,
    GSN,
    GPN,
    HST,
    HNR,
    ORG,
    TEL,
    CNM,
    NCN,
    BYR,
    DYR,
    DDT,
    BDT,
    BWT,
    ADT,
    BTM,
    STM,
    ETM,
    EventDate,
    WDT,
    WDY,
    WDN,
    WMN,
    WYR,
    Uyr,
    EventTime,
    WTM,
    WTP,
    ReceptionTime,
    RTM,
    RTP,
    RespondDate,
    RDT,
    RDY,
    WL0,
    WL1,
    WL2,
    WL3,
    WL4,
    RL0,
    RL1,
    RL2,
    RL3,
    RL4,
    IR0,
    IR1,
    IR2,
    IR3,
    IR4,
    AH0,
    AH1,
    AH2,
    AH3,
    AH4,
};
} // namespace EventField

struct EventRecord {
    std::array<QString, kEventFieldCount> fields;

    QString& operator[](EventField::Index i) { return fields[i]; }
    const QString& operator[](EventField::Index i) const { return fields[i]; }

    // The field whose tag code or name this is ("BGN", "WL3", "EventDate"); -1 when none.
    static int indexOf(const QString& code);
    static QString nameOf(int index);

    bool operator==(const EventRecord&) const = default;
};
