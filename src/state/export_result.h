#pragma once

#include "platform/diagnostics.h"

#include <QString>
#include <QStringList>

// What one printout printed, or why it did not.
struct ExportResult {
    bool ok = false;
    QString error;        // what went wrong, in the user's words
    int sheets = 0;       // pages written
    QString summary;      // "12 Invitations on 3 sheets": what was printed
    QStringList warnings; // what the user would have been told on the way, printed or not
    // What the run found per guest or per card, told once per kind with a count.
    Diagnostics diagnostics;
};
