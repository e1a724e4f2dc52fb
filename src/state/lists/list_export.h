#pragma once

#include "lists/list_kinds.h"
#include "state/export_result.h"

class DataModule;

// Prints a printout of the list print screen as its PRINT button would, without a
// screen: every page, once, on dm.printer. printItem chooses among the envelopes and
// labels (their first selection option); the other printouts have none.
ExportResult ExportListPrintout(DataModule& dm, ReportKind kind, int printItem = 0);

// The printer calibration sheet.
ExportResult ExportCalibrationSheet(DataModule& dm);
