#pragma once

class DataModule;
class Ui;

// Forces Letter paper in portrait and measures the printer's unprintable margins; the
// result is dm.print.PrinterOK. The margins are measured even when the paper check
// fails.
void CheckOrient(DataModule& dm);

// Mode 1 applies Letter paper and the job's OrientationMode first (-1 leaves the
// orientation); mode 0 only measures the margins.
void GetPrinterShiftAndOrientation(DataModule& dm, int mode);

// Forces Letter paper; false (after telling the user) when the printer stays on another
// size. Every Print and Make Test Print button asks this first.
bool PrinterPaperSize(DataModule& dm);

// The Printer Setup button of the print screens: the set-up dialog shows the Letter paper
// every printout is laid out on; a user who picks another paper there is told that the
// program prints on Letter and sets it back. Then CheckOrient. False when there is no
// printer or the user cancels.
bool PrinterSetup_Run(DataModule& dm);

// What to do when the printer ignores the orientation that the program sets.
void PrinterAdvisory_Show(Ui& ui);
