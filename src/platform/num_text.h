#pragma once

#include <QString>

// The number-to-text form of the messages: a leading blank for a number that is not
// negative, a minus sign otherwise (" 6", "-3", " 1.5").
QString numText(qint64 n);
QString numText(double n);
