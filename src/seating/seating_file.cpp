/*
 * Reads and writes the seating plan file. parseSeatingFile checks the version text, then reads the
 * unreplied switch, the chart paper and the four counted lists in the same order formatSeatingFile
 * writes them. It reads through PlanReader, which adds range checks to ItemReader and keeps the
 * first error with its line. Any failure throws away the partly read plan, so the caller gets
 * either a whole plan or an error. Reading and writing must keep the same order of items.
 */
#include "seating/seating_file.h"

#include "platform/text_files.h"

#include <optional>
#include <set>

namespace {

const QString kVersion = QStringLiteral("SEATING1");

// Each reader returns nullopt on bad input and records why. Later reads after a failure still go
// through fail, but only the first message is kept.
class PlanReader {
public:
    explicit PlanReader(const QString& text) : items_(text) {}

    std::optional<qint64> count(qint64 max) {
        const auto n = items_.nextInt();
        if (!n || *n < 0 || *n > max)
            return fail(QStringLiteral("a count out of range")), std::nullopt;
        return n;
    }
    std::optional<qint64> number(qint64 lo, qint64 hi) {
        const auto n = items_.nextInt();
        if (!n || *n < lo || *n > hi)
            return fail(QStringLiteral("a number out of range")), std::nullopt;
        return n;
    }
    std::optional<QString> text() {
        auto t = items_.nextText();
        if (!t)
            fail(QStringLiteral("a missing or broken text"));
        return t;
    }
    void fail(const QString& what) {
        if (error.isEmpty())
            error = QStringLiteral("%1 on line %2").arg(what).arg(items_.line());
    }
    QString error;

private:
    ItemReader items_;
};

bool readTables(PlanReader& r, SeatingPlan& plan) {
    const auto n = r.count(kMaxTables);
    if (!n)
        return false;
    std::set<int> numbers;
    for (qint64 i = 0; i < *n; ++i) {
        SeatingTable t;
        const auto name = r.text();
        // Table numbers are limited to 1 through 9999. Fixed seats refer to tables by this number.
        const auto number = r.number(1, 9999);
        const auto shape = r.number(0, 1);
        const auto seats = r.number(kMinTableSeats, kMaxTableSeats);
        const auto head = r.number(0, 1);
        if (!name || !number || !shape || !seats || !head)
            return false;
        // Duplicate numbers are refused because tables are looked up by number, and tableIndex
        // returns only the first match.
        if (!numbers.insert(int(*number)).second) {
            r.fail(QStringLiteral("table %1 twice").arg(*number));
            return false;
        }
        t.name = *name;
        t.number = int(*number);
        // shape and head have been checked to be 0 or 1 before they are converted.
        t.shape = TableShape(*shape);
        t.seats = int(*seats);
        t.head = *head == 1;
        plan.tables.push_back(t);
    }
    return true;
}

bool readWishes(PlanReader& r, SeatingPlan& plan) {
    const auto n = r.count(kMaxSeatingWishes);
    if (!n)
        return false;
    for (qint64 i = 0; i < *n; ++i) {
        const auto kind = r.number(0, 1);
        const auto a = r.text();
        const auto b = r.text();
        if (!kind || !a || !b)
            return false;
        // Wishes are stored as read. The checks addWish makes for equal or repeated keys are not
        // applied here.
        plan.wishes.push_back({WishKind(*kind), *a, *b});
    }
    return true;
}

bool readFixed(PlanReader& r, SeatingPlan& plan) {
    const auto n = r.count(kMaxSeatingWishes);
    if (!n)
        return false;
    for (qint64 i = 0; i < *n; ++i) {
        const auto guest = r.text();
        // The table number is range-checked only, not matched against the tables read above.
        const auto table = r.number(1, 9999);
        if (!guest || !table)
            return false;
        plan.fixed.push_back({*guest, int(*table)});
    }
    return true;
}

bool readGroups(PlanReader& r, SeatingPlan& plan) {
    const auto n = r.count(kMaxSeatingWishes);
    if (!n)
        return false;
    for (qint64 i = 0; i < *n; ++i) {
        SeatingGroup g;
        const auto name = r.text();
        // A group's member count has the same bound as the lists.
        const auto members = r.count(kMaxSeatingWishes);
        if (!name || !members)
            return false;
        g.name = *name;
        for (qint64 m = 0; m < *members; ++m) {
            const auto member = r.text();
            if (!member)
                return false;
            g.members.push_back(*member);
        }
        plan.groups.push_back(g);
    }
    return true;
}

} // namespace

SeatingFileContent parseSeatingFile(const QString& text) {
    SeatingFileContent out;
    PlanReader r(text);
    // A missing text (nullopt) also fails this comparison. This message replaces the line-numbered
    // error form.
    if (r.text() != kVersion) {
        out.error = QStringLiteral("not a seating plan (line 1)");
        return out;
    }
    const auto unreplied = r.number(0, 1);
    const auto chart = r.number(0, kChartPaperCount - 1);
    // && stops at the first failed step. Each reader continues from where the one before it
    // stopped, so the order must match formatSeatingFile.
    const bool whole = unreplied && chart && readTables(r, out.plan) && readWishes(r, out.plan) &&
                       readFixed(r, out.plan) && readGroups(r, out.plan);
    if (!whole) {
        out.error = r.error;
        // The plan is cleared, so a failed parse returns no half-filled plan.
        out.plan = {};
        return out;
    }
    out.plan.includeUnreplied = *unreplied == 1;
    out.plan.chartPaper = ChartPaper(*chart);
    out.ok = true;
    return out;
}

QString formatSeatingFile(const SeatingPlan& plan) {
    ItemWriter w;
    w.number(qint64(plan.includeUnreplied ? 1 : 0)).number(qint64(int(plan.chartPaper))).endLine();
    w.number(qint64(plan.tables.size())).endLine();
    for (const SeatingTable& t : plan.tables)
        w.text(t.name)
            .number(qint64(t.number))
            .number(qint64(int(t.shape)))
            .number(qint64(t.seats))
            .number(qint64(t.head ? 1 : 0))
            .endLine();
    w.number(qint64(plan.wishes.size())).endLine();
    for (const SeatingWish& s : plan.wishes)
        w.number(qint64(int(s.kind))).text(s.first).text(s.second).endLine();
    w.number(qint64(plan.fixed.size())).endLine();
    for (const FixedSeat& f : plan.fixed)
        w.text(f.guest).number(qint64(f.table)).endLine();
    w.number(qint64(plan.groups.size())).endLine();
    for (const SeatingGroup& g : plan.groups) {
        w.text(g.name).number(qint64(g.members.size()));
        for (const QString& m : g.members)
            w.text(m);
        w.endLine();
    }
    // The version text comes first, matching the first check in parseSeatingFile.
    return kVersion + kCr + w.result();
}
