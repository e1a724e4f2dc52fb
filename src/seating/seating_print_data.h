#pragma once

#include "guests/guest_list.h"
#include "platform/canvas.h"
#include "seating/seating_plan.h"
#include "seating/seating_roster.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class SeatingPrintout { Chart, EscortList, TableCards };

// One table as the chart and its card show it.
struct SeatingTableBlock {
    QString title;    // "Table 3", or the table's name
    QString subtitle; // "Table 3" under a named table; empty otherwise
    bool head = false;
    QStringList names; // the people at it, by last name
};

// One line of the escort list: a seated guest entry and its table.
struct SeatingEscortEntry {
    QString name;
    QString table;
};

// What the seating printouts print: the event's title, the tables in the plan's order
// and the seated guests by name, in the event's lettering.
struct SeatingPrintData {
    QString eventName;
    FontSpec lettering;
    ChartPaper chartPaper = ChartPaper::Letter;
    std::vector<SeatingTableBlock> tables;
    std::vector<SeatingEscortEntry> escorts;
};

// The printouts' content from the plan and who sits where. A guest entry's people show
// by their individual names when it has them, else by its full name; guests come in
// last-name order without regard to case.
SeatingPrintData seatingPrintData(const GuestList& guests, const SeatingPlan& plan,
                                  const SeatingRoster& roster, const QString& eventName,
                                  const FontSpec& lettering);
