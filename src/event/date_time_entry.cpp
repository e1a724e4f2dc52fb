/*
 * DateTimeEntry edits the date and time fields of an event record it holds by reference, writing
 * each change at once. In EventDateTime mode, setting the date also writes its word forms and
 * moves the respond-by date to 14 days before. ReceptionTime mode changes only the reception time;
 * its calendar just shows the event date. RespondDate mode sets only the respond-by fields. open
 * brings a new, old-format or unreadable record to a complete state before the screen shows it.
 */
#include "event/date_time_entry.h"

#include "platform/date_text.h"

using namespace EventField;

// title_ is declared after eventName_, so it is initialised from the moved-in name.
DateTimeEntry::DateTimeEntry(EventRecord& record, const EventType& type, QString eventName)
    : rec_(record), type_(type), eventName_(std::move(eventName)), title_(eventName_) {}

QString DateTimeEntry::resetDateMessage() {
    return QStringLiteral("This Version of the software stores dates in a new format.\r\n"
                          "Please reset your event date.");
}

QDate DateTimeEntry::storedDate(EventField::Index field) const {
    const auto d = parseDateSlashed(rec_[field]);
    // An empty or unreadable field gives an invalid date, which the callers treat as absent.
    return d ? *d : QDate();
}

bool DateTimeEntry::open(const QDate& today) {
    step_ = 15;
    clock_.half = Half::AM;

    // Dates of older versions had no "/"; a date that cannot be read at all is treated
    // the same way rather than put on the calendar.
    bool reset = false;
    const QString& stored = rec_[EventDate];
    // A non-empty date without "/", or one that does not parse, is cleared and then filled like a
    // new event.
    if (!stored.isEmpty() && (!stored.contains(u'/') || !storedDate(EventDate).isValid())) {
        rec_[EventDate].clear();
        reset = true;
    }

    if (rec_[EventDate].isEmpty()) {
        calendar_ = today;
        rec_[EventDate] = storedDateText(today);
        rec_[EventField::EventTime] = QStringLiteral("12:00 PM");
        rec_[EventField::ReceptionTime] = QStringLiteral("2:00 PM");
        rec_[EventField::RespondDate] = storedDateText(today.addDays(-14));
        // Writes the respond-by words for the default date, in RespondDate mode.
        enterMode(RespondDate);
    }

    // Entering mode 0 recomputes the respond-by date; a date the user set is kept. A
    // respond-by date that is missing or unreadable takes the recomputed one, so that
    // it is never left empty.
    const bool keepRespond = storedDate(EventField::RespondDate).isValid();
    const QString respond = rec_[EventField::RespondDate];
    const QString rdt = rec_[RDT];
    const QString rdy = rec_[RDY];
    // ReceptionTime is entered first so that the screen ends in EventDateTime mode with every word
    // field recomputed. Entering EventDateTime moves the respond-by date to 14 days before the
    // event, which the saved values then undo. For an event on the 20th, a stored respond date of
    // the 10th is kept; an empty one becomes the 6th.
    enterMode(ReceptionTime);
    enterMode(EventDateTime);
    if (keepRespond) {
        rec_[EventField::RespondDate] = respond;
        rec_[RDT] = rdt;
        rec_[RDY] = rdy;
    }
    return reset;
}

void DateTimeEntry::enterMode(Mode mode) {
    mode_ = mode;
    switch (mode) {
    case EventDateTime:
        // An invalid event date leaves the record and the calendar as they were.
        applyDateRule(storedDate(EventDate));
        title_ =
            QStringLiteral("Setting ") + eventName_ + QStringLiteral(" Invitation Date and Time");
        clock_ = parseStoredTime(rec_[EventField::EventTime]);
        applyTimeRule();
        break;
    case ReceptionTime:
        title_ = QStringLiteral("Setting Reception Date and Time");
        // Only the calendar is set. The reception shares the event's date and stores no date of
        // its own.
        calendar_ = storedDate(EventDate);
        clock_ = parseStoredTime(rec_[EventField::ReceptionTime]);
        applyTimeRule();
        break;
    case RespondDate: {
        title_ = QStringLiteral("Setting Respond Card Due Date");
        QDate d = storedDate(EventField::RespondDate);
        // A respond-by date that cannot be read falls back to its usual place.
        if (!d.isValid() && storedDate(EventDate).isValid())
            d = storedDate(EventDate).addDays(-14);
        applyDateRule(d);
        break;
    }
    }
}

