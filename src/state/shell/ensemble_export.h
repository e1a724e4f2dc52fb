#pragma once

#include "state/export_result.h"

class DataModule;

// Prints an ensemble item (0 Invitations to 9 At Home Cards) as its Print button would,
// without a screen: the saved wording and choices, the assigned paper and its artwork,
// the print counts from the guest list (one card per guest, or per individual name, for
// a personalised wording: all of them), on dm.printer. The current event must be loaded
// and the guest list read.
// Place cards can come in table order.
ExportResult ExportEnsembleItem(DataModule& dm, int item, bool tableOrder = false);
