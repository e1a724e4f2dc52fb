#pragma once

#include "program/program_file.h"
#include "program/program_sheet.h"
#include "state/usage_log.h"

#include <functional>
#include <optional>

class DataModule;

// One opening of the program printing screen.
struct ProgramPrintSession {
    ProgramPages pages;
    bool pagesRead = false; // the hand-over was read; nothing prints without it
    int option = ProgramPaper::Letter;
    int side = kProgramFront;
    std::optional<ProgramSheet> sheet; // nothing when the side cannot be set up
    int count = 0;                     // programs: one per attending guest
    QString tote;                      // "Attending Wedding: 120"
    QString sheetsLabel;               // "You need 120 Sheets"
    QString programsLabel;             // "120 Programs"
    UsageLogVisit visit;
    // The invitation's artwork on a cover printed on invitation stock.
    std::function<void(Canvas&, QPoint)> artwork;
};

// Reads the hand-over and chooses the side: the front when the editor showed the cover.
ProgramPrintSession ProgramPrint_Load(DataModule& dm, int editorPage);

// The sheet for a side; tells the user when the paper cannot carry it.
void ProgramSheetSetup(DataModule& dm, ProgramPrintSession& s, int side);

// The counts from the guest list.
void ProgramPrint_Counts(DataModule& dm, ProgramPrintSession& s);

// The pages of the current side placed for a device (the printer's widths).
std::vector<TypesetLayout> ProgramPrint_Placed(DataModule& dm, const ProgramPrintSession& s,
                                               TextMeasure& measure);

// Print: the count advisories, the print dialog and the job. False when nothing printed.
bool ProgramPrint_Print(DataModule& dm, ProgramPrintSession& s);
// One sheet of the current side with the test marks, without a dialog.
bool ProgramPrint_TestPrint(DataModule& dm, ProgramPrintSession& s);

// The printer's paper turned as the sheet lies (across the page when it is wider than
// tall), with the printer's shift measured for it.
void ProgramPrint_SetOrientation(DataModule& dm, const ProgramPrintSession& s);

// Prints the current side: copies sheets, on the printer as set up.
bool Print_ProgramSheet(DataModule& dm, const ProgramPrintSession& s, int copies, bool testPrint);
