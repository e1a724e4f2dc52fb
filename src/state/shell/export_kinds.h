#pragma once

#include "state/export_result.h"

#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

class DataModule;

// A printout the command line can make: its name on the command line, what it is, and
// the routine that prints it on dm.printer with the state loaded as the program would.
// A kind without a routine is known but cannot be printed this way yet.
struct ExportKind {
    QString name;
    QString description;
    std::function<ExportResult(DataModule&)> print;
};

// Every printout by name, in the order the help lists them.
const std::vector<ExportKind>& exportKinds();
// The kind of that name (case does not matter); nullptr when there is none.
const ExportKind* findExportKind(const QString& name);
