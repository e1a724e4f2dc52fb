/*
 * Builds the printouts' content from the roster's seated parties. It sorts them by last name, then
 * fills one block per plan table and one escort line per party in that sorted order, so each
 * table's names and the escort list both read alphabetically.
 */
#include "seating/seating_print_data.h"

#include <algorithm>
#include <QCollator>

namespace {

// A seated party waiting to be sorted: its collation key and its index into the roster's parties.
struct Seated {
    QString sortKey;
    int party;
};

} // namespace

SeatingPrintData seatingPrintData(const GuestList& guests, const SeatingPlan& plan,
                                  const SeatingRoster& roster, const QString& eventName,
                                  const FontSpec& lettering) {
    SeatingPrintData d;
    d.eventName = eventName;
    d.lettering = lettering;
    d.chartPaper = plan.chartPaper;
    std::vector<Seated> seated;
    for (std::size_t i = 0; i < roster.parties.size(); ++i) {
        const SeatingParty& p = roster.parties[i];
        if (p.table < 0)
            continue;
        const GuestRecord& g = guests.guest(p.guest);
        seated.push_back(
            {g.last_name.simplified() + QLatin1Char(' ') + g.name_line.simplified(), int(i)});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so two entries with the same last name and name line keep their roster
    // order.
    std::stable_sort(seated.begin(), seated.end(), [&collator](const Seated& a, const Seated& b) {
        return collator.compare(a.sortKey, b.sortKey) < 0;
    });
    // Blocks are pushed in plan order, so a party's table index from the roster indexes d.tables
    // directly.
    for (const SeatingTable& t : plan.tables) {
        SeatingTableBlock b;
        b.title = t.title();
        if (!t.name.trimmed().isEmpty())
            b.subtitle = QStringLiteral("Table %1").arg(t.number);
        b.head = t.head;
        d.tables.push_back(b);
    }
    for (const Seated& s : seated) {
        const SeatingParty& p = roster.parties[std::size_t(s.party)];
        const GuestRecord& g = guests.guest(p.guest);
        const QString name = seatingGuestKey(g);
        SeatingTableBlock& block = d.tables[std::size_t(p.table)];
        QStringList individuals;
        for (const QString& n : g.individualNames())
            if (!n.trimmed().isEmpty())
                individuals << n.simplified();
        // An entry with no non-blank individual name shows once, by its full key.
        if (individuals.isEmpty())
            block.names << name;
        else
            block.names << individuals;
        d.escorts.push_back({name, plan.tables[std::size_t(p.table)].title()});
    }
    return d;
}
