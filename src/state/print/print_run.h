#pragma once

#include "print/feed.h"
#include "print/print_job.h"

class DataModule;

// Re-evaluates how the current layout's sheet is fed, sets the printer's orientation for
// it and, for a Letter sheet, measures the printer's margins again.
FeedEvaluation EvaluateFeed(DataModule& dm);

// What the print paper screen's switches add to the sheet.
struct SheetChoices {
    bool marks = false;          // trim and fold marks
    bool nameOnBothFaces = true; // a tent card's wording on its second face too
};

// The print job of the current item as the shared state describes it. The plain
// wording is typeset into shownStorage, which must outlive the request.
PrintJobRequest printJobRequest(DataModule& dm, const FeedEvaluation& feed, bool testPrint,
                                TypesetLayout& shownStorage, const SheetChoices& choices = {});

struct PrintRunOptions {
    bool testPrint = false;
    int copies = 1;
    SheetChoices sheet{};
};

// Whether the current item's sheet, as it would be fed, lies on the printer's paper:
// nothing when it does, else the one diagnostic that says how many cards would be cut off.
Diagnostics SheetFit_Check(DataModule& dm);
// The same, told to the user (once); false when the sheet does not fit. Checked before
// the print dialog, so that nothing is asked for what cannot print.
bool SheetFit_Tell(DataModule& dm);

// Prints the current item: one document of as many sheets as the run needs (one for a
// plain or test print, one per full set of cards for a personalised one). What went
// wrong on the way is told once for the whole job; an error says how many sheets were
// printed and sets AbortPrint.
PrintJobResult Print_Sheet(DataModule& dm, const PrintRunOptions& options);
