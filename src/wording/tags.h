#pragma once

#include "platform/diagnostics.h"
#include "wording/wording_line.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct EventRecord;
struct EventType;
struct GuestList;

// A tag is "[" + a three-character code + "]". Codes whose third character is "0" to
// "4" are line tags: an address or location line that disappears when empty.
inline constexpr int kTagLength = 5;
bool isLineTagCode(const QString& code);

// The codes of the event record's name fields (BGN ... ETM); a wording may use one
// only when the event type has that name field.
bool isNameFieldCode(const QString& code);
// Every code that Tag_Value knows, name fields included.
bool isKnownTagCode(const QString& code);
// The personalising codes whose value depends on the guest: GRN, GTN, GIN. The guest's
// reply code, RCD, also depends on the guest but may print on any item.
bool isPersonalisingCode(const QString& code);

// One entry of the wording screen's tag list.
struct TagListEntry {
    QString code; // "BGN"; the tag is "[" + code + "]"
    QString description;
};

// The tags offered for an item of an event type, in the order the list shows them.
QVector<TagListEntry> Tag_List(const EventType& type, int item);

// What Tag_Value reads besides the event record.
struct TagSources {
    const EventRecord* event = nullptr;
    const GuestList* guests = nullptr;
    // The individual names of place-card printing and the current print position
    // (0-based) in that list; empty in the wording screen.
    QStringList individualNames;
    int individualPosition = 0;
    // Each guest's reply code, guest n's at n - 1; empty where codes were not given out.
    QStringList replyCodes;
};

// The value of one tag for guest n (from 1). An unknown code gives an empty value and
// the diagnostic "Unidentified Field > " + code.
QString Tag_Value(const QString& code, int guestNumber, const TagSources& sources,
                  Diagnostics& diagnostics);
// The value the wording screen shows for a tag list entry ("imported from Guest List"
// for the personalising tags).
QString Tag_ShownValue(const QString& code, const TagSources& sources, Diagnostics& diagnostics);

// Substitutes the tags of the wording's lines for guest n; empty location and address
// lines are dropped, and every kept line keeps its own settings.
WordingLines Wording_Substitute(const WordingLines& lines, int guestNumber,
                                const TagSources& sources, Diagnostics& diagnostics);
// The same for footnote lines: guest 1, and an empty value removes only its tag.
QStringList Footnote_Substitute(const QStringList& lines, const TagSources& sources,
                                Diagnostics& diagnostics);

// The number of tag replacements in one line that may insert a value which is scanned
// again; later values are inserted as they are. Keeps a field whose text holds tags
// (its own tag, or a chain that doubles at every step) from growing without end.
inline constexpr int kMaxRescannedValuesPerLine = 64;
// No card prints a line anywhere near this long; values that would grow a line past it
// (field values come from a file) are cut to the room that is left.
inline constexpr int kMaxSubstitutedLineLength = 4096;
