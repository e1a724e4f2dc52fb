#pragma once

#include <array>
#include <QString>

// The layout assigned to an ensemble item and that layout's name; kept here so that
// the main screen's buttons can follow the paper assignment.
struct ItemAssignment {
    int layout = 0;
    QString layoutName;
};

struct EnsembleConfig;
struct PaperDesign;

// What the main screen's ensemble buttons need of the paper: each item's layout and
// that layout's name.
std::array<ItemAssignment, 10> itemAssignments(const PaperDesign& design,
                                               const EnsembleConfig& ensemble);
