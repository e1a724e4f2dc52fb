/*
 * Holds the paper stock selector's decisions that do not need the screen: which program options a
 * design allows, which ensemble items lose a layout the design lacks, and the design count
 * caption. Only releaseEmptySlots changes its input.
 */
#include "paper/selector_rules.h"

#include <cmath>

ProgramOptions programOptionsFor(const PaperDesign& design) {
    ProgramOptions o;
    const Layout& first = design.layout(1);
    if (first.isEmpty()) {
        o.markPlainPaper = true;
        return o;
    }
    // Example: an 11 x 8.5 sheet holding one card whose first area sits at left 6.0, 4.0 wide and
    // 6.0 tall passes every test and enables option 1. The same card on a 14 x 8.5 sheet still
    // fits the shape but leaves option 1 disabled and plain paper unmarked.
    bool shapeFits = first.rows == 1 && first.columns == 1 && !first.areas.isEmpty();
    if (shapeFits) {
        const TextArea& a = first.areas.first();
        shapeFits = a.area_width > 3.0f && a.area_height > a.area_width &&
                    first.sheet_width > first.sheet_height &&
                    a.area_left > first.sheet_width / 2.0f;
    }
    // Compared with a small tolerance because the sizes are floats.
    const bool letterWide =
        std::abs(first.sheet_width - 11.0f) < 1e-4f && std::abs(first.sheet_height - 8.5f) < 1e-4f;
    o.markPlainPaper = !shapeFits;
    o.option1Enabled = shapeFits && letterWide;
    return o;
}

QVector<int> releaseEmptySlots(EnsembleConfig& ensemble, const PaperDesign& design) {
    QVector<int> released;
    for (int i = 0; i < 10; ++i) {
        int& n = ensemble.item_layout[size_t(i)];
        // A number outside 1..8 also counts as empty, since layout() returns the shared empty slot
        // for it.
        if (n != 0 && design.layout(n).isEmpty()) {
            n = 0;
            released.append(i);
        }
    }
    return released;
}

// Only exactly 1 is singular; 0 gives "0 designs".
QString designCountText(int count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" design") : QStringLiteral(" designs"));
}
