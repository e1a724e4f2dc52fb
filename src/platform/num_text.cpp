#include "platform/num_text.h"

#include <cmath>

QString numText(qint64 n) {
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

QString numText(double n) {
    // Up to seven significant digits, without trailing zeros, as single values print.
    QString digits = QString::number(n, 'g', 7);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return n < 0 ? digits : QStringLiteral(" ") + digits;
}