void DateTimeEntry::selectDate(const QDate& date) {
    if (!date.isValid())
        return;
    // In reception mode, picking a day only moves the calendar; nothing is stored.
    if (mode_ == ReceptionTime) {
        calendar_ = date;
        return;
    }
    applyDateRule(date);
    if (mode_ == EventDateTime)
        title_ = QStringLiteral("***** PLEASE RESET YOUR RESPOND CARD DUE DATE *****");
}

void DateTimeEntry::applyDateRule(const QDate& date) {
    if (!date.isValid())
        return;
    calendar_ = date;
    if (mode_ == EventDateTime) {
        rec_[EventDate] = storedDateText(date);
        rec_[WDT] = writtenDate(date);
        rec_[WMN] = monthName(date);
        rec_[WDY] = dayName(date);
        rec_[WDN] = ordinalDayWord(date.day());
        rec_[WYR] = yearInWords(date.year());
        // The capitalised year is derived from the year in words just written, so the two always
        // agree.
        rec_[Uyr] = capitalizedFirst(rec_[WYR]);
        setRespondDate(date.addDays(-14));
    } else if (mode_ == RespondDate) {
        setRespondDate(date);
    }
}

void DateTimeEntry::setRespondDate(const QDate& date) {
    rec_[EventField::RespondDate] = storedDateText(date);
    rec_[RDT] = writtenDate(date);
    rec_[RDY] = dayOfMonthWords(date);
}

void DateTimeEntry::applyTimeRule() {
    const TimeWords w = timeInWords(clock_);
    if (mode_ == EventDateTime) {
        rec_[WTM] = w.words;
        rec_[WTP] = w.partOfDay;
        rec_[EventField::EventTime] = storedTimeText(clock_);
    } else if (mode_ == ReceptionTime) {
        // The reception stores its time as a single phrase with "at " in front, and RTP is
        // emptied. The event time keeps its words and part of day in separate fields. In
        // RespondDate mode nothing is written.
        rec_[RTM] = QStringLiteral("at ") + w.words + w.partOfDay;
        rec_[RTP].clear();
        rec_[EventField::ReceptionTime] = storedTimeText(clock_);
    }
}

void DateTimeEntry::changeClock(const ClockTime& t) {
    clock_ = t;
    applyTimeRule();
    // A new event time does not move the reception time, so the title prompts the user to check
    // it.
    if (mode_ == EventDateTime)
        title_ = QStringLiteral("***** PLEASE RESET YOUR RECEPTION TIME *****");
}

void DateTimeEntry::setMinuteStep(int step) {
    // Any value other than 1 means 15. The minutes return to 0 so they stay a multiple of the
    // step.
    step_ = step == 1 ? 1 : 15;
    clock_.minutes = 0;
    applyTimeRule();
}

void DateTimeEntry::setHalf(Half half) {
    clock_.half = half;
    applyTimeRule();
}

QString DateTimeEntry::dateFrameCaption() const {
    return mode_ == RespondDate ? QStringLiteral("Response Due . . .")
                                : type_.name + QStringLiteral(" Invitation on . . .");
}

QString DateTimeEntry::timeFrameCaption() const {
    return mode_ == ReceptionTime ? QStringLiteral("Reception at . . .")
                                  : type_.name + QStringLiteral(" Invitation at . . .");
}

QString DateTimeEntry::eventPanelCaption() const {
    return type_.name + QStringLiteral(" Invitation Date and Time");
}

QString DateTimeEntry::eventSummary() const {
    // Three lines built from the word fields that applyDateRule and applyTimeRule wrote: the day
    // and date, the year in words, then the time.
    return QStringLiteral("on ") + rec_[WDY] + QStringLiteral(", the ") + rec_[WDN] +
           QStringLiteral(" of ") + rec_[WMN] + u'\n' + rec_[WYR] + u'\n' + QStringLiteral("at ") +
           rec_[WTM] + rec_[WTP];
}
