/*
 * Chooses and fills the wording for each card of a personalised print. nextCardEntry walks the
 * list either in order, moving a 1-based position, or through the ten selection boxes of a single
 * sheet. isPersonalisedWording looks for one of four guest tags in the lines and footnotes.
 * personaliseCard fills the tags for one entry and typesets the result at the run's calibrated
 * size, and cardSubject names that entry for reports. Entries are 1-based; guests and names are
 * read at entry - 1.
 */
#include "print/personalise.h"

#include "guests/guest_list.h"

namespace {
bool holdsGuestTag(const QString& text) {
    // A plain, case-sensitive substring test for the four tags.
    return text.contains(QLatin1String("[GRN]")) || text.contains(QLatin1String("[GIN]")) ||
           text.contains(QLatin1String("[GTN]")) || text.contains(QLatin1String("[RCD]"));
}
} // namespace

CardEntry nextCardEntry(PrintList& list, int cardIndex) {
    if (list.mode == SmartPrintMode::OneSheet) {
        // A card index outside the ten boxes ends the sheet. A box with no selection, or one
        // beyond the list, gives an empty card and the run goes on. The position is left alone in
        // this mode.
        if (cardIndex < 0 || cardIndex >= kSmartPrintBoxes)
            return {};
        const int chosen = list.selection[std::size_t(cardIndex)];
        if (chosen < 1 || chosen > list.count())
            return {CardEntry::Kind::Empty, 0};
        return {CardEntry::Kind::Entry, chosen};
    }
    // The card index is ignored here. With three guests, calls return entries 1, 2 and 3, then
    // End.
    if (list.position < 1 || list.position > list.count())
        return {};
    return {CardEntry::Kind::Entry, list.position++};
}

bool isPersonalisedWording(const WordingLines& lines, const QStringList& leftFootnote,
                           const QStringList& rightFootnote) {
    for (const WordingLine& line : lines)
        if (holdsGuestTag(line.text))
            return true;
    for (const QStringList* notes : {&leftFootnote, &rightFootnote})
        for (const QString& line : *notes)
            if (holdsGuestTag(line))
                return true;
    return false;
}

TypesetLayout personaliseCard(const PersonalWording& wording, const PrintList& list, int entry,
                              double calibratedSize, TextMeasure& measure,
                              Diagnostics& diagnostics) {
    TagSources sources = wording.sources;
    sources.individualNames = list.names;
    sources.individualPosition = entry - 1;
    // Guest 0 is used when the entry lies outside the list.
    const int guest = entry >= 1 && entry <= list.count() ? list.guests[entry - 1] : 0;

    TypesetInput in = wording.input;
    const WordingLines filled = Wording_Substitute(wording.lines, guest, sources, diagnostics);
    in.lineText = wordingTexts(filled);
    // The slot count comes from the tagged lines before substitution.
    in.lineSlots = int(wording.lines.size());
    // Cleared first, so that scale and weight line up with the filled line texts.
    in.lineScale.clear();
    in.lineWeight.clear();
    for (const WordingLine& line : filled) {
        in.lineScale << line.size;
        in.lineWeight << line.bold;
    }
    in.leftFootnote = Footnote_Substitute(wording.leftFootnote, sources, diagnostics);
    in.rightFootnote = Footnote_Substitute(wording.rightFootnote, sources, diagnostics);
    return fitTypesetCalibrated(in, calibratedSize, measure);
}

QString cardSubject(const PersonalWording& wording, const PrintList& list, int entry) {
    if (entry < 1 || entry > list.count())
        return {};
    // value() returns an empty string when names is shorter than guests, so such entries fall back
    // to the guest's name.
    if (const QString individual = list.names.value(entry - 1).simplified(); !individual.isEmpty())
        return individual;
    const int guest = list.guests[entry - 1];
    const GuestList* guests = wording.sources.guests;
    const QString name = guests && guest >= 1 && guest <= guests->guest_count()
                             ? guests->guest(guest).full_name.simplified()
                             : QString();
    // For example, guest 12 without a name is reported as "Guest 12".
    return name.isEmpty() ? QStringLiteral("Guest %1").arg(guest) : name;
}
