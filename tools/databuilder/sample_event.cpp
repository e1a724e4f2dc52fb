/*
 * Builds one fixed sample event record per event type, and one sample guest with two individual
 * names, for filling in wordings. sampleEvent sets the date and time fields from one date and two
 * clock times through the date-word helpers, and fixes the place and address lines. It then lays
 * the common name values over the record, followed by the type's own overrides, so a later value
 * replaces an earlier one. Codes that EventRecord::indexOf does not know are skipped without
 * error.
 */
#include "sample_event.h"

#include "event/date_words.h"

#include <map>
#include <utility>
#include <vector>

namespace {
// Looks the field up by its code; a negative index means the record has no such field, and the
// value is dropped silently, so a misspelt code in the tables below fails quietly rather than
// stopping the build.
void set(EventRecord& e, const char* code, const QString& value) {
    const int i = EventRecord::indexOf(QString::fromLatin1(code));
    if (i >= 0)
        e.fields[std::size_t(i)] = value;
}

using Values = std::vector<std::pair<const char*, const char*>>;

// The name fields every type starts from; a type overrides what means something else
// to it.
const Values kCommonNames = {
    {"BGN", "Eleanor"},
    {"BMN", "Catherine"},
    {"BSN", "Whitfield"},
    {"BPN", "Mr. and Mrs. Thomas Whitfield"},
    {"GGN", "Samuel"},
    {"GMN", "Alexander"},
    {"GSN", "Okafor"},
    {"GPN", "Dr. and Mrs. Peter Okafor"},
    {"HST", "Mr. and Mrs. Charles Bellamy"},
    {"TEL", "(555) 014-2270"},
    {"HNR", "Dorothy Ann Bellamy"},
    {"ORG", "The Harbourview Garden Society"},
    {"BYR", "seventieth"},
    {"STM", "a surprise party"},
    {"CNM", "Oliver Thomas Brandt"},
    {"NCN", "Oliver"},
    {"DYR", "2027"},
    {"DDT", "Bachelor of Science in Nursing"},
    {"BDT", "the twenty-second of May"},
    {"BTM", "half past six in the morning"},
    {"BWT", "seven pounds, four ounces, twenty inches"},
    {"ADT", "fiftieth"},
    {"ETM", "seven o'clock"},
};

// Keyed by event type code; a type missing from this map keeps only the common values. The same
// code can carry a different kind of value per type: BYR is an ordinal word in the common table, a
// year under "03" and "04", and a count under "08".
const std::map<QString, Values> kNamesByType = {
    {"02", {{"HNR", "Dorothy Bellamy"}}},
    {"03",
     {{"BGN", "Helen"},
      {"BSN", "Marsh"},
      {"GGN", "Arthur"},
      {"GSN", "Penrose"},
      {"BYR", "1977"},
      {"HST", "Mr. and Mrs. David Penrose"}}},
    {"04",
     {{"HNR", "Walter James Penhallow"},
      {"HST", "The Penhallow Family"},
      {"BYR", "1941"},
      {"ORG", "the Maple Falls Public Library"}}},
    {"05",
     {{"HNR", "Clara Louise Fenwick"},
      {"NCN", "Clara"},
      {"ORG", "Northfield State University"},
      {"BYR", "2027"},
      {"HST", "Mr. and Mrs. Robert Fenwick"}}},
    {"06",
     {{"BPN", "Anna and Lukas Brandt"},
      {"GPN", "Miriam Hale and David Osei"},
      {"ORG", "Saint Columba's Church"}}},
    {"07",
     {{"CNM", "Rebecca Leah Adler"},
      {"NCN", "Rebecca"},
      {"HNR", "Bat Mitzvah"},
      {"BPN", "Naomi and Daniel Adler"},
      {"ORG", "Congregation Beth Shalom"},
      {"DDT", "Parashat Shelach"}}},
    {"08",
     {{"HNR", "Harold Jenkins"},
      {"ORG", "Maple Falls Savings and Trust"},
      {"BYR", "thirty-five"},
      {"HST", "Mr. and Mrs. Robert Hale"},
      {"STM", "four o'clock"}}},
    {"09",
     {{"BGN", "Eleanor"},
      {"BSN", "Whitfield"},
      {"GGN", "Samuel"},
      {"GSN", "Okafor"},
      {"HST", "Mr. and Mrs. Thomas Whitfield"}}},
    {"10",
     {{"HNR", "Lucy Whitfield"},
      {"CNM", "bridal"},
      {"HST", "Emma Ruiz and Jane Cho"},
      {"ORG", "The Linen Cupboard and Hearth and Home"}}},
    {"11",
     {{"HNR", "Walter James Penhallow"},
      {"BYR", "1941"},
      {"DDT", "the twentieth of May"},
      {"HST", "The Penhallow Family"},
      {"ORG", "the Maple Falls Public Library"}}},
    {"12",
     {{"BSN", "Castellano"},
      {"HST", "Mr. and Mrs. Joseph Castellano"},
      {"BYR", "tenth"},
      {"STM", "noon"},
      {"ETM", "six o'clock"}}},
};
} // namespace

