/*
 * Turns counts and name lists into the English used in seating explanations. Past max names, max −
 * 1 are shown and the rest counted: six names with max 4 give three names and "3 others".
 */
#include "seating/seating_words.h"

QString joinNames(const QStringList& names, int max) {
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return names.front();
    if (names.size() > max) {
        const QStringList shown = names.mid(0, max - 1);
        return shown.join(QStringLiteral(", ")) +
               QStringLiteral(" and %1 others").arg(names.size() - shown.size());
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           names.back();
}

QString peopleText(int n) {
    return n == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 people").arg(n);
}
