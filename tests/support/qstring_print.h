#pragma once

#include <ostream>
#include <QString>

// Failed comparisons show texts, not bytes. Included by every test file of this
// program so that all of them print alike.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