// Every type gets the same date, times and places; typeCode only selects which name overrides are
// applied.
EventRecord sampleEvent(const QString& typeCode) {
    EventRecord e;
    // A Saturday in September, the longest month name, with a long day word.
    const QDate date(2027, 9, 25);
    const ClockTime time{4, 30, Half::PM};
    const ClockTime reception{6, 30, Half::PM};
    // The respond date is 28 days before the event date, so RDT and RDY describe a day exactly
    // four weeks earlier, on the same weekday.
    const QDate respond = date.addDays(-28);
    // Stored and written forms all come from the same QDate, so they can never disagree in the
    // sample.
    e[EventField::EventDate] = storedDateText(date);
    e[EventField::WDT] = writtenDate(date);
    e[EventField::WDY] = dayName(date);
    e[EventField::WDN] = ordinalDayWord(date.day());
    e[EventField::WMN] = monthName(date);
    e[EventField::WYR] = yearInWords(date.year());
    // Uyr is derived from the WYR text just assigned, not recomputed, so WYR must be set first.
    e[EventField::Uyr] = capitalizedFirst(e[EventField::WYR]);
    e[EventField::EventTime] = storedTimeText(time);
    const TimeWords tw = timeInWords(time);
    e[EventField::WTM] = tw.words;
    e[EventField::WTP] = tw.partOfDay;
    e[EventField::ReceptionTime] = storedTimeText(reception);
    const TimeWords rw = timeInWords(reception);
    // The words and the part of day are joined with no separator, so any space between them comes
    // from what timeInWords returns.
    e[EventField::RTM] = QStringLiteral("at ") + rw.words + rw.partOfDay;
    e[EventField::RespondDate] = storedDateText(respond);
    e[EventField::RDT] = writtenDate(respond);
    e[EventField::RDY] = dayOfMonthWords(respond);

    e[EventField::WL0] = QStringLiteral("Saint Columba's Episcopal Church");
    e[EventField::WL1] = QString(); // most places have one street line: the other goes
    e[EventField::WL2] = QStringLiteral("212 Linden Avenue");
    e[EventField::WL3] = QStringLiteral("Westbrook Harbor, Massachusetts");
    e[EventField::RL0] = QStringLiteral("The Harbourview Country Club");
    e[EventField::RL1] = QStringLiteral("The Garden Room");
    e[EventField::RL2] = QStringLiteral("48 Old Mill Road");
    e[EventField::RL3] = QStringLiteral("Westbrook Harbor, Massachusetts");
    e[EventField::IR0] = QStringLiteral("Mr. and Mrs. Thomas Whitfield");
    e[EventField::IR1] = QString();
    e[EventField::IR2] = QStringLiteral("17 Birchwood Lane");
    e[EventField::IR3] = QStringLiteral("East Maple Falls, Vermont 05999");
    e[EventField::AH0] = QStringLiteral("Eleanor and Samuel Okafor");
    e[EventField::AH1] = QStringLiteral("Apartment 4B");
    e[EventField::AH2] = QStringLiteral("90 Harbour Street");
    e[EventField::AH3] = QStringLiteral("Port Ellery, Maine 04999");

    // Order matters: common values first, then the type's overrides; swapping the two loops would
    // let the common values overwrite the per-type ones.
    for (const auto& [code, value] : kCommonNames)
        set(e, code, QString::fromUtf8(value));
    const auto it = kNamesByType.find(typeCode);
    if (it != kNamesByType.end())
        for (const auto& [code, value] : it->second)
            set(e, code, QString::fromUtf8(value));
    return e;
}

// rebuildFullName runs after name_line and last_name are set, so whatever it derives from them
// reflects these values.
GuestList sampleGuests() {
    GuestList g;
    GuestRecord r;
    r.name_line = QStringLiteral("Mr. and Mrs. Henry");
    r.last_name = QStringLiteral("Castellano");
    r.table_nr = QStringLiteral("7");
    r.rebuildFullName();
    g.records.push_back(r);
    return g;
}

// A fixed pair, not derived from the record that sampleGuests returns.
QStringList sampleIndividualNames() {
    return {QStringLiteral("Henry Castellano"), QStringLiteral("Rosalind Castellano")};
}
