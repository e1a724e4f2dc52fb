/*
 * Tests the free functions that turn dates and clock times into stored text and printed words:
 * years, ordinal days, written dates, time phrases with a part of the day, parsing of stored
 * times, and the arrow steps on a ClockTime. Expected words are spelled out in full tables instead
 * of being computed, so a test never checks the code's own lists against themselves. Stored texts
 * are fixed width, padded with spaces, and parsing falls back to a default hour instead of
 * failing. The stepping checks show how the minute and hour arrows carry across an hour and that
 * the half is kept.
 */
#include "event/date_words.h"

#include <gtest/gtest.h>

namespace {

// Years from 1900 read "nineteen hundred and", years from 2000 read "two thousand and", and 2000
// itself takes no "and".
TEST(DateWords, YearInWords) {
    const struct {
        int year;
        const char* words;
    } cases[] = {
        {1999, "nineteen hundred and ninety-nine"},
        {1990, "nineteen hundred and ninety"},
        {1905, "nineteen hundred and five"},
        {2000, "two thousand"},
        {2005, "two thousand and five"},
        {2010, "two thousand and ten"},
        {2012, "two thousand and twelve"},
        {2021, "two thousand and twenty-one"},
        // The tens word for 40 is spelled correctly on printed invitations.
        {2040, "two thousand and forty"},
        {2047, "two thousand and forty-seven"},
        {2099, "two thousand and ninety-nine"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearInWords(c.year), QString::fromLatin1(c.words)) << c.year;
    // capitalizedFirst changes only the first letter.
    EXPECT_EQ(capitalizedFirst(yearInWords(2005)), QStringLiteral("Two thousand and five"));
}

TEST(DateWords, OrdinalDays) {
    // Every day of a month, written out here rather than derived, so a misspelled entry
    // of the code's own list cannot agree with itself.
    const char* const allDays[31] = {
        "first",        "second",         "third",         "fourth",        "fifth",
        "sixth",        "seventh",        "eighth",        "ninth",         "tenth",
        "eleventh",     "twelfth",        "thirteenth",    "fourteenth",    "fifteenth",
        "sixteenth",    "seventeenth",    "eighteenth",    "nineteenth",    "twentieth",
        "twenty-first", "twenty-second",  "twenty-third",  "twenty-fourth", "twenty-fifth",
        "twenty-sixth", "twenty-seventh", "twenty-eighth", "twenty-ninth",  "thirtieth",
        "thirty-first"};
    // Days are 1-based, so day d is read from index d - 1.
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(ordinalDayWord(day), QString::fromLatin1(allDays[day - 1])) << day;
    EXPECT_EQ(ordinalDayWord(1), QStringLiteral("first"));
    EXPECT_EQ(ordinalDayWord(12), QStringLiteral("twelfth"));
    EXPECT_EQ(ordinalDayWord(22), QStringLiteral("twenty-second"));
    EXPECT_EQ(ordinalDayWord(30), QStringLiteral("thirtieth"));
    EXPECT_EQ(ordinalDayWord(31), QStringLiteral("thirty-first"));
    // The text overload accepts a leading zero; 0, 32 and a non-number all give an empty string.
    EXPECT_EQ(ordinalDayWord(QStringLiteral("05")), QStringLiteral("fifth"));
    EXPECT_EQ(ordinalDayWord(QStringLiteral("21")), QStringLiteral("twenty-first"));
    EXPECT_EQ(ordinalDayWord(0), QString());
    EXPECT_EQ(ordinalDayWord(32), QString());
    EXPECT_EQ(ordinalDayWord(QStringLiteral("x")), QString());
}

// Every number word a year (1900 to 2099: its last two digits) or a clock time (hours 1
// to 12, minutes 2 to 59) can print, written out here rather than derived.
TEST(DateWords, EveryNumberWordOfAYearOrATime) {
    // Five words a row: row r holds 5r to 5r + 4.
    const char* const numberWords[20][5] = {
        {"", "one", "two", "three", "four"},
        {"five", "six", "seven", "eight", "nine"},
        {"ten", "eleven", "twelve", "thirteen", "fourteen"},
        {"fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
        {"twenty", "twenty-one", "twenty-two", "twenty-three", "twenty-four"},
        {"twenty-five", "twenty-six", "twenty-seven", "twenty-eight", "twenty-nine"},
        {"thirty", "thirty-one", "thirty-two", "thirty-three", "thirty-four"},
        {"thirty-five", "thirty-six", "thirty-seven", "thirty-eight", "thirty-nine"},
        {"forty", "forty-one", "forty-two", "forty-three", "forty-four"},
        {"forty-five", "forty-six", "forty-seven", "forty-eight", "forty-nine"},
        {"fifty", "fifty-one", "fifty-two", "fifty-three", "fifty-four"},
        {"fifty-five", "fifty-six", "fifty-seven", "fifty-eight", "fifty-nine"},
        {"sixty", "sixty-one", "sixty-two", "sixty-three", "sixty-four"},
        {"sixty-five", "sixty-six", "sixty-seven", "sixty-eight", "sixty-nine"},
        {"seventy", "seventy-one", "seventy-two", "seventy-three", "seventy-four"},
        {"seventy-five", "seventy-six", "seventy-seven", "seventy-eight", "seventy-nine"},
        {"eighty", "eighty-one", "eighty-two", "eighty-three", "eighty-four"},
        {"eighty-five", "eighty-six", "eighty-seven", "eighty-eight", "eighty-nine"},
        {"ninety", "ninety-one", "ninety-two", "ninety-three", "ninety-four"},
        {"ninety-five", "ninety-six", "ninety-seven", "ninety-eight", "ninety-nine"},
    };
    // Word n sits at row n / 5, column n % 5: for 47 that is row 9, column 2, "forty-seven". The
    // empty entry for 0 is never appended, because 0 takes the "two thousand" form and is skipped
    // below.
    for (int n = 0; n < 100; ++n) {
        const QString words = QString::fromLatin1(numberWords[n / 5][n % 5]);
        EXPECT_EQ(yearInWords(2000 + n),
                  n == 0 ? QStringLiteral("two thousand") : "two thousand and " + words)
            << n;
        // The year 1900 is left out here.
        if (n > 0) {
            EXPECT_EQ(yearInWords(1900 + n), "nineteen hundred and " + words) << n;
        }
        if (n >= 1 && n <= 12) {
            // Hours 1 to 12 use the same table, with "o'clock" for minute 0.
            EXPECT_EQ(timeInWords(ClockTime{n, 0, Half::AM}).words, words + " o'clock") << n;
        }
        // Minutes 0, 1, 15 and 30 have their own forms (see TimesInWords).
        if (n >= 2 && n <= 59 && n != 15 && n != 30) {
            // All other minutes read "<n> minutes after <hour>", using the same hour words.
            EXPECT_EQ(timeInWords(ClockTime{7, n, Half::PM}).words, words + " minutes after seven")
                << n;
        }
    }
}

TEST(DateWords, DatesWrittenOut) {
    const QDate d(2005, 6, 4);
    // Stored dates are padded to ten characters: "6/4/2005" gets two spaces and "12/31/2005" none.
    EXPECT_EQ(storedDateText(d), QStringLiteral("6/4/2005  "));
    EXPECT_EQ(storedDateText(QDate(2005, 12, 31)), QStringLiteral("12/31/2005"));
    EXPECT_EQ(writtenDate(d), QStringLiteral("June 4, 2005"));
    EXPECT_EQ(dayName(d), QStringLiteral("Saturday"));
    EXPECT_EQ(monthName(d), QStringLiteral("June"));
    EXPECT_EQ(dayOfMonthWords(QDate(2005, 5, 21)), QStringLiteral("the twenty-first of May"));
}

// The cases fix the part of day: 12:00 PM is noon and 12:00 AM midnight; other PM times before
// 6:00 are afternoon, including 12:45 and 5:59; PM from 6:00 on is evening; every other AM time is
// morning, 12:30 AM too. Minute 1 reads "one minute", 15 "quarter after" and 30 "half past".
TEST(DateWords, TimesInWords) {
    const struct {
        int hour, minutes;
        Half half;
        const char* words;
        const char* part;
    } cases[] = {
        {7, 30, Half::PM, "half past seven", " in the evening"},
        {12, 0, Half::PM, "twelve o'clock", " noon"},
        {12, 0, Half::AM, "twelve o'clock", " midnight"},
        {12, 45, Half::PM, "forty-five minutes after twelve", " in the afternoon"},
        {12, 40, Half::PM, "forty minutes after twelve", " in the afternoon"},
        {5, 59, Half::PM, "fifty-nine minutes after five", " in the afternoon"},
        {6, 0, Half::PM, "six o'clock", " in the evening"},
        {7, 1, Half::AM, "one minute after seven", " in the morning"},
        {8, 15, Half::PM, "quarter after eight", " in the evening"},
        {11, 9, Half::AM, "nine minutes after eleven", " in the morning"},
        {10, 20, Half::AM, "twenty minutes after ten", " in the morning"},
        {1, 50, Half::PM, "fifty minutes after one", " in the afternoon"},
        {11, 13, Half::PM, "thirteen minutes after eleven", " in the evening"},
        {12, 30, Half::AM, "half past twelve", " in the morning"},
    };
    for (const auto& c : cases) {
        const TimeWords w = timeInWords(ClockTime{c.hour, c.minutes, c.half});
        EXPECT_EQ(w.words, QString::fromLatin1(c.words)) << c.hour << ":" << c.minutes;
        EXPECT_EQ(w.partOfDay, QString::fromLatin1(c.part)) << c.hour << ":" << c.minutes;
    }
}

TEST(DateWords, StoredTimes) {
    // Stored times are padded to eleven characters, and minutes always have two digits.
    EXPECT_EQ(storedTimeText(ClockTime{7, 30, Half::PM}), QStringLiteral("7:30     PM"));
    EXPECT_EQ(storedTimeText(ClockTime{12, 5, Half::AM}), QStringLiteral("12:05    AM"));

    // Parsing never fails: hour 0 becomes 12, an hour over 12 folds into 1 to 12, the half is PM
    // only if the text says so, and unreadable digits give 12:00 in whatever half was found.
    const struct {
        const char* text;
        ClockTime time;
    } cases[] = {
        {"7:30     PM", {7, 30, Half::PM}}, {"12:00 PM", {12, 0, Half::PM}},
        {"2:00 PM", {2, 0, Half::PM}},      {"0:15 AM", {12, 15, Half::AM}},
        {"19:45", {7, 45, Half::AM}}, // a 24-hour hour folds; no "PM" means AM
        {"garbage", {12, 0, Half::AM}},     {"", {12, 0, Half::AM}},
        {"99:99 PM", {12, 0, Half::PM}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseStoredTime(QString::fromLatin1(c.text)), c.time) << c.text;
}

// Stepping up past :59 carries into the next hour at :00; stepping down from :00 lands on 60 less
// the step, for example 6:45 for a step of 15.
TEST(DateWords, ArrowSteps) {
    const ClockTime at745{7, 45, Half::PM};
    EXPECT_EQ(minuteStep(at745, +1, 15), (ClockTime{8, 0, Half::PM}));
    EXPECT_EQ(minuteStep(ClockTime{7, 0, Half::PM}, -1, 1), (ClockTime{6, 59, Half::PM}));
    EXPECT_EQ(minuteStep(ClockTime{7, 0, Half::PM}, -1, 15), (ClockTime{6, 45, Half::PM}));
    // Hour and minute steps between 12 and 1 never change the half.
    EXPECT_EQ(hourStep(ClockTime{12, 10, Half::AM}, +1), (ClockTime{1, 10, Half::AM}));
    EXPECT_EQ(hourStep(ClockTime{1, 10, Half::AM}, -1), (ClockTime{12, 10, Half::AM}));
    EXPECT_EQ(minuteStep(ClockTime{12, 59, Half::AM}, +1, 1), (ClockTime{1, 0, Half::AM}));
    EXPECT_EQ(minuteStep(ClockTime{1, 0, Half::PM}, -1, 1), (ClockTime{12, 59, Half::PM}));

    // A step does not snap to quarter hours, and an overflow drops the carry: 52 + 15 passes the
    // hour and lands on 4:00, not 4:07.
    ClockTime t{3, 7, Half::AM};
    QList<int> seen;
    for (int i = 0; i < 4; ++i) {
        t = minuteStep(t, +1, 15);
        seen << t.minutes;
    }
    EXPECT_EQ(seen, (QList<int>{22, 37, 52, 0}));
    EXPECT_EQ(t.hour, 4);
}

} // namespace
