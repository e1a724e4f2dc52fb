#pragma once

#include "state/export_result.h"

class DataModule;

// The event program's cover side (front) or inside side (back), one sheet, as the
// program printing screen prints it: the saved program laid out as the editor lays it
// out, on the printer turned as the sheet lies. Nothing is written but the printout: a
// missing or damaged program file, or a page of the side that does not fit its paper,
// is an error.
ExportResult ExportProgramSide(DataModule& dm, bool inside);
