/*
 * Builds the cover's lines from a program's choices: the chosen title's three lines always, then
 * the names, date lines and location lines when they are switched on. Each group is a short list
 * of tag lines run through wording substitution against the event's sources, so the event's values
 * replace the tags, and any substitution problems go to the diagnostics passed in.
 */
#include "program/program_cover.h"

#include "event/date_words.h"
#include "event/event_record.h"

namespace {
QStringList substituted(const QStringList& lines, const TagSources& sources,
                        Diagnostics& diagnostics) {
    // Wraps the lines as plain wording, substitutes them and returns each resulting line's text.
    return wordingTexts(Wording_Substitute(plainWordingLines(lines), 1, sources, diagnostics));
}

QString informalTime(const QString& stored) {
    const ClockTime t = parseStoredTime(stored);
    // Example: hour 7, minutes 5, PM gives "7:05 PM"; only the minutes are zero-padded.
    return QStringLiteral("%1:%2 %3")
        .arg(t.hour)
        .arg(t.minutes, 2, 10, QLatin1Char('0'))
        .arg(t.half == Half::PM ? QStringLiteral("PM") : QStringLiteral("AM"));
}
} // namespace

CoverText composeCover(const Program& p, const TagSources& sources, Diagnostics& diagnostics) {
    CoverText out;
    // An out-of-range index falls back to the first or last title instead of reading past the
    // list.
    const int title = std::clamp(p.coverTitle, 0, kCoverTitleCount - 1);
    for (const char* line : coverTitles()[std::size_t(title)].lines)
        out.title << QString::fromLatin1(line);
    if (p.withNames) {
        static const QStringList forms[kNameFormCount] = {
            {QStringLiteral("[BGN]"), QStringLiteral("and"), QStringLiteral("[GGN]")},
            {QStringLiteral("[BGN] [BMN]"), QStringLiteral("and"), QStringLiteral("[GGN] [GMN]")},
            {QStringLiteral("[BGN] [BMN] [BSN]"), QStringLiteral("and"),
             QStringLiteral("[GGN] [GMN] [GSN]")}};
        // A missing middle name leaves no double blank.
        for (const QString& line : substituted(forms[std::clamp(p.nameForm, 0, kNameFormCount - 1)],
                                               sources, diagnostics))
            out.names << line.simplified();
    }
    // Until the event has a date, the date lines would be bare words around empty tags.
    const bool dated = sources.event && !(*sources.event)[EventField::WDT].trimmed().isEmpty();
    // With dates chosen but no event or an empty WDT field, no date lines are added.
    if (p.withDate && dated) {
        // Form 0 gives three lines (day and date, year, time); any other form gives two, the date
        // tag and the informal time.
        if (p.dateForm == 0) {
            out.dates = substituted({QStringLiteral("[WDY], the [WDN] of [WMN]"),
                                     QStringLiteral("[WYR]"), QStringLiteral("[WTM][WTP]")},
                                    sources, diagnostics);
        } else {
            const QString time =
                sources.event ? informalTime((*sources.event)[EventField::EventTime]) : QString();
            out.dates = substituted({QStringLiteral("[WDT]"), time}, sources, diagnostics);
        }
    }
    if (p.withLocation) {
        const QStringList tags{QStringLiteral("[WL0]"), QStringLiteral("[WL1]"),
                               QStringLiteral("[WL2]"), QStringLiteral("[WL3]")};
        // A line is dropped when blank or when its trimmed text equals any of the four tags, so an
        // event with two location lines yields two.
        for (const QString& line : substituted(tags, sources, diagnostics)) {
            // A line that still reads as its own tag had no value.
            if (!line.trimmed().isEmpty() && !tags.contains(line.trimmed()))
                out.locations << line;
        }
    }
    return out;
}
