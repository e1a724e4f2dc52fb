#pragma once

#include "lists/page_source.h"
#include "seating/seating_print_data.h"

#include <memory>

class DataModule;

// The table cards on the paper the ensemble chose for its place cards, with the design's
// artwork loaded for them; nothing when the ensemble has no place card paper (the cards
// then print as plain folding cards on Letter).
std::unique_ptr<PageSource> TableCards_OnEnsemblePaper(DataModule& dm,
                                                       const SeatingPrintData& data);
