#include "platform/diagnostics.h"

// Groups items by comparing copies with their subject cleared, with a linear search for each item,
// so n diagnostics cost up to n² comparisons.
std::vector<Diagnostics::Counted> Diagnostics::counted() const {
    std::vector<Counted> out;
    for (const Diagnostic& d : items_) {
        Diagnostic kind = d;
        kind.subject.clear();
        auto it = std::find_if(out.begin(), out.end(), [&](const Counted& c) {
            Diagnostic seen = c.diagnostic;
            seen.subject.clear();
            return seen == kind;
        });
        if (it == out.end()) {
            out.push_back(Counted{d, 1, {}});
            it = out.end() - 1;
        } else {
            ++it->count;
        }
        // The count grows for every item, but the subjects only for a new, non-empty one: two
        // identical reports for one guest give a count of 2 and one subject.
        if (!d.subject.isEmpty() && !it->subjects.contains(d.subject))
            it->subjects.push_back(d.subject);
    }
    return out;
}

QString countedTail(const Diagnostics::Counted& counted) {
    const QStringList& who = counted.subjects;
    if (who.isEmpty())
        return counted.count > 1 ? QStringLiteral("(%1 times)").arg(counted.count) : QString();
    if (who.size() == 1)
        return QStringLiteral("(%1)").arg(who.front());
    const int named = std::min(int(who.size()), kSubjectsNamed);
    QString names = who.mid(0, named).join(QStringLiteral(", "));
    // Five subjects name three and add "and 2 more"; with two or three subjects the last ", "
    // becomes " and ", giving "A, B and C".
    if (who.size() > named)
        names += QStringLiteral(" and %1 more").arg(who.size() - named);
    else
        names.replace(names.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
    return QStringLiteral("(%1 guests: %2)").arg(who.size()).arg(names);
}
