/*
 * Converts between plain text lists and WordingLine lists, and maps an item index to its display
 * name. The two converters undo each other on text alone, since only the print settings are lost
 * going back.
 */
#include "wording/wording_line.h"

// Each text becomes a line with the struct's default settings, "N" and "1.0", so a library wording
// starts unbolded at normal size.
WordingLines plainWordingLines(const QStringList& texts) {
    WordingLines out;
    out.reserve(texts.size());
    for (const QString& t : texts)
        out.push_back(WordingLine{t});
    return out;
}

// Drops each line's bold and size settings and keeps only the text, in the same order.
QStringList wordingTexts(const WordingLines& lines) {
    QStringList out;
    out.reserve(lines.size());
    for (const WordingLine& l : lines)
        out.push_back(l.text);
    return out;
}

// Covers indexes 0 to 10. Items 4 and 9 depend on weddingPapers, and any other index gives an
// empty string.
QString itemSingularName(int item, bool weddingPapers) {
    switch (item) {
    case 0:
        return QStringLiteral("Invitation");
    case 1:
        return QStringLiteral("Announcement");
    case 2:
        return QStringLiteral("Respond Card");
    case 3:
        return QStringLiteral("Reception Card");
    case 4:
        return weddingPapers ? QStringLiteral("Pew Card") : QStringLiteral("Name Card");
    case 5:
        return QStringLiteral("Direction Card");
    case 6:
        return QStringLiteral("Place Card");
    case 7:
        return QStringLiteral("Thank You Note");
    case 8:
        return QStringLiteral("Informal Note");
    case 9:
        return weddingPapers ? QStringLiteral("At Home Card") : QStringLiteral("Address Card");
    case 10:
        return QStringLiteral("Event Program");
    default:
        return {};
    }
}

QString itemName(int item) {
    // The table holds kWordingItemCount (10) names, one for each item that has wordings.
    static const char* const names[kWordingItemCount] = {
        "Invitation",     "Announcement", "Respond Card", "Reception Card", "Pew/Name Card",
        "Direction Card", "Place Card",   "Thank You",    "Informal Note",  "At Home Card"};
    // Indexes outside 0 to 9 give an empty string instead of reading past the table, so item 10
    // has no name here although itemSingularName gives it one.
    if (item < 0 || item >= kWordingItemCount)
        return {};
    return QString::fromLatin1(names[item]);
}
