#include "event/date_words.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(capitalizedFirst(yearInWords(2005)), QStringLiteral("Two thousand and five"));
}

TEST(DateWords, OrdinalDays) {
    EXPECT_EQ(ordinalDayWord(1), QStringLiteral("first"));
    EXPECT_EQ(ordinalDayWord(12), QStringLiteral("twelfth"));
    EXPECT_EQ(ordinalDayWord(22), QStringLiteral("twenty-second"));
    EXPECT_EQ(ordinalDayWord(30), QStringLiteral("thirtieth"));
    EXPECT_EQ(ordinalDayWord(31), QStringLiteral("thirty-first"));
    EXPECT_EQ(ordinalDayWord(QStringLiteral("05")), QStringLiteral("fifth"));
    EXPECT_EQ(ordinalDayWord(QStringLiteral("21")), QStringLiteral("twenty-first"));
    EXPECT_EQ(ordinalDayWord(0), QString());
    EXPECT_EQ(ordinalDayWord(32), QString());
    EXPECT_EQ(ordinalDayWord(QStringLiteral("x")), QString());
}

TEST(DateWords, DatesWrittenOut) {
    const QDate d(2005, 6, 4);
    EXPECT_EQ(storedDateText(d), QStringLiteral("6/4/2005  "));
    EXPECT_EQ(storedDateText(QDate(2005, 12, 31)), QStringLiteral("12/31/2005"));
    EXPECT_EQ(writtenDate(d), QStringLiteral("June 4, 2005"));
    EXPECT_EQ(dayName(d), QStringLiteral("Saturday"));
    EXPECT_EQ(monthName(d), QStringLiteral("June"));
    EXPECT_EQ(dayOfMonthWords(QDate(2005, 5, 21)), QStringLiteral("the twenty-first of May"));
}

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
    EXPECT_EQ(storedTimeText(ClockTime{7, 30, Half::PM}), QStringLiteral("7:30     PM"));
    EXPECT_EQ(storedTimeText(ClockTime{12, 5, Half::AM}), QStringLiteral("12:05    AM"));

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

TEST(DateWords, ArrowSteps) {
    const ClockTime at745{7, 45, Half::PM};
    EXPECT_EQ(minuteStep(at745, +1, 15), (ClockTime{8, 0, Half::PM}));
    EXPECT_EQ(minuteStep(ClockTime{7, 0, Half::PM}, -1, 1), (ClockTime{6, 59, Half::PM}));
    EXPECT_EQ(minuteStep(ClockTime{7, 0, Half::PM}, -1, 15), (ClockTime{6, 45, Half::PM}));
    EXPECT_EQ(hourStep(ClockTime{12, 10, Half::AM}, +1), (ClockTime{1, 10, Half::AM}));
    EXPECT_EQ(hourStep(ClockTime{1, 10, Half::AM}, -1), (ClockTime{12, 10, Half::AM}));
    EXPECT_EQ(minuteStep(ClockTime{12, 59, Half::AM}, +1, 1), (ClockTime{1, 0, Half::AM}));
    EXPECT_EQ(minuteStep(ClockTime{1, 0, Half::PM}, -1, 1), (ClockTime{12, 59, Half::PM}));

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
