#pragma once

class DataModule;

// An ensemble button: the item, its assigned layout and the first wording area become
// current. Item 10, the event program, always uses layout 1.
void EnsembleButton_Press(DataModule& dm, int item);

// A report button: which report the list print screen opens with.
void ReportButton_Press(DataModule& dm, int reportKind);
