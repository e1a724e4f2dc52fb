#pragma once

#include <QDate>
#include <QString>

// Dates and times spelled out in words, as formal invitations print them.

// "one" ... "nine" for the last digit of a number; "" for 0.
QString digitWord(int n);
// "first" ... "thirty-first"; "" outside 1 to 31.
QString ordinalDayWord(int day);
// The same from a day given as text: "1" to "31", or "01" to "09".
QString ordinalDayWord(const QString& day);
// "nineteen hundred and ninety-nine", "two thousand", "two thousand and five".
QString yearInWords(int year);
// The text with its first letter in upper case.
QString capitalizedFirst(const QString& text);

// English month and day names, whatever the system's language.
QString monthName(const QDate& d); // "June"
QString dayName(const QDate& d);   // "Saturday"
// "mmmm d, yyyy": "June 4, 2005".
QString writtenDate(const QDate& d);
// "the " + ordinal day + " of " + month: "the twenty-first of May".
QString dayOfMonthWords(const QDate& d);
// "m/d/yyyy" left-justified in 10 characters, as the event data file keeps dates.
QString storedDateText(const QDate& d);

enum class Half { AM, PM };

// A clock time as the hour and minute arrows set it.
struct ClockTime {
    int hour = 12;   // 1 to 12
    int minutes = 0; // 0 to 59
    Half half = Half::PM;
    bool operator==(const ClockTime&) const = default;
};

struct TimeWords {
    QString words;     // "half past seven"
    QString partOfDay; // " in the evening", with its leading blank
};

TimeWords timeInWords(const ClockTime& t);
// "h:mm" left-justified in 8 characters.
QString timeText(const ClockTime& t);
// The time as the event data file keeps it: time text, a blank, "AM" or "PM".
QString storedTimeText(const ClockTime& t);
// Reads a stored time ("7:30     PM", "19:30", "12:00 PM"): a 24-hour hour becomes 1
// to 12, the half comes from the last two characters ("PM", anything else "AM").
// Parts that cannot be read give 12 and 0.
ClockTime parseStoredTime(const QString& text);

// The hour and minute arrows. Hours wrap 12 -> 1 and 1 -> 12 without changing the
// half; minutes move by the step and carry into the hour.
ClockTime hourStep(ClockTime t, int direction);
ClockTime minuteStep(ClockTime t, int direction, int step);
