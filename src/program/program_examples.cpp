/*
 * Reads and writes example programs. A hand-written source of "Key: value" lines, with indented
 * lines as items, becomes one ProgramExample; any fault throws std::runtime_error naming the line.
 * Examples are stored as blocks: an EXAMPLE marker, the name, the type codes, a line count and the
 * program's own serialized lines; reading such blocks back warns through the diagnostics and skips
 * damaged ones. Lookup keeps the examples whose type codes include a given code.
 */
#include "program/program_examples.h"

#include "platform/text_files.h"
#include "program/program_file.h"

#include <stdexcept>

namespace {
[[noreturn]] void fail(int line, const QString& what) {
    throw std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(what).toStdString());
}

// Matches the shown text regardless of case and returns the first matching position.
int coverIndex(const QString& shown, int line) {
    for (int i = 0; i < kCoverTitleCount; ++i)
        if (shown.compare(QString::fromLatin1(coverTitles()[std::size_t(i)].shown),
                          Qt::CaseInsensitive) == 0)
            return i;
    fail(line, QStringLiteral("\"%1\" is not a cover title of the list.").arg(shown));
}

bool yesNo(const QString& value, int line) {
    if (value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return false;
    fail(line, QStringLiteral("expected yes or no, found \"%1\".").arg(value));
}
} // namespace

namespace {
void readNames(ProgramExample& ex, const QString& value, int line) {
    const QStringList forms{QStringLiteral("First"), QStringLiteral("First Middle"),
                            QStringLiteral("First Middle Last")};
    // "none" is recognised in any case and leaves nameForm as it was; other values must match one
    // of the three forms exactly, case included.
    ex.program.withNames = value.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    if (!ex.program.withNames)
        return;
    ex.program.nameForm = int(forms.indexOf(value));
    if (ex.program.nameForm < 0)
        fail(line, QStringLiteral("Names is none, First, First Middle or First Middle Last."));
}

// Case-insensitive: "Informal" sets dateForm 1; "none" turns dates off and resets dateForm to 0.
void readDate(ProgramExample& ex, const QString& value, int line) {
    const QString v = value.toLower();
    if (v != QLatin1String("none") && v != QLatin1String("formal") &&
        v != QLatin1String("informal"))
        fail(line, QStringLiteral("Date is none, Formal or Informal."));
    ex.program.withDate = v != QLatin1String("none");
    ex.program.dateForm = v == QLatin1String("informal") ? 1 : 0;
}

// The settings listed are on, the others off.
void readLayout(ProgramPage& page, const QString& value, int line) {
    // All four are cleared first, so an empty value turns all of them off, and "Auto Center,
    // Autospace Items" turns on exactly those two.
    page.autoCenter = page.autospaceHeadings = page.autospaceSubheads = page.autospaceItems = false;
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed().toLower();
        if (p == QLatin1String("auto center"))
            page.autoCenter = true;
        else if (p == QLatin1String("autospace headings"))
            page.autospaceHeadings = true;
        else if (p == QLatin1String("autospace subheads"))
            page.autospaceSubheads = true;
        else if (p == QLatin1String("autospace items"))
            page.autospaceItems = true;
        else
            fail(line, QStringLiteral("unknown layout setting \"%1\".").arg(part.trimmed()));
    }
}

// An indented line: an item under the page's last Head or Sub.
void readItemLine(ProgramPage* page, const QString& item, int line) {
    // The page is null until a Page line has been read.
    if (!page || page->headings.empty())
        fail(line, QStringLiteral("an item stands before any Head or Sub."));
    // Fails on the sixteenth item, checked before appending.
    if (page->headings.back().items.size() >= kProgramMaxItems)
        fail(line, QStringLiteral("a head holds at most %1 items.").arg(kProgramMaxItems));
    page->headings.back().items << item;
}

// Keys that describe the whole example; false when the key is not one of them.
bool readExampleKey(ProgramExample& ex, const QString& key, const QString& value, int line) {
    // Keys arrive lowercased; a repeated key overwrites the earlier value.
    if (key == QLatin1String("example"))
        ex.name = value;
    else if (key == QLatin1String("for"))
        ex.typeCodes = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    else if (key == QLatin1String("cover"))
        ex.program.coverTitle = coverIndex(value, line);
    else if (key == QLatin1String("names"))
        readNames(ex, value, line);
    else if (key == QLatin1String("date"))
        readDate(ex, value, line);
    else if (key == QLatin1String("location"))
        ex.program.withLocation = yesNo(value, line);
    else
        return false;
    return true;
}

// Keys that belong to the current Page.
void readPageKey(ProgramPage* page, const QString& key, const QString& value, int line) {
    if (!page)
        fail(line, QStringLiteral("\"%1\" belongs to a Page.").arg(key));
    // Head and Sub both add a heading; the flag tells a Sub, and later indented lines fill its
    // items.
    if (key == QLatin1String("title")) {
        page->title = value;
    } else if (key == QLatin1String("layout")) {
        readLayout(*page, value, line);
    } else if (key == QLatin1String("head") || key == QLatin1String("sub")) {
        if (int(page->headings.size()) >= kProgramMaxHeadings)
            fail(line, QStringLiteral("a page holds at most %1 heads.").arg(kProgramMaxHeadings));
        page->headings.push_back(ProgramHeading{value, key == QLatin1String("sub"), {}});
    } else {
        fail(line, QStringLiteral("unknown key \"%1\".").arg(key));
    }
}

