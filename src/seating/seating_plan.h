#pragma once

#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int kMinTableSeats = 2;
inline constexpr int kMaxTableSeats = 30;
// Far beyond any hall; a file claiming more is not a plan.
inline constexpr int kMaxTables = 200;
inline constexpr int kMaxSeatingWishes = 5000;

enum class TableShape { Round = 0, Long = 1 };

// A table of the plan. Its number is what the guest list's table field holds and what
// place cards print; the name is an optional title ("Rose", "Head Table").
struct SeatingTable {
    int number = 1;
    QString name;
    TableShape shape = TableShape::Round;
    int seats = 8;
    bool head = false;

    // "Table 3", or the table's own name when it has one.
    QString title() const;
    bool operator==(const SeatingTable&) const = default;
};

// The paper the seating chart prints on: a sheet for an easel or a poster, or a poster's
// size made of Letter sheets cut and put together.
enum class ChartPaper {
    Letter = 0,
    Tabloid = 1,
    Poster18x24 = 2,
    TabloidTiled = 3,
    Poster18x24Tiled = 4
};
inline constexpr int kChartPaperCount = 5;

// Whether the chart is tiled over Letter sheets, and the poster it is laid out for.
bool chartTiled(ChartPaper paper);
ChartPaper chartPoster(ChartPaper paper);

enum class WishKind { Together = 0, Apart = 1 };

// A wish between two guest entries, each named by its guest key (seatingGuestKey).
struct SeatingWish {
    WishKind kind = WishKind::Together;
    QString first;
    QString second;
    bool operator==(const SeatingWish&) const = default;
};

// A guest entry the user fixed to a table.
struct FixedSeat {
    QString guest;
    int table = 0; // the table's number
    bool operator==(const FixedSeat&) const = default;
};

// Guest entries that should share tables (the bride's family, the groom's friends).
struct SeatingGroup {
    QString name;
    QStringList members;
    bool operator==(const SeatingGroup&) const = default;
};

// The plan of an event: its tables in the order the user keeps them, and the wishes.
// Who sits where is not here: the guest list's table field holds it.
struct SeatingPlan {
    std::vector<SeatingTable> tables;
    std::vector<SeatingWish> wishes;
    std::vector<FixedSeat> fixed;
    std::vector<SeatingGroup> groups;
    // Whether guests who have not replied yet are seated (with their invited count).
    bool includeUnreplied = true;
    ChartPaper chartPaper = ChartPaper::Letter;

    bool operator==(const SeatingPlan&) const = default;

    // The index of the table with that number; -1 when there is none.
    int tableIndex(int number) const;
    // The index of the table the guest list's table field names (its number); -1 when
    // the field is empty or names no table of the plan.
    int tableIndexOf(const QString& tableField) const;
    int totalSeats() const;
    // The lowest number no table has.
    int freeNumber() const;
    // Adds a table with the next free number; its index.
    int addTable(int seats, TableShape shape = TableShape::Round, const QString& name = {});
    // Removes a table and every fixing to it. Its guests become unseated in the guest list
    // by whoever applies the plan; they are never removed.
    void removeTable(int number);
    // Moves the table at index from one place up (-1) or down (+1) in the order.
    void moveTable(int index, int step);
    // The table a guest entry is fixed to (its number), 0 when none.
    int fixedTableOf(const QString& guest) const;
    // Fixes a guest entry to a table; table 0 releases it.
    void setFixed(const QString& guest, int table);
    // Whether the two entries carry a wish of that kind (either order).
    bool hasWish(WishKind kind, const QString& a, const QString& b) const;
    // Adds a wish unless it is there or names one entry twice; false when not added.
    bool addWish(WishKind kind, const QString& a, const QString& b);
    void removeWish(WishKind kind, const QString& a, const QString& b);
    // The group a guest entry belongs to; empty when none.
    QString groupOf(const QString& guest) const;
    // Puts a guest entry in the named group (made when there is none of that name, the
    // name's case and blanks aside), out of any other; an empty name takes it out of its
    // group. A group left without members is dropped.
    void setGroup(const QString& guest, const QString& group);
};
