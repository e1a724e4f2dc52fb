/*
 * Pairs each of the ten ensemble items with its chosen layout number and that layout's name from
 * the design; layout 0, meaning no paper, gets an empty name.
 */
#include "paper/item_assignments.h"

#include "paper/catalogue.h"
#include "paper/ensemble_config.h"

std::array<ItemAssignment, 10> itemAssignments(const PaperDesign& design,
                                               const EnsembleConfig& ensemble) {
    std::array<ItemAssignment, 10> a;
    for (int i = 0; i < 10; ++i) {
        const int n = ensemble.item_layout[size_t(i)];
        a[size_t(i)].layout = n;
        a[size_t(i)].layoutName = n > 0 ? design.layout(n).layout_name : QString();
    }
    return a;
}
