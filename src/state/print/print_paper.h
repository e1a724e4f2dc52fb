#pragma once

#include "print/print_job.h"
#include "print/print_quantities.h"
#include "state/print/print_run.h"
#include "state/usage_log.h"

class DataModule;

// One opening of the print paper screen: what it found in the guest list and the lists a
// personalised print chooses from.
struct PrintPaperSession {
    GuestTags tags;
    PrintQuantities quantities;
    PrintEntries entries;
    int sheetsNeeded = 0; // the job's count; SmartPrint's start name changes it
    QString caption;      // the window title while not printing
    bool activated = false;
    UsageLogVisit visit;
    // Marks are on for a printable design's own paper, which the user cuts and folds.
    SheetChoices sheet;
    // Place cards come in table order (as the seating plan seats the guests).
    bool tableOrder = false;
};

// The personalising tags of the wording the wording screen shows.
GuestTags shownGuestTags(const DataModule& dm);

// Opening: the caption, the job's orientation wish and no feed offset yet.
PrintPaperSession PrintPaper_Load(DataModule& dm);

// The first activation of an opening: the printer check, the counts with their advice, the
// feed, and the warning for paper fed reversed. Later activations (after a message box or
// a dialog) do nothing here.
void PrintPaper_FirstActivation(DataModule& dm, PrintPaperSession& session);

// Counts, labels and advice (Check_GuestList); false when the layout holds no cards.
bool Check_GuestList(DataModule& dm, PrintPaperSession& session);

// The SmartPrint lists and the print list.
void FillSelectionLists(DataModule& dm, PrintPaperSession& session);

// ALL NAMES from the start list's entry at index.
void SmartPrint_Start(DataModule& dm, PrintPaperSession& session, int index);

// Print with the print dialog: count sheets (a plain wording's copies). Nothing is said
// when the user cancels the dialog.
PrintJobResult RunPrintJob(DataModule& dm, PrintPaperSession& session, int count);

// One test sheet on plain paper, without the print dialog; it keeps the card outlines
// whatever the sheet's choices add.
PrintJobResult MakeTestPrint(DataModule& dm, const SheetChoices& sheet = {});
