#pragma once

#include <optional>
#include <QDate>
#include <QString>
#include <QTime>

// Date and time texts of the data files and messages.
QString dateSlashed(const QDate& d);      // "mm/dd/yyyy"
QString dateDashed(const QDate& d);       // "mm-dd-yyyy"
QString dateShortSlashed(const QDate& d); // "m/d/yyyy"
QString timeHourMinute(const QTime& t);   // "hh:mm", 24-hour
// Reads "m/d/yyyy" or "mm/dd/yyyy" (blanks around it ignored); nothing when invalid.
std::optional<QDate> parseDateSlashed(const QString& text);
