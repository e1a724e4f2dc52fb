#pragma once

#include <QString>
#include <QStringList>

// "Ann", "Ann and Bo", "Ann, Bo and Cy"; beyond max names, "Ann, Bo and 3 others".
QString joinNames(const QStringList& names, int max = 4);

// "1 person", "9 people".
QString peopleText(int n);
