/*
 * Replaces the bracketed three-character tags in wording and footnote lines with values from the
 * event record, the guest list, the individual-names list and the reply codes, and lists the tags
 * the wording screen offers. Tag_Value maps one code to its value and reports an unknown code as a
 * diagnostic. substituteLine walks a line, splicing in each value and scanning again any value
 * that itself holds tags, within fixed limits on line length and on rescans. Wording_Substitute
 * and Footnote_Substitute run it over each line and drop a line that ends up empty when its last
 * tag was a line tag.
 */
#include "wording/tags.h"

#include "event/event_record.h"
#include "event/event_type.h"
#include "guests/guest_list.h"

#include <QDate>

namespace {
// Membership here decides isNameFieldCode and, together with kRecordCodes, which codes Tag_Value
// reads straight from the event record's fields.
const char* const kNameFieldCodes[] = {"BGN", "BMN", "BSN", "BPN", "GGN", "GMN", "GSN", "GPN",
                                       "HST", "HNR", "ORG", "TEL", "CNM", "NCN", "BYR", "DYR",
                                       "DDT", "BDT", "BWT", "ADT", "BTM", "STM", "ETM"};

// Codes read straight from the event record besides the name fields.
const char* const kRecordCodes[] = {"WDT", "WDY", "WDN", "WMN", "WYR", "Uyr", "WTM", "WTP",
                                    "RTM", "RTP", "RDT", "RDY", "WL0", "WL1", "WL2", "WL3",
                                    "WL4", "RL0", "RL1", "RL2", "RL3", "RL4", "IR0", "IR1",
                                    "IR2", "IR3", "IR4", "AH0", "AH1", "AH2", "AH3", "AH4"};

// A plain comparison against each entry of a short, fixed table.
bool inList(const QString& code, const char* const* list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (code == QLatin1String(list[i]))
            return true;
    return false;
}

// Day and year of the stored event date ("m/d/yyyy", padded); empty when unreadable.
QString eventDatePart(const EventRecord& e, int part) {
    // The date needs exactly three parts split on "/", so part 1 is the day and part 2 the year. A
    // missing date, an extra slash, a non-number or a negative gives an empty value. The year is
    // padded to four digits: a stored day of 7 gives "7", and a year of 99 gives "0099".
    const QStringList parts = e[EventField::EventDate].trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool ok = false;
    const int value = parts[part].trimmed().toInt(&ok);
    if (!ok || value < 0)
        return {};
    return part == 2 ? QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'))
                     : QString::number(value);
}

// These are returned only for guest 1 and only when the real value is empty, so guest 1 previews
// and footnotes show which list a tag draws from.
const QString kGuestNamePlaceholder = QStringLiteral("Guest Name (List)");
const QString kTablePlaceholder = QStringLiteral("Table # (List)");
const QString kIndividualPlaceholder = QStringLiteral("Individual Name (List)");
const QString kReplyCodePlaceholder = QStringLiteral("Reply Code (List)");

// The tag that starts at p: its code is the (up to) three characters after the "[",
// whether or not a "]" follows.
QString codeAt(const QString& text, qsizetype p) {
    // Near the end of the line mid returns fewer than three characters, so a short code such as
    // "AB" is still looked up and ends up unknown.
    return text.mid(p + 1, 3);
}

// Wording and footnote substitution share the scan; they differ in what an empty
// value takes with it.
QString substituteLine(QString text, int guestNumber, const TagSources& sources,
                       Diagnostics& diagnostics, bool takeNeighbour, QString& lastCode) {
    // Values still being scanned, innermost last: the code that inserted each and where
    // its value ends. A tag met inside the value of the same code is inserted as it is,
    // and so is every value once the line has used up its budget of rescanned values.
    struct Open {
        QString code;
        qsizetype end;
    };
    QVector<Open> open;
    // The limit applies to the input too, so every later room calculation starts from at most
    // kMaxSubstitutedLineLength characters.
    if (text.size() > kMaxSubstitutedLineLength)
        text.truncate(kMaxSubstitutedLineLength);
    int rescanned = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf(QLatin1Char('['), from);
        if (p < 0)
            break;
        // Values ending at or before this bracket have been scanned through. Popping them lets
        // their code be rescanned in a later, separate value.
        while (!open.isEmpty() && open.last().end <= p)
            open.removeLast();
        const QString code = codeAt(text, p);
        // This is updated for every tag scanned, so after the loop it holds the line's last code,
        // which dropsLine tests.
        lastCode = code;
        QString value = Tag_Value(code, guestNumber, sources, diagnostics);
        // The removed span is five characters from the "[", fewer at the line's end, whether or
        // not they form a well-formed tag, so an unknown code loses its text too.
        const qsizetype tagEnd = std::min<qsizetype>(p + kTagLength, text.size());
        qsizetype removedFrom = p;
        qsizetype removedTo = tagEnd;
        // In wording, an empty value also takes one neighbouring character: the one before the
        // tag, or the one after when the tag opens the line. For "Mr [BMN] Smith" with BMN empty,
        // p is 3, characters 2 to 8 go, and "Mr Smith" remains.
        if (value.isEmpty() && takeNeighbour) {
            if (p > 0)
                removedFrom = p - 1;
            else
                removedTo = std::min<qsizetype>(tagEnd + 1, text.size());
        }
        // Room is the limit minus the line's length once the span is gone. A longer value is cut,
        // possibly to nothing, so the line never passes the limit.
        const qsizetype room =
            kMaxSubstitutedLineLength - (text.size() - (removedTo - removedFrom));
        if (value.size() > room)
            value.truncate(std::max<qsizetype>(0, room));
        text = text.left(removedFrom) + value + text.mid(removedTo);
        const qsizetype delta = value.size() - (removedTo - removedFrom);
        // Open values around the splice move by delta. The max keeps an end that fell inside the
        // removed span from pointing before the splice.
        for (Open& o : open)
            o.end = std::max(removedFrom, o.end + delta);

        // A value holding "[" is rescanned unless a value of the same code is still open around it
        // or the line's rescan budget is spent. This stops self-referencing and mutually
        // referencing fields from looping.
        bool rescan = value.contains(QLatin1Char('['));
        if (rescan) {
            for (const Open& o : open)
                if (o.code == code)
                    rescan = false;
            if (rescanned >= kMaxRescannedValuesPerLine)
                rescan = false;
        }
        if (rescan) {
            ++rescanned;
            open.push_back({code, removedFrom + value.size()});
            // Scanning resumes at the start of the inserted value so its tags are substituted.
            // Otherwise it resumes after the value, and any "[" inside stays as text.
            from = removedFrom;
        } else {
            from = removedFrom + value.size();
        }
    }
    return text;
}

