/*
 * Clock gives the local date and time through one virtual now(). SystemClock reads the system, and
 * FixedClock returns a time that tests set and move forward.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Today's date and the time of day, so that tests can fix them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }
    // Adding days keeps the time of day; adding seconds may cross midnight and change today().
    void advanceDays(int days) { at_ = at_.addDays(days); }
    void advanceSeconds(qint64 s) { at_ = at_.addSecs(s); }

private:
    QDateTime at_;
};
