#pragma once

#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

class DataModule;

// What one printout printed, or why it did not.
struct ExportResult {
    bool ok = false;
    QString error;        // what went wrong, in the user's words
    int sheets = 0;       // pages written
    QString summary;      // "12 Invitations on 3 sheets": what was printed
    QStringList warnings; // what the user would have been told on the way, printed or not
};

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