// A "Key: value" line of the example or of its current page.
void readKeyLine(ProgramExample& ex, ProgramPage*& page, const QString& trimmed, int line) {
    // The first colon splits, so a value may itself contain colons.
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon < 0)
        fail(line, QStringLiteral("expected \"Key: value\", found \"%1\".").arg(trimmed));
    const QString key = trimmed.left(colon).trimmed().toLower();
    const QString value = trimmed.mid(colon + 1).trimmed();
    if (value.contains(QLatin1Char('"')))
        fail(line, QStringLiteral("a program text cannot hold a double quote."));
    // Example keys are tried first, so they are accepted anywhere, even after a Page line.
    if (readExampleKey(ex, key, value, line))
        return;
    if (key == QLatin1String("page")) {
        if (value != QLatin1String("1") && value != QLatin1String("2"))
            fail(line, QStringLiteral("Page is 1 (the service page) or 2 (the party page)."));
        // Updates the caller's pointer through the reference; later page keys and items go to this
        // page. Only the exact texts "1" and "2" pass, so "01" fails.
        page = &ex.program.page(value.toInt());
        return;
    }
    readPageKey(page, key, value, line);
}
} // namespace

ProgramExample parseExampleSource(const QString& text) {
    ProgramExample ex;
    ProgramPage* page = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString raw = lines[n];
        // Removes carriage returns so that files with CRLF line ends read the same.
        raw.remove(QLatin1Char('\r'));
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // Indentation alone tells an item from a key: any leading whitespace makes the trimmed
        // line an item.
        if (raw.front().isSpace())
            readItemLine(page, trimmed, n + 1);
        else
            readKeyLine(ex, page, trimmed, n + 1);
    }
    if (ex.name.isEmpty())
        fail(1, QStringLiteral("the example has no name (Example: ...)."));
    if (ex.typeCodes.isEmpty())
        fail(1, QStringLiteral("the example names no event type (For: ...)."));
    return ex;
}

QString serializeExamples(const std::vector<ProgramExample>& examples) {
    QStringList out;
    for (const ProgramExample& ex : examples) {
        // The serialized program ends with a line end, which leaves one empty piece after the
        // split; empty lines inside, such as an empty title, stay so that the count written
        // matches the lines read back.
        QStringList body = serializeProgram(ex.program).split(kCr);
        if (!body.isEmpty() && body.last().isEmpty())
            body.removeLast(); // the last line's end; empty titles stay
        // Each block is the marker, the name, the codes joined by spaces, the body's line count,
        // then the body.
        out << QStringLiteral("EXAMPLE") << ex.name << ex.typeCodes.join(QLatin1Char(' '))
            << QString::number(body.size());
        out << body;
    }
    return joinLines(out);
}

std::vector<ProgramExample> parseExamples(const QString& text, Diagnostics& diagnostics) {
    std::vector<ProgramExample> out;
    LineReader lines(text);
    // Lines outside a block are skipped until the next EXAMPLE marker.
    while (auto marker = lines.next()) {
        if (marker->trimmed() != QLatin1String("EXAMPLE"))
            continue;
        ProgramExample ex;
        const auto name = lines.next();
        const auto codes = lines.next();
        // The count line is read only when the codes line exists, so a truncated header consumes
        // no further line.
        const auto count = codes ? lines.next() : std::nullopt;
        const auto n = count ? parseCountLine(*count) : std::nullopt;
        // A missing header line, an unreadable count or one outside 0 to 100000 stops the reading:
        // the examples read before are returned, none after.
        if (!name || !codes || !n || *n < 0 || *n > 100000) {
            diagnostics.add(Diagnostic{QStringLiteral("An example program is damaged."),
                                       QStringLiteral("PROGRAM EXAMPLES"),
                                       QString::fromLatin1(kProgramExamplesFileName),
                                       lines.lineNumber(),
                                       {},
                                       DiagnosticLevel::Warning});
            break;
        }
        QStringList body;
        // Reads up to n lines; if the text ends first, the body is simply shorter and parseProgram
        // judges it.
        for (qint64 i = 0; i < *n; ++i)
            if (auto l = lines.next())
                body << *l;
        ProgramReadResult read = parseProgram(joinLines(body));
        // A body that does not parse is skipped with a warning, and reading goes on at the next
        // marker.
        if (read.damaged) {
            diagnostics.add(Diagnostic{QStringLiteral("The example program \"%1\" is damaged: %2")
                                           .arg(*name, read.problem),
                                       QStringLiteral("PROGRAM EXAMPLES"),
                                       QString::fromLatin1(kProgramExamplesFileName),
                                       lines.lineNumber(),
                                       {},
                                       DiagnosticLevel::Warning});
            continue;
        }
        ex.name = *name;
        // An empty codes line gives no type codes, so examplesFor never returns that example.
        ex.typeCodes = codes->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ex.program = read.program;
        out.push_back(ex);
    }
    return out;
}

std::vector<ProgramExample> examplesFor(const std::vector<ProgramExample>& all,
                                        const QString& typeCode) {
    std::vector<ProgramExample> out;
    // The match is exact, case included, and the result keeps the list's order.
    for (const ProgramExample& ex : all)
        if (ex.typeCodes.contains(typeCode))
            out.push_back(ex);
    return out;
}