// A line is dropped only when substitution left it empty and the last tag scanned was a line tag.
bool dropsLine(const QString& text, const QString& lastCode) {
    return text.isEmpty() && isLineTagCode(lastCode);
}
} // namespace

// Only the third character is checked: "WL3" and "IR0" are line tags, "BGN" is not, and a code
// shorter than three characters never is.
bool isLineTagCode(const QString& code) {
    if (code.size() < 3)
        return false;
    const QChar c = code[2];
    return c >= QLatin1Char('0') && c <= QLatin1Char('4');
}

bool isNameFieldCode(const QString& code) {
    return inList(code, kNameFieldCodes, std::size(kNameFieldCodes));
}

bool isPersonalisingCode(const QString& code) {
    return code == QLatin1String("GRN") || code == QLatin1String("GTN") ||
           code == QLatin1String("GIN");
}

bool isKnownTagCode(const QString& code) {
    return isNameFieldCode(code) || inList(code, kRecordCodes, std::size(kRecordCodes)) ||
           code == QLatin1String("wdn") || code == QLatin1String("wyr") ||
           isPersonalisingCode(code) || code == QLatin1String("RCD");
}

// Name fields come first, in the event type's order, and only those the type uses that are known
// name-field codes. The fixed record tags follow, worded with the type's name, and the guest tags
// come last, with GTN and GIN offered only for place cards.
QVector<TagListEntry> Tag_List(const EventType& type, int item) {
    QVector<TagListEntry> out;
    for (const NameField& f : type.nameFields)
        if (f.used() && isNameFieldCode(f.code))
            out.push_back({f.code, f.label});
    const QString& t = type.name;
    const auto add = [&out](const char* code, const QString& description) {
        out.push_back({QString::fromLatin1(code), description});
    };
    add("WDT", t + QStringLiteral(" Date"));
    add("WDY", t + QStringLiteral(" Script Day"));
    add("WDN", t + QStringLiteral(" Script Day Number"));
    add("WMN", t + QStringLiteral(" Script Month"));
    add("WYR", t + QStringLiteral(" Script Year"));
    add("WTM", t + QStringLiteral(" Script Time"));
    add("WTP", t + QStringLiteral(" Script am/pm"));
    add("RTM", QStringLiteral("Reception Time"));
    add("RTP", QStringLiteral("Reception Script am/pm"));
    add("RDT", QStringLiteral("Reception Date"));
    add("RDY", QStringLiteral("Reception Day"));
    add("WL0", t + QStringLiteral(" Location"));
    add("WL1", t + QStringLiteral(" Street"));
    add("WL2", t + QStringLiteral(" Street"));
    add("WL3", t + QStringLiteral(" City, State"));
    add("RL0", QStringLiteral("Reception Location"));
    add("RL1", QStringLiteral("Reception Street"));
    add("RL2", QStringLiteral("Reception Street"));
    add("RL3", QStringLiteral("Reception City, State"));
    add("IR0", QStringLiteral("Return Addressee"));
    add("IR1", QStringLiteral("Return Address Street"));
    add("IR2", QStringLiteral("Return Address Street"));
    add("IR3", QStringLiteral("Return Address City, State"));
    add("AH0", QStringLiteral("At Home Addressee"));
    add("AH1", QStringLiteral("At Home Address Street"));
    add("AH2", QStringLiteral("At Home Address Street"));
    add("AH3", QStringLiteral("At Home Address City, State"));
    add("GRN", QStringLiteral("GUEST NAME (LIST)"));
    add("RCD", QStringLiteral("GUEST REPLY CODE (LIST)"));
    if (item == kPlaceCardsItem) {
        add("GTN", QStringLiteral("GUEST TABLE (LIST)"));
        add("GIN", QStringLiteral("INDIVIDUAL NAME (LIST)"));
    }
    return out;
}

