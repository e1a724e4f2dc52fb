#pragma once

#include "platform/diagnostics.h"
#include "platform/printer.h"
#include "print/personalise.h"
#include "print/sheet_drawing.h"

#include <optional>

// One print run of an ensemble item: one document, a new page between sheets.
struct PrintJobRequest {
    QString documentTitle;
    SheetSpec sheet;
    // The printer's shift for its unprintable margins (twips, device axes): where the
    // corner of its paper lies on its canvas.
    QPoint printerShift;
    // The wording as the wording screen typeset it, printed on every card of a plain run.
    const TypesetLayout* shown = nullptr;
    // Set for a wording printed per guest: each card is filled and typeset for its entry.
    std::optional<PersonalWording> personal;
    int copies = 1;
};

struct PrintJobResult {
    int sheetsPrinted = 0; // pages sent, copies made by the job included
    bool printed = false;  // the document was ended
    QString error;         // what stopped the job, empty when nothing did
    bool refused = false;  // the sheet does not fit the paper: nothing began (diagnostics say)
    // What the user is told once for the whole job: fit faults of personalised cards,
    // unknown tags, a sheet that does not fit the page.
    Diagnostics diagnostics;
};

// Runs the job on the printer. Copies are made by the device when it can, otherwise by
// sending each sheet again, never both. The list is the personalised run's state: it
// is advanced as cards are printed, so that a run can be resumed where it stood. A test
// print is one sheet.
PrintJobResult runPrintJob(Printer& printer, const PrintJobRequest& request, PrintList& list,
                           TextMeasure& measure);

// A personalised card whose wording does not fit: one kind for the whole job, told once
// with how many cards it concerned.
Diagnostic outOfRangeDiagnostic();
