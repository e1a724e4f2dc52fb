/*
 * Formats dates and times with zero-padded or bare month and day, and reads slashed dates back.
 */
#include "platform/date_text.h"

#include <QStringList>

QString dateSlashed(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}
QString dateDashed(const QDate& d) {
    return d.toString(QStringLiteral("MM-dd-yyyy"));
}
QString dateShortSlashed(const QDate& d) {
    return d.toString(QStringLiteral("M/d/yyyy"));
}
QString timeHourMinute(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm"));
}

std::optional<QDate> parseDateSlashed(const QString& text) {
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    bool okM = false, okD = false, okY = false;
    const int m = parts[0].toInt(&okM);
    const int d = parts[1].toInt(&okD);
    const int y = parts[2].toInt(&okY);
    // The year must be four characters, so "1/5/24" fails; month and day may have one or two
    // digits.
    if (!okM || !okD || !okY || parts[2].size() != 4)
        return std::nullopt;
    const QDate date(y, m, d);
    // QDate rejects days that do not exist, so "2/29/2023" gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}
