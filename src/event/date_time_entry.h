#pragma once

#include "event/date_words.h"
#include "event/event_record.h"
#include "event/event_type.h"

#include <QDate>
#include <QString>

// What the date and time screen sets and shows, without the screen: the three modes,
// the calendar's date, the clock on the arrows and the captions and summaries. Every
// change is written into the event record at once.
class DateTimeEntry {
public:
    enum Mode { EventDateTime = 0, ReceptionTime = 1, RespondDate = 2 };

    DateTimeEntry(EventRecord& record, const EventType& type, QString eventName);

    // The opening sequence. Returns whether the stored event date was in the old
    // format (or unreadable) and was reset, which the screen must tell the user.
    bool open(const QDate& today);

    void enterMode(Mode mode);
    // The user picked a day on the calendar.
    void selectDate(const QDate& date);
    void hourUp() { changeClock(hourStep(clock_, +1)); }
    void hourDown() { changeClock(hourStep(clock_, -1)); }
    void minutesUp() { changeClock(minuteStep(clock_, +1, step_)); }
    void minutesDown() { changeClock(minuteStep(clock_, -1, step_)); }
    // 15 or 1; the minutes go back to 0.
    void setMinuteStep(int step);
    void setHalf(Half half);

    Mode mode() const { return mode_; }
    const ClockTime& clock() const { return clock_; }
    int minuteStepSize() const { return step_; }
    const QDate& calendarDate() const { return calendar_; }
    const QString& title() const { return title_; }
    QString timeLabel() const { return timeText(clock_).trimmed(); }

    bool dateFrameVisible() const { return mode_ != ReceptionTime; }
    bool timeFrameVisible() const { return mode_ != RespondDate; }
    QString dateFrameCaption() const;
    QString timeFrameCaption() const;
    QString eventPanelCaption() const;
    // The respond-by panel needs a reception and invitations.
    // A type without a reception that still sends respond cards (a birthday party, a
    // retirement) needs its respond-by date too, or the cards print one nobody chose.
    bool respondPanelVisible() const {
        return type_.hasItem(0) && (type_.hasReception() || type_.hasItem(2));
    }
    bool setEventButtonVisible() const { return type_.hasItem(0); }

    // Summaries shown beside the mode buttons; lines are separated by "\n".
    QString eventSummary() const;
    QString receptionSummary() const { return rec_[EventField::RTM]; }
    QString respondSummary() const { return rec_[EventField::RDT]; }

    static QString resetDateMessage();
    static QString resetDateTitle() { return QStringLiteral("RESET YOUR EVENT DATE"); }

private:
    void applyDateRule(const QDate& date);
    void applyTimeRule();
    void changeClock(const ClockTime& t);
    void setRespondDate(const QDate& date);
    QDate storedDate(EventField::Index field) const;

    EventRecord& rec_;
    const EventType& type_;
    QString eventName_;
    Mode mode_ = EventDateTime;
    ClockTime clock_{12, 0, Half::AM};
    int step_ = 15;
    QDate calendar_;
    QString title_;
};