QString Tag_Value(const QString& code, int guestNumber, const TagSources& sources,
                  Diagnostics& diagnostics) {
    // A missing event record reads as an empty one, so every record tag then gives an empty value.
    static const EventRecord kEmpty;
    const EventRecord& e = sources.event ? *sources.event : kEmpty;
    if (isNameFieldCode(code) || inList(code, kRecordCodes, std::size(kRecordCodes)))
        return e.fields[std::size_t(EventRecord::indexOf(code))];
    if (code == QLatin1String("wdn"))
        return eventDatePart(e, 1);
    if (code == QLatin1String("wyr"))
        return eventDatePart(e, 2);
    // GRN and GTN share the lookup: with no guest list, or a guest number outside 1 to the guest
    // count, the value stays empty.
    if (code == QLatin1String("GRN") || code == QLatin1String("GTN")) {
        const bool name = code == QLatin1String("GRN");
        QString value;
        if (sources.guests && guestNumber >= 1 && guestNumber <= sources.guests->guest_count()) {
            const GuestRecord& g = sources.guests->guest(guestNumber);
            // The blank between the name parts would shift a centred name when the
            // name line is empty.
            value = name ? g.full_name.trimmed() : g.table_nr;
        }
        if (guestNumber == 1 && value.isEmpty())
            return name ? kGuestNamePlaceholder : kTablePlaceholder;
        return value;
    }
    // GIN picks its name by individualPosition, not by the guest number, and is empty when that
    // position is outside the list. Guest 1 with no names, or an empty first name, gets the
    // placeholder.
    if (code == QLatin1String("GIN")) {
        const QStringList& names = sources.individualNames;
        if (guestNumber == 1 && (names.isEmpty() || names.first().isEmpty()))
            return kIndividualPlaceholder;
        const int at = sources.individualPosition;
        return at >= 0 && at < names.size() ? names[at] : QString();
    }
    // Guest n's code is at index n - 1; a guest beyond the list gets an empty code.
    if (code == QLatin1String("RCD")) {
        const QString value = guestNumber >= 1 && guestNumber <= sources.replyCodes.size()
                                  ? sources.replyCodes[guestNumber - 1]
                                  : QString();
        if (guestNumber == 1 && value.isEmpty())
            return kReplyCodePlaceholder;
        return value;
    }
    // Any other code is unknown: it is reported with the code itself and substitutes as empty.
    diagnostics.add(Diagnostic{QStringLiteral("Unidentified Field > ") + code, {}, {}, 0, code});
    return {};
}

// The personalising tags and RCD differ per guest, so the screen shows their source instead. Every
// other tag shows its value for guest 1.
QString Tag_ShownValue(const QString& code, const TagSources& sources, Diagnostics& diagnostics) {
    if (code == QLatin1String("GRN") || code == QLatin1String("GTN"))
        return QStringLiteral("imported from Guest List");
    if (code == QLatin1String("GIN"))
        return QStringLiteral("imported from Individual Names List");
    if (code == QLatin1String("RCD"))
        return QStringLiteral("each guest's reply code");
    return Tag_Value(code, 1, sources, diagnostics);
}

// Empty values here also take a neighbouring character, and each kept line carries its bold and
// size settings unchanged.
WordingLines Wording_Substitute(const WordingLines& lines, int guestNumber,
                                const TagSources& sources, Diagnostics& diagnostics) {
    WordingLines out;
    QString lastCode;
    for (const WordingLine& line : lines) {
        const QString text =
            substituteLine(line.text, guestNumber, sources, diagnostics, true, lastCode);
        if (dropsLine(text, lastCode))
            continue;
        out.push_back(WordingLine{text, line.bold, line.size});
    }
    return out;
}

// Footnotes always use guest 1, and an empty value removes only its own tag.
QStringList Footnote_Substitute(const QStringList& lines, const TagSources& sources,
                                Diagnostics& diagnostics) {
    QStringList out;
    QString lastCode;
    for (const QString& line : lines) {
        const QString text = substituteLine(line, 1, sources, diagnostics, false, lastCode);
        if (!dropsLine(text, lastCode))
            out.push_back(text);
    }
    return out;
}
