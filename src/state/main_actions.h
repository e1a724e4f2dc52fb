#pragma once

class DataModule;

// Every activation of the main screen: re-reads what other screens may have changed
// (the guest list, and with it whether the Place Card List has names to print).
void MainScreen_Activate(DataModule& dm);

// An ensemble button: the item, its assigned layout and the first wording area become
// current. Item 10, the event program, always uses layout 1.
void EnsembleButton_Press(DataModule& dm, int item);

// A report button: which report the list print screen opens with.
void ReportButton_Press(DataModule& dm, int reportKind);
