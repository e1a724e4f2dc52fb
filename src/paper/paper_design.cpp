/*
 * Looks up a design's layouts by their 1-based number and decides which layouts each ensemble item
 * may be offered.
 */
#include "paper/paper_design.h"

namespace {
// A single shared default Layout whose name marks it empty. It is returned for numbers that have
// no slot, so callers can always test isEmpty().
const Layout& emptyLayout() {
    static const Layout empty;
    return empty;
}
} // namespace

const Layout& PaperDesign::layout(int number) const {
    if (number < 1 || number > kLayoutCount)
        return emptyLayout();
    return layouts[size_t(number - 1)];
}

// Unlike layout(), a bad number gives null rather than the shared empty layout, which must not be
// changed.
Layout* PaperDesign::slot(int number) {
    if (number < 1 || number > kLayoutCount)
        return nullptr;
    return &layouts[size_t(number - 1)];
}

QVector<int> layoutsOffered(int item, const PaperDesign& design) {
    QVector<int> candidates;
    switch (item) {
    case 0:
    case 1:
        candidates = {1, 2};
        break;
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9:
        candidates = {3, 4};
        break;
    case 4:
        candidates = {3, 4, 8};
        break;
    case 6:
        // Tent layouts replace the flat ones when the design has its first tent.
        if (!design.layout(5).isEmpty())
            candidates = {5, 6};
        else
            candidates = {3, 4, 7};
        break;
    default:
        break;
    }
    // Candidates are filtered by the design's slots; for item 4, a design whose layout 8 is empty
    // offers only those of 3 and 4 that are present.
    QVector<int> offered;
    for (int n : candidates)
        if (!design.layout(n).isEmpty())
            offered.append(n);
    return offered;
}
