/*
 * Puts a run in table order in three steps: each guest's table field becomes a sort key, a stable
 * sort of positions by those keys gives the new order, and the entries, guest indices and names
 * are then copied from a snapshot of the run into that order.
 */
#include "print/table_order.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// Numbered tables first by number, then named ones by name, then no table.
std::tuple<int, int, QString> tableKey(const QString& field) {
    const QString table = field.trimmed();
    if (table.isEmpty())
        return {2, 0, QString()};
    bool number = false;
    const int n = table.toInt(&number);
    // A whole number such as "12" or "-3" sorts by its value; "12a" fails toInt and sorts as a
    // name, case-folded so that "Head" and "head" tie.
    if (number)
        return {0, n, QString()};
    return {1, 0, table.toCaseFolded()};
}

} // namespace

void orderByTable(PrintEntries& entries, const GuestList& guests) {
    PrintList& list = entries.list;
    const int count = int(list.guests.size());
    std::vector<int> order(std::size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    // Keys compare as tuples, group first: fields "10", "Head", "", "2" give (0,10), (1,0,"head"),
    // (2,0), (0,2), so the order is "2", "10", "Head", then the empty one.
    std::vector<std::tuple<int, int, QString>> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(tableKey(guests.guest(list.guests[i]).table_nr));
    // Stable, so guests with equal keys keep the list's order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    const bool names = list.names.size() == count;
    // Reads come from this snapshot while the run is overwritten in place; without it a moved
    // entry could be read again after being replaced.
    const PrintEntries was = entries;
    for (int i = 0; i < count; ++i) {
        const int from = order[std::size_t(i)];
        // An entry is moved only where the old run had one at the source position.
        if (from < was.entries.size())
            entries.entries[i] = was.entries[from];
        list.guests[i] = was.list.guests[from];
        if (names)
            list.names[i] = was.list.names[from];
    }
}
