#pragma once

#include <QString>

class AppFolder;

// "01" from type number 1.
QString typeCode(int eventTypeNumber);
// ".000" from event number 0, ".012" from 12.
QString eventSuffix(int eventNumber);
// Type code and suffix: "01.000".
QString fileKey(int eventTypeNumber, int eventNumber);
// The per-event file: data/ + letter + file key (data/E01.000).
QString EventFile_Name(const AppFolder& folder, const QString& letter, int eventTypeNumber,
                       int eventNumber);
