/*
 * Spells dates and clock times out in English words for printed invitations, and formats the
 * fixed-width date and time texts that the event data file stores. Fixed English tables are used
 * instead of locale lookups, so the output never follows the system language. Words are built from
 * small pieces: digitWord and twoDigitWords feed yearInWords and timeInWords, and monthName feeds
 * writtenDate and dayOfMonthWords. parseStoredTime reads back what storedTimeText writes. hourStep
 * and minuteStep move a ClockTime the way the arrow buttons do, wrapping the hour between 1 and
 * 12.
 */
#include "event/date_words.h"

namespace {
// Index 0 is empty so that a zero adds no word; twoDigitWords(0) and the bare "two thousand" year
// both rely on this.
const char* const kDigits[10] = {"",     "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight", "nine"};
// Covers 10 to 19, and also names the hours 10 to 12 in timeInWords.
const char* const kTeens[10] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Entries 0 and 1 are never read, because twoDigitWords handles every n below 20 before it reaches
// this table.
const char* const kTens[10] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
// Indexed by day minus one.
const char* const kOrdinals[31] = {
    "first",        "second",         "third",         "fourth",        "fifth",
    "sixth",        "seventh",        "eighth",        "ninth",         "tenth",
    "eleventh",     "twelfth",        "thirteenth",    "fourteenth",    "fifteenth",
    "sixteenth",    "seventeenth",    "eighteenth",    "nineteenth",    "twentieth",
    "twenty-first", "twenty-second",  "twenty-third",  "twenty-fourth", "twenty-fifth",
    "twenty-sixth", "twenty-seventh", "twenty-eighth", "twenty-ninth",  "thirtieth",
    "thirty-first"};
const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};
// Starts at Monday to match QDate::dayOfWeek, which numbers Monday 1 through Sunday 7.
const char* const kDays[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                              "Friday", "Saturday", "Sunday"};

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// 0 to 99 in words; "" for 0.
QString twoDigitWords(int n) {
    if (n < 10)
        return digitWord(n);
    if (n < 20)
        return latin(kTeens[n - 10]);
    if (n % 10 == 0)
        return latin(kTens[n / 10]);
    // Example 47: kTens[4] gives "forty" and digitWord(47) keeps the 7, giving "forty-seven".
    return latin(kTens[n / 10]) + u'-' + digitWord(n);
}

QString padded(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}
} // namespace

QString digitWord(int n) {
    // C++ % keeps the sign, so -13 becomes -3 here and the next step turns it into 3 ("three").
    n %= 10;
    if (n < 0)
        n = -n;
    return latin(kDigits[n]);
}

QString ordinalDayWord(int day) {
    // Days outside 1 to 31, including 0, give an empty string instead of indexing past the table.
    return day >= 1 && day <= 31 ? latin(kOrdinals[day - 1]) : QString();
}

QString ordinalDayWord(const QString& day) {
    bool ok = false;
    // Trimming lets " 7" parse, and toInt accepts leading zeros, so "07" gives 7 and then
    // "seventh".
    const int n = day.trimmed().toInt(&ok);
    return ok ? ordinalDayWord(n) : QString();
}

QString yearInWords(int year) {
    // Only the comparison with 2000 picks the century words.
    QString century;
    if (year < 2000)
        century = QStringLiteral("nineteen hundred and ");
    else if (year == 2000)
        century = QStringLiteral("two thousand");
    else
        century = QStringLiteral("two thousand and ");
    // Adding 100 before the second % keeps the result in 0 to 99 even for negative years. For 1999
    // this gives 99, "nineteen hundred and ninety-nine"; for 2000 it gives 0, which adds no words
    // and leaves "two thousand".
    const int lastTwo = ((year % 100) + 100) % 100;
    return century + twoDigitWords(lastTwo);
}

QString capitalizedFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    // Only the first UTF-16 unit is upper-cased; the rest is kept as given.
    return text.left(1).toUpper() + text.mid(1);
}

QString monthName(const QDate& d) {
    // month() is 1 to 12 for a valid date; an invalid date returns empty before the table is
    // touched.
    return d.isValid() ? latin(kMonths[d.month() - 1]) : QString();
}

QString dayName(const QDate& d) {
    return d.isValid() ? latin(kDays[d.dayOfWeek() - 1]) : QString();
}

QString writtenDate(const QDate& d) {
    if (!d.isValid())
        return {};
    // Example June 4, 2005: "June 4, 2005", with the day not zero-padded.
    return monthName(d) + u' ' + QString::number(d.day()) + QStringLiteral(", ") +
           QString::number(d.year());
}

QString dayOfMonthWords(const QDate& d) {
    if (!d.isValid())
        return {};
    // Example May 21: "the twenty-first of May".
    return QStringLiteral("the ") + ordinalDayWord(d.day()) + QStringLiteral(" of ") + monthName(d);
}

