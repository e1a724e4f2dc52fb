#pragma once

#include "guests/guest_csv.h"

#include <QString>

class DataModule;

// The guest list to and from CSV files: what the manager's Import and Export and the
// command line share.

// The file read whole and taken apart; a file that cannot be opened is an error too.
CsvTable GuestCsv_ReadFile(const QString& path);

enum class GuestImportMode { Add, Replace };

// How many guests the list can take in this mode. Adding to a list that holds only the
// sample guest replaces that guest.
int GuestImport_Room(const DataModule& dm, GuestImportMode mode);

// Puts the plan's guests into the list (after the guests kept in Add mode), then sorts
// and saves it as the manager does and reads it back. All or nothing: a plan with
// problems, or a save that fails, leaves the list and its file as they were. error says
// why when false.
bool GuestImport_Apply(DataModule& dm, const GuestImportPlan& plan, GuestImportMode mode,
                       QString* error);

// Writes the list as a CSV file (the file is replaced whole or not at all).
bool GuestList_ExportCsv(const DataModule& dm, const QString& path, QString* error);
