/*
 * Operations on the seating plan's data. Tables are addressed by number, fixed seats are kept as
 * one entry per guest, wishes are unordered pairs, and groups are matched by name regardless of
 * case. Removing a table also drops fixed seats to its number. Setting a guest's group keeps the
 * guest in at most one group and drops groups left empty.
 */
#include "seating/seating_plan.h"

#include <algorithm>

bool chartTiled(ChartPaper paper) {
    return paper == ChartPaper::TabloidTiled || paper == ChartPaper::Poster18x24Tiled;
}

// A tiled paper maps to its untiled size, so layout and paper size treat both the same.
ChartPaper chartPoster(ChartPaper paper) {
    switch (paper) {
    case ChartPaper::TabloidTiled:
        return ChartPaper::Tabloid;
    case ChartPaper::Poster18x24Tiled:
        return ChartPaper::Poster18x24;
    default:
        return paper;
    }
}

QString SeatingTable::title() const {
    const QString own = name.trimmed();
    // A blank or all-space name falls back to "Table N".
    return own.isEmpty() ? QStringLiteral("Table %1").arg(number) : own;
}

int SeatingPlan::tableIndex(int number) const {
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].number == number)
            return int(i);
    // -1 when no table has the number.
    return -1;
}

int SeatingPlan::tableIndexOf(const QString& tableField) const {
    const QString text = tableField.trimmed();
    if (text.isEmpty())
        return -1;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // Text that parses as an integer is looked up only as a number, so a table named "12" is never
    // found by its name.
    if (isNumber)
        return tableIndex(number);
    // A field typed by hand may hold the table's name instead of its number.
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (!tables[i].name.trimmed().isEmpty() &&
            tables[i].name.trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int SeatingPlan::totalSeats() const {
    int total = 0;
    for (const SeatingTable& t : tables)
        total += t.seats;
    return total;
}

// The smallest unused number from 1, e.g. tables 1, 2 and 4 give 3.
int SeatingPlan::freeNumber() const {
    int n = 1;
    while (tableIndex(n) >= 0)
        ++n;
    return n;
}

int SeatingPlan::addTable(int seats, TableShape shape, const QString& name) {
    SeatingTable t;
    t.number = freeNumber();
    // Seats are clamped into the allowed range rather than refused.
    t.seats = std::clamp(seats, kMinTableSeats, kMaxTableSeats);
    t.shape = shape;
    t.name = name;
    tables.push_back(t);
    return int(tables.size()) - 1;
}

void SeatingPlan::removeTable(int number) {
    std::erase_if(tables, [number](const SeatingTable& t) { return t.number == number; });
    // Fixed seats are removed along with the table they point to.
    std::erase_if(fixed, [number](const FixedSeat& f) { return f.table == number; });
}

void SeatingPlan::moveTable(int index, int step) {
    const int to = index + step;
    // Does nothing when either index is outside the list. A step of -1 moves a table up one place.
    if (index < 0 || to < 0 || index >= int(tables.size()) || to >= int(tables.size()))
        return;
    std::swap(tables[std::size_t(index)], tables[std::size_t(to)]);
}

int SeatingPlan::fixedTableOf(const QString& guest) const {
    for (const FixedSeat& f : fixed)
        if (f.guest == guest)
            return f.table;
    // 0 means not fixed. setFixed also clears the seat for any table of 0 or less.
    return 0;
}

void SeatingPlan::setFixed(const QString& guest, int table) {
    // Removing first keeps at most one fixed seat per guest.
    std::erase_if(fixed, [&guest](const FixedSeat& f) { return f.guest == guest; });
    if (table > 0)
        fixed.push_back({guest, table});
}

bool SeatingPlan::hasWish(WishKind kind, const QString& a, const QString& b) const {
    return std::any_of(wishes.begin(), wishes.end(), [&](const SeatingWish& w) {
        return w.kind == kind &&
               ((w.first == a && w.second == b) || (w.first == b && w.second == a));
    });
}

bool SeatingPlan::addWish(WishKind kind, const QString& a, const QString& b) {
    // Refuses a pair of one guest with itself, an empty key, or a pair already present in either
    // order, and returns false.
    if (a == b || a.isEmpty() || b.isEmpty() || hasWish(kind, a, b))
        return false;
    wishes.push_back({kind, a, b});
    return true;
}

void SeatingPlan::removeWish(WishKind kind, const QString& a, const QString& b) {
    std::erase_if(wishes, [&](const SeatingWish& w) {
        return w.kind == kind &&
               ((w.first == a && w.second == b) || (w.first == b && w.second == a));
    });
}

QString SeatingPlan::groupOf(const QString& guest) const {
    for (const SeatingGroup& g : groups)
        if (g.members.contains(guest))
            return g.name;
    return {};
}

void SeatingPlan::setGroup(const QString& guest, const QString& group) {
    const QString name = group.simplified();
    // The guest is taken out of every group first, so moving or clearing a group leaves no old
    // membership.
    for (SeatingGroup& g : groups)
        g.members.removeAll(guest);
    if (!name.isEmpty()) {
        // A name matched regardless of case joins the existing group and keeps that group's
        // spelling.
        auto same = std::find_if(groups.begin(), groups.end(), [&name](const SeatingGroup& g) {
            return g.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same == groups.end())
            same = groups.insert(groups.end(), SeatingGroup{name, {}});
        same->members << guest;
    }
    // Groups left without members are removed, including the one the guest just left.
    std::erase_if(groups, [](const SeatingGroup& g) { return g.members.isEmpty(); });
}