QString storedDateText(const QDate& d) {
    if (!d.isValid())
        return {};
    // Example June 4, 2005: "6/4/2005" padded with two blanks to 10 characters. Month and day are
    // not padded, but the year is zero-filled to four digits, so year 5 gives "0005".
    return padded(QString::number(d.month()) + u'/' + QString::number(d.day()) + u'/' +
                      QString::number(d.year()).rightJustified(4, u'0'),
                  10);
}

TimeWords timeInWords(const ClockTime& t) {
    // Stays empty for hours outside 1 to 12, which leaves phrases such as " o'clock" with no hour.
    QString hourWord;
    if (t.hour >= 1 && t.hour <= 9)
        hourWord = digitWord(t.hour);
    else if (t.hour >= 10 && t.hour <= 12)
        hourWord = latin(kTeens[t.hour - 10]);

    const int m = t.minutes;
    QString words;
    // Only 0, 1, 15 and 30 minutes get their own phrases, so 45 reads "forty-five minutes after".
    // Example 7:05 gives "five minutes after seven".
    if (m == 0)
        words = hourWord + QStringLiteral(" o'clock");
    else if (m == 1)
        words = QStringLiteral("one minute after ") + hourWord;
    else if (m == 15)
        words = QStringLiteral("quarter after ") + hourWord;
    else if (m == 30)
        words = QStringLiteral("half past ") + hourWord;
    else
        words = twoDigitWords(m) + QStringLiteral(" minutes after ") + hourWord;

    QString part;
    if (t.half == Half::AM)
        part = QStringLiteral(" in the morning");
    else if (t.hour == 12 || t.hour <= 5)
        part = QStringLiteral(" in the afternoon");
    else
        part = QStringLiteral(" in the evening");

    // Applied after both parts are built, so it overrides them: 12:00 AM reads "twelve o'clock
    // midnight" and 12:00 PM reads "twelve o'clock noon".
    if (t.hour == 12 && m == 0) {
        words = QStringLiteral("twelve o'clock");
        part = t.half == Half::AM ? QStringLiteral(" midnight") : QStringLiteral(" noon");
    }
    return {words, part};
}

QString timeText(const ClockTime& t) {
    // Example 7:05 gives "7:05" plus four blanks, 8 characters in all; the hour is not padded.
    return padded(
        QString::number(t.hour) + u':' + QString::number(t.minutes).rightJustified(2, u'0'), 8);
}

QString storedTimeText(const ClockTime& t) {
    // A blank and "PM" after the 8-character text give the 11-character stored form "7:30     PM".
    return timeText(t) + u' ' + (t.half == Half::PM ? QStringLiteral("PM") : QStringLiteral("AM"));
}

ClockTime parseStoredTime(const QString& text) {
    ClockTime t;
    const QString s = text.trimmed();
    const qsizetype colon = s.indexOf(u':');
    bool okH = false, okM = false;
    // With no colon, left(0) is empty and toInt fails, so the hour falls back to 12 below; okM
    // also stays false, so the minutes become 0.
    int hour = s.left(colon < 0 ? 0 : colon).toInt(&okH);
    int minutes = 0;
    if (colon >= 0) {
        qsizetype end = colon + 1;
        // Only the digits right after the colon count, so "7:30     PM" reads 30 and ignores the
        // rest.
        while (end < s.size() && s[end].isDigit())
            ++end;
        minutes = s.mid(colon + 1, end - colon - 1).toInt(&okM);
    }
    if (!okH || hour < 0 || hour > 23)
        hour = 12;
    if (!okM || minutes < 0 || minutes > 59)
        minutes = 0;
    // 24-hour values fold into 1 to 12: 0 gives 12 and 19 gives 7. The half is not derived from
    // the hour, so "19:30" with no trailing "PM" parses as 7:30 AM.
    if (hour == 0)
        hour = 12;
    else if (hour > 12)
        hour -= 12;
    t.hour = hour;
    t.minutes = minutes;
    // Only an uppercase "PM" at the very end sets PM.
    t.half = s.endsWith(QLatin1String("PM")) ? Half::PM : Half::AM;
    return t;
}

ClockTime hourStep(ClockTime t, int direction) {
    // Any positive direction moves one hour forward, and zero or a negative direction moves one
    // hour back. The half never changes, so 11 PM moved forward gives 12 PM.
    t.hour += direction > 0 ? 1 : -1;
    if (t.hour > 12)
        t.hour = 1;
    else if (t.hour < 1)
        t.hour = 12;
    return t;
}

ClockTime minuteStep(ClockTime t, int direction, int step) {
    if (direction > 0) {
        t.minutes += step;
        // Overflow resets the minutes to 0 rather than carrying the remainder, so 50 plus 15 gives
        // 0 minutes of the next hour.
        if (t.minutes >= 60) {
            t.minutes = 0;
            t = hourStep(t, +1);
        }
    } else {
        t.minutes -= step;
        if (t.minutes < 0) {
            // Going below zero lands on 45 for quarter steps and on 59 otherwise: 12:00 back by 15
            // gives 11:45, and back by 1 gives 11:59.
            t.minutes = step == 15 ? 45 : 59;
            t = hourStep(t, -1);
        }
    }
    return t;
}
