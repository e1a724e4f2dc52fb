/*
 * Reads and writes two plain-text files: the program data file and the hand-over of placed lines
 * to printing. ProgramReader breaks lines into numbers on blanks or commas, and hands out a whole
 * line whenever a text is wanted. The helpers wholeIn, checkBox, numberIn and textLine turn a
 * missing or out-of-range value into a Damage carrying a message. parseProgram catches that Damage
 * and keeps whatever it read before it, with the line; parseHandover returns nothing instead. Each
 * serializer writes fields in exactly the order its parser reads them, so a change to one side
 * must be matched on the other.
 */
#include "program/program_file.h"

#include "platform/text_files.h"

#include <cmath>
#include <QRegularExpression>

namespace {
QString numberText(double value) {
    // Eight significant digits in the shortest form, so 10.2 is written as "10.2" and not with
    // trailing zeros.
    return QString::number(value, 'g', 8);
}

// Numbers item by item, line after line; a text is the next whole line.
class ProgramReader {
public:
    explicit ProgramReader(const QString& text) : lines_(text) {}

    // pending_ is refilled only when it is empty, so numbers packed on one line and numbers spread
    // over several read the same. A blank line gives no tokens and the loop moves to the next
    // line. A token that does not parse, or is infinite or NaN, is still consumed and yields
    // nothing.
    std::optional<double> number() {
        while (pending_.isEmpty()) {
            const auto line = lines_.next();
            if (!line)
                return std::nullopt;
            static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
            pending_ = line->split(separators, Qt::SkipEmptyParts);
        }
        bool ok = false;
        const double value = pending_.takeFirst().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
    std::optional<int> whole() {
        const auto value = number();
        // Fractions and values beyond a million are rejected before the int cast, so 2.5 or 1e9
        // give nothing instead of a truncated or overflowing int.
        if (!value || *value != std::floor(*value) || std::abs(*value) > 1e6)
            return std::nullopt;
        return int(*value);
    }
    std::optional<QString> text() {
        // Numbers still unread on the current line are dropped, so a text always starts on a fresh
        // line.
        pending_.clear(); // the rest of a line of numbers
        return lines_.next();
    }
    int line() const { return lines_.lineNumber(); }

private:
    LineReader lines_;
    QStringList pending_;
};

// Thrown by the reading helpers and caught in parseProgram and parseHandover, which turn it into
// their reports.
struct Damage {
    QString problem;
};

// Both bounds are inclusive: with low 0 and high 2, a stored 3 throws "The ... is 3; it must lie
// between 0 and 2."
int wholeIn(ProgramReader& r, int low, int high, const char* what) {
    const auto value = r.whole();
    if (!value)
        throw Damage{
            QStringLiteral("The %1 is missing or not a whole number.").arg(QLatin1String(what))};
    if (*value < low || *value > high)
        throw Damage{QStringLiteral("The %1 is %2; it must lie between %3 and %4.")
                         .arg(QLatin1String(what))
                         .arg(*value)
                         .arg(low)
                         .arg(high)};
    return *value;
}

// A check box as stored: 0 off; 1 on, and -1 (as older files have it) on as well.
bool checkBox(ProgramReader& r, const char* what) {
    return wholeIn(r, -1, 1, what) != 0;
}

double numberIn(ProgramReader& r, double low, double high, const char* what) {
    const auto value = r.number();
    if (!value || *value < low || *value > high)
        throw Damage{QStringLiteral("The %1 is missing or out of range.").arg(QLatin1String(what))};
    return *value;
}

QString textLine(ProgramReader& r, const char* what) {
    const auto value = r.text();
    if (!value)
        throw Damage{QStringLiteral("The %1 is missing.").arg(QLatin1String(what))};
    return *value;
}

// Reads the fields in the order serializeProgram writes a page. The heading and item counts are
// bounded, so a damaged count cannot make the loops run far past the file.
void readPage(ProgramReader& r, ProgramPage& page) {
    page.autoCenter = checkBox(r, "Auto Center setting");
    page.autospaceHeadings = checkBox(r, "Autospace Headings setting");
    page.autospaceSubheads = checkBox(r, "Autospace SubHeads setting");
    page.autospaceItems = checkBox(r, "Autospace Items setting");
    page.fontSize = numberIn(r, 1.0, 72.0, "font size");
    // The stored factor must still be a valid number to keep later values aligned, but its value
    // is thrown away.
    numberIn(r, 0.0, 10.0, "spacing factor"); // starts at 1 again on every read
    page.spacingFactor = 1.0;
    page.title = textLine(r, "page title");
    const int count = wholeIn(r, 0, kProgramMaxHeadings, "number of headings");
    for (int h = 0; h < count; ++h) {
        ProgramHeading heading;
        heading.text = textLine(r, "heading");
        heading.subHead = checkBox(r, "sub head setting");
        const int items = wholeIn(r, 0, kProgramMaxItems, "number of items");
        // Kept as read so far: the heading counts even when an item is missing.
        page.headings.push_back(heading);
        // If an item is missing here, the Damage leaves this heading in the page with the items
        // read so far.
        for (int i = 0; i < items; ++i)
            page.headings.back().items.append(textLine(r, "item"));
    }
}
} // namespace

// Writes the cover title, each "flag form" pair, and the location flag, then each page as "four
// flags", "size factor", the title, the heading count, and per heading its text, "sub-head flag,
// item count" and one line per item. Booleans are written as 0 or 1.
QString serializeProgram(const Program& p) {
    QStringList out;
    out << QString::number(p.coverTitle);
    out << QStringLiteral("%1 %2").arg(int(p.withNames)).arg(p.nameForm);
    out << QStringLiteral("%1 %2").arg(int(p.withDate)).arg(p.dateForm);
    out << QString::number(int(p.withLocation));
    for (const ProgramPage& page : p.pages) {
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(int(page.autoCenter))
                   .arg(int(page.autospaceHeadings))
                   .arg(int(page.autospaceSubheads))
                   .arg(int(page.autospaceItems));
        out << numberText(page.fontSize) + QLatin1Char(' ') + numberText(page.spacingFactor);
        out << page.title;
        out << QString::number(page.headings.size());
        for (const ProgramHeading& h : page.headings) {
            out << h.text;
            out << QStringLiteral("%1 %2").arg(int(h.subHead)).arg(h.items.size());
            out << h.items;
        }
    }
    return joinLines(out);
}

ProgramReadResult parseProgram(const QString& text) {
    ProgramReadResult result;
    ProgramReader r(text);
    Program& p = result.program;
    try {
        p.coverTitle = wholeIn(r, 0, kCoverTitleCount - 1, "cover title");
        p.withNames = checkBox(r, "with Names setting");
        p.nameForm = wholeIn(r, 0, kNameFormCount - 1, "name form");
        p.withDate = checkBox(r, "with DTG setting");
        p.dateForm = wholeIn(r, 0, kDateFormCount - 1, "date form");
        p.withLocation = checkBox(r, "with Location setting");
        // Each page in p.pages is read in turn; after a Damage, the pages not yet reached keep
        // their defaults.
        for (ProgramPage& page : p.pages)
            readPage(r, page);
    } catch (const Damage& damage) {
        result.damaged = true;
        result.problem = damage.problem;
        result.line = std::max(1, r.line());
    }
    // Applies to the read pages and to the defaulted pages alike, as ProgramReadResult promises.
    for (ProgramPage& page : p.pages)
        page.spacingFactor = 1.0;
    return result;
}

// Per page: the count less one, then three lines per placed line: its alignment code as a single
// character, "x y size", and its text.
QString serializeHandover(const ProgramPages& pages) {
    QStringList out;
    for (const auto& lines : pages) {
        // The count is stored less one, as the format has it: -1 for an empty page.
        out << QString::number(qsizetype(lines.size()) - 1);
        for (const ProgramLine& line : lines) {
            out << QString(QChar(char16_t(line.code)));
            out << QStringLiteral("%1 %2 %3").arg(line.x).arg(line.y).arg(numberText(line.size));
            out << line.text;
        }
    }
    return joinLines(out);
}

std::optional<ProgramPages> parseHandover(const QString& text, QString* error) {
    ProgramReader r(text);
    ProgramPages pages;
    // The number of lines the text holds: 10 newlines give 11. This bounds the count check below.
    const qsizetype totalLines = text.count(QLatin1Char('\n')) + 1;
    try {
        for (auto& lines : pages) {
            const auto stored = r.whole();
            if (!stored || *stored < -1)
                throw Damage{QStringLiteral("A page's line count is missing or wrong.")};
            // A stored -1 gives 0 lines for the page.
            const int count = *stored + 1;
            // Three lines each: a count beyond what the file holds is damage.
            if (qsizetype(count) * 3 > totalLines)
                throw Damage{QStringLiteral("A page's line count is larger than the file.")};
            for (int i = 0; i < count; ++i) {
                ProgramLine line;
                const QString code = textLine(r, "alignment code").trimmed();
                // Exactly one character, one of the ProgramAlign codes, so the cast below always
                // yields a named alignment.
                if (code.size() != 1 || !QStringLiteral("CLIDR").contains(code))
                    throw Damage{QStringLiteral("An alignment code is not one of C, L, I, D, R.")};
                line.code = ProgramAlign(code.at(0).unicode());
                line.x = wholeIn(r, -1000000, 1000000, "position");
                line.y = wholeIn(r, -1000000, 1000000, "position");
                line.size = numberIn(r, 0.5, 200.0, "size");
                line.text = textLine(r, "text");
                lines.push_back(line);
            }
        }
    } catch (const Damage& damage) {
        if (error)
            *error = damage.problem + QStringLiteral(" (line %1)").arg(std::max(1, r.line()));
        return std::nullopt;
    }
    return pages;
}
