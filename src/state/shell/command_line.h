#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Orvella without a window: printouts to PDF and guest lists from CSV files, for scripts
// and print shops. Nothing here needs a display.

// Where the program would look for its folders, as main() finds them.
struct CommandLineFolders {
    QString executableDir;
    QString userDataDir;
    QString installedDataDir;
};

// True when the arguments (the program's name first) ask for a run without a window.
bool isCommandLineRun(const QStringList& arguments);

// The text of orvella --help.
QString commandLineHelp();

// Runs the command line: a one-line summary on out when all went well (status 0), what
// went wrong on err otherwise (status 1; 2 for arguments that make no sense). A failed
// run writes no output file and leaves the event's files as they were.
int runCommandLine(const QStringList& arguments, const CommandLineFolders& folders,
                   QTextStream& out, QTextStream& err);
