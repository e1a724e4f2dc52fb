#pragma once

#include "lists/page_source.h"
#include "seating/seating_print_data.h"
#include "state/export_result.h"

#include <memory>

class DataModule;

// The printout's pages for the plan and the shared guest list, in the ensemble's
// lettering; the preview and the printing both draw these. Table cards go on the
// ensemble's place card paper when it has one.
std::unique_ptr<PageSource> Seating_Pages(DataModule& dm, const SeatingPlan& plan,
                                          SeatingPrintout kind);

// Prints a seating printout of the current event on dm.printer, every page once, on its
// own paper (the chart on the plan's chart paper, the rest on Letter).
ExportResult ExportSeatingPrintout(DataModule& dm, SeatingPrintout kind);

// The same for a plan at hand (the plan screen's Print).
ExportResult Seating_Print(DataModule& dm, const SeatingPlan& plan, SeatingPrintout kind);
