// The wording libraries: data/wordings/<type code>/ holds one source file per ensemble
// item (item<N>.txt), and optionally addins.txt and footnotes.txt; they become the
// three library files with one section per event type.
#include "builder.h"
#include "wording_fit.h"

#include "event/event_type.h"
#include "platform/encoding.h"
#include "wording/tags.h"
#include "wording/wording_library.h"
#include "wording/wording_line.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {
// Subfolder of the source directory that holds one folder per event type code.
const QString kFolder = QStringLiteral("wordings");
// Caps the messages listed by Mistakes::raise; the header still gives the full count.
constexpr int kMaxReportedMistakes = 60;

// The most lines one wording of each item may have; what fits the papers' wording areas.
int itemLineLimit(int item) {
    // Item numbers index kItemTitles: 0 and 1 are invitations and announcements, 4 pew cards and 6
    // place cards.
    switch (item) {
    case 0:
    case 1:
        return 16;
    case 4:
        return 8;
    case 6:
        return 6;
    default:
        return 12;
    }
}
// Limits for add-in and footnote files, passed to checkFile through Use::lineLimit just like the
// item limits.
constexpr int kAddInLineLimit = 6;
constexpr int kFootnoteLineLimit = 3;

// Indexed by item number. buildWordings renames items 4 and 9 for event types without wedding
// papers.
const char* const kItemTitles[] = {"Invitations",     "Announcements",   "Respond Cards",
                                   "Reception Cards", "Pew Cards",       "Direction Cards",
                                   "Place Cards",     "Thank You Notes", "Informal Notes",
                                   "At Home Cards",   "Event Program"};

// Gathers every problem so that one run reports them all. Callers test any() and then call
// raise(), which throws them all as a single BuildError.
class Mistakes {
public:
    void add(const QString& file, int line, const QString& what) {
        // A line number of 0 or less marks a problem with the whole file, so the message carries
        // no line number.
        list_.push_back(line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                                 : QStringLiteral("%1: %2").arg(file, what));
    }
    bool any() const { return !list_.isEmpty(); }
    [[noreturn]] void raise() const {
        // With 75 mistakes, for example, the first 60 are listed, then "... and 15 more", under a
        // header that counts 75.
        QStringList shown = list_.mid(0, kMaxReportedMistakes);
        if (list_.size() > kMaxReportedMistakes)
            shown.push_back(QStringLiteral("... and %1 more").arg(list_.size() - shown.size()));
        throw BuildError(
            QStringLiteral("%1 mistake(s) in the wording sources:\n").arg(list_.size()) +
            shown.join(QLatin1Char('\n')));
    }

private:
    QStringList list_;
};

// One typographic style throughout: straight quotes and apostrophes, which every file
// form and printer font holds alike, and the spaced ellipsis of formal stationery.
void checkTypography(const QString& file, int lineNo, const QString& text, Mistakes& m) {
    // The loop stops at the first curly quote, so a line yields at most one message of this kind
    // however many it holds.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x201B || u == 0x201C ||
            u == 0x201D || u == 0x201E || u == 0x2032 || u == 0x2033) {
            m.add(file, lineNo,
                  QStringLiteral("a curly quote (%1); the wordings use straight quotes and "
                                 "apostrophes (')")
                      .arg(c));
            break;
        }
    }
    if (text.contains(QLatin1Char('&')))
        m.add(file, lineNo,
              QStringLiteral("an ampersand; the wording screen advises \"and\" in its place, "
                             "so the library writes \"and\" too"));
    // Both the single ellipsis character and two or more adjacent full stops are caught; ". . ."
    // passes because spaces separate its stops.
    if (text.contains(QChar(0x2026)) || text.contains(QLatin1String("..")))
        m.add(file, lineNo,
              QStringLiteral("an unspaced ellipsis; the wordings write it as spaced full stops "
                             "(\"Shh . . . it's a surprise!\")"));
}

// One "= Title" block of a source file. lines and lineNumbers run in parallel, so each kept line
// keeps its source line number for messages.
struct SourceEntry {
    QString title;
    int titleLine = 0;
    QStringList lines;
    QVector<int> lineNumbers;
};

// What a file's wordings are for; decides the line limit and the tags allowed.
struct Use {
    const EventType* type = nullptr;
    // Ensemble items use 0 and up; checkLine compares this value with kPlaceCardsItem to decide
    // where guest tags may appear. type is dereferenced and must not be null.
    int item = -1; // -1 add-ins, -2 footnotes
    int lineLimit = 0;
};

// Splits the bytes on newlines and decodes each line on its own, so an invalid line is reported
// with its number and skipped while parsing goes on. Lines starting with "##" are dropped, "="
// starts a new entry, and non-empty text before the first title is a mistake.
QVector<SourceEntry> parseSource(const QString& file, const QByteArray& bytes, Mistakes& m) {
    QVector<SourceEntry> entries;
    const QList<QByteArray> raw = bytes.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        const int lineNo = i + 1;
        QByteArray rawLine = raw[i];
        // Accepts CRLF line ends as well as LF.
        if (rawLine.endsWith('\r'))
            rawLine.chop(1);
        // Bytes that end in a newline split into a final empty piece; it is skipped so that it
        // does not become an extra blank line.
        if (i == raw.size() - 1 && rawLine.isEmpty())
            break;
        // A fresh stateless decoder for each line keeps one line's error from affecting the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8(rawLine);
        if (utf8.hasError()) {
            m.add(file, lineNo, QStringLiteral("the line is not UTF-8 text"));
            continue;
        }
        if (lineNo == 1 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Comment lines are dropped before any check, so they are neither checked nor kept as
        // blank lines of the entry.
        if (line.startsWith(QLatin1String("##")))
            continue;
        // Trailing blanks would only shift a centred line.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (line.startsWith(QLatin1Char('='))) {
            SourceEntry e;
            // For example, "=  Formal" becomes the title "Formal", since trailing blanks were
            // already removed above.
            e.title = line.mid(1).trimmed();
            e.titleLine = lineNo;
            checkTypography(file, lineNo, e.title, m);
            if (e.title.isEmpty())
                m.add(file, lineNo, QStringLiteral("the title is empty"));
            else if (!isCp1252Encodable(e.title))
                m.add(file, lineNo,
                      QStringLiteral("the title has characters outside Windows-1252"));
            // The entry is kept even when its title is empty or faulty, so its lines are still
            // checked.
            entries.push_back(e);
            continue;
        }
        if (entries.isEmpty()) {
            if (!line.isEmpty())
                m.add(file, lineNo, QStringLiteral("text before the first \"= Title\" line"));
            continue;
        }
        // Blank lines inside an entry are kept as empty wording lines.
        entries.last().lines.push_back(line);
        entries.last().lineNumbers.push_back(lineNo);
    }
    for (SourceEntry& e : entries) {
        // Trailing blank lines are removed from both lists together so they stay parallel. An
        // entry with only blank lines ends up empty, which checkFile reports.
        while (!e.lines.isEmpty() && e.lines.last().isEmpty()) {
            e.lines.removeLast();
            e.lineNumbers.removeLast();
        }
    }
    return entries;
}

QString typeLabel(const EventType& t) {
    return QStringLiteral("event type %1 (%2)").arg(t.code, t.name);
}

bool typeHasField(const EventType& t, const QString& code) {
    // Only fields whose used() returns true count, so a declared but unused field does not allow
    // its tag.
    for (const NameField& f : t.nameFields)
        if (f.used() && f.code == code)
            return true;
    return false;
}

// personalising gathers the guest tag codes seen so far in one wording, so repeats across its
// lines are caught and checkFile can test which tags the wording holds.
void checkLine(const QString& file, int lineNo, const QString& line, const Use& use,
               QSet<QString>& personalising, Mistakes& m) {
    if (!isCp1252Encodable(line)) {
        m.add(file, lineNo,
              QStringLiteral("a character outside Windows-1252 (no emoji or "
                             "symbols the printer font cannot hold)"));
    }
    checkTypography(file, lineNo, line, m);
    // Stops at the first double quote or control character, so this loop adds at most one message
    // per line.
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            m.add(file, lineNo,
                  QStringLiteral("a double quote (\") cannot be stored in a wording line; "
                                 "quote with straight single quotes (') instead"));
            break;
        }
        if (c.unicode() < 0x20) {
            m.add(file, lineNo, QStringLiteral("a control character (a tab?) in the line"));
            break;
        }
    }
    // Walks each "[" in turn. A tag is "[", a three-character code and "]" at offset 4, and the
    // scan gives up at the first "[" that does not fit that form.
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = line.indexOf(QLatin1Char('['), from);
        if (p < 0)
            break;
        if (p + kTagLength > line.size() || line[p + 4] != QLatin1Char(']')) {
            m.add(file, lineNo,
                  QStringLiteral("a \"[\" that does not start a tag of the form [XYZ]; the "
                                 "program would take it for one"));
            break;
        }
        const QString code = line.mid(p + 1, 3);
        const QString tag = QLatin1Char('[') + code + QLatin1Char(']');
        if (!isKnownTagCode(code)) {
            m.add(file, lineNo, QStringLiteral("unknown tag %1").arg(tag));
        } else if (isNameFieldCode(code) && !typeHasField(*use.type, code)) {
            m.add(file, lineNo,
                  QStringLiteral("the tag %1 needs the name field %2, which %3 does not have")
                      .arg(tag, code, typeLabel(*use.type)));
        } else if (isPersonalisingCode(code)) {
            if (use.item != kPlaceCardsItem)
                m.add(file, lineNo,
                      QStringLiteral("the guest tag %1 belongs on place cards only").arg(tag));
            else if (personalising.contains(code))
                m.add(file, lineNo,
                      QStringLiteral("%1 on more than one line of the wording").arg(tag));
            // Inserted even when a mistake was just recorded, so checkFile's later tests still see
            // the tag.
            personalising.insert(code);
        }
        from = p + kTagLength;
    }
    if (line.contains(QLatin1String(" [WTP]")))
        m.add(file, lineNo, QStringLiteral("[WTP] brings its own leading blank: write [WTM][WTP]"));
    if (line.contains(QLatin1String("at [RTM]"), Qt::CaseInsensitive))
        m.add(file, lineNo, QStringLiteral("[RTM] already starts with \"at \""));
    // Comparing the counts of "]" and "[" catches a stray "]", which the scan above, looking only
    // for "[", would miss.
    if (line.count(QLatin1Char(']')) != line.count(QLatin1Char('[')))
        m.add(file, lineNo, QStringLiteral("a \"]\" outside a tag"));
}

// Where a file's wordings came from, for the fit check's messages.
constexpr int kFootnotesSource = -2;
// Records one checked file so that the fit checks can map the k-th library entry back to its title
// line in that file.
struct ItemSource {
    const EventType* type = nullptr;
    int item = 0; // or kFootnotesSource
    QString file;
    // Filled by checkFile in step with the entries it returns, so index k matches in both.
    QVector<int> titleLines;
};

// Returns one LibraryEntry for each wording that has lines; a wording with no lines is left out of
// both the result and titleLines. Wordings with duplicate titles or too many lines are still
// returned, because the recorded mistakes stop the build before anything is written.
QVector<LibraryEntry> checkFile(const QString& file, const QByteArray& bytes, const Use& use,
                                Mistakes& m, QVector<int>* titleLines = nullptr) {
    const QVector<SourceEntry> entries = parseSource(file, bytes, m);
    if (entries.isEmpty()) {
        m.add(file, 0, QStringLiteral("the file holds no wording (\"= Title\" then its lines)"));
        return {};
    }
    QVector<LibraryEntry> out;
    QSet<QString> titles;
    for (int i = 0; i < entries.size(); ++i) {
        const SourceEntry& e = entries[i];
        if (titles.contains(e.title))
            m.add(file, e.titleLine, QStringLiteral("the title \"%1\" is used twice").arg(e.title));
        titles.insert(e.title);
        if (e.lines.isEmpty()) {
            m.add(file, e.titleLine, QStringLiteral("the title \"%1\" has no lines").arg(e.title));
            continue;
        }
        if (e.lines.size() > use.lineLimit)
            m.add(file, e.titleLine,
                  QStringLiteral("\"%1\" has %2 lines; at most %3 fit here")
                      .arg(e.title)
                      .arg(e.lines.size())
                      .arg(use.lineLimit));
        // A fresh set for each wording, so guest tags are only compared within one wording.
        QSet<QString> personalising;
        for (int k = 0; k < e.lines.size(); ++k)
            checkLine(file, e.lineNumbers[k], e.lines[k], use, personalising, m);
        if (personalising.contains(QStringLiteral("GRN")) &&
            personalising.contains(QStringLiteral("GIN")))
            m.add(file, e.titleLine,
                  QStringLiteral("[GRN] and [GIN] cannot share a wording; the program would "
                                 "refuse to print it"));
        // Ticking "Individual Name Cards" selects the item's last wording.
        if (personalising.contains(QStringLiteral("GIN")) && i != entries.size() - 1)
            m.add(file, e.titleLine,
                  QStringLiteral("[GIN] belongs in the last place card wording only, the "
                                 "individual name card"));
        out.push_back({e.title, e.lines});
        if (titleLines)
            titleLines->push_back(e.titleLine);
    }
    return out;
}

// Linear search by type code. The returned pointer points into sections and holds only while that
// vector is unchanged.
const LibrarySection* sectionOf(const QVector<LibrarySection>& sections, const EventType& t) {
    for (const LibrarySection& s : sections)
        if (s.typeCode == t.code)
            return &s;
    return nullptr;
}

// A footnote prints alone in a corner of the invitations and announcements: each one
// must fit there beside any wording.
void checkFootnotesFit(const WordingFitCheck& check, const QVector<LibrarySection>& sections,
                       const ItemSource& src, Mistakes& m) {
    // An event type without a section yields no footnote messages here.
    const LibrarySection* section = sectionOf(sections, *src.type);
    if (!section)
        return;
    for (const int item : {kInvitationsItem, kAnnouncementsItem}) {
        // Skips items the type lacks and items without a known paper; checkFit reports a missing
        // paper against the item files.
        if (!src.type->hasItem(item) || !check.missingPaper(item).isEmpty())
            continue;
        // Bounded by both sizes, which checkFile keeps equal.
        for (int k = 0; k < section->footnotes.size() && k < src.titleLines.size(); ++k) {
            const QStringList faults =
                check.footnoteFaults(*src.type, item, section->footnotes[k].lines);
            if (faults.isEmpty())
                continue;
            m.add(src.file, src.titleLines[k],
                  QStringLiteral("%1, footnote %2 \"%3\" does not fit in ROR mode on the "
                                 "master ensemble's %4 (%5): %6")
                      .arg(typeLabel(*src.type))
                      .arg(k + 1)
                      .arg(section->footnotes[k].title, check.paperLabel(item),
                           section->itemTitles[std::size_t(item)],
                           faults.join(QStringLiteral("; "))));
        }
    }
}

// Every library wording must fit its item's default paper in ROR mode, filled in with
// a long but realistic event: otherwise a new event's first preview says OUT OF RANGE.
void checkFit(const BuildContext& ctx, const QVector<LibrarySection>& sections,
              const QVector<ItemSource>& sources, Mistakes& m) {
    // Built once and shared by every source checked below.
    const WordingFitCheck check(ctx);
    for (const ItemSource& src : sources) {
        if (src.item == kFootnotesSource) {
            checkFootnotesFit(check, sections, src, m);
            continue;
        }
        // A missing paper is reported once for the file, and that file's wordings are not
        // fit-checked.
        const QString paperFault = check.missingPaper(src.item);
        if (!paperFault.isEmpty()) {
            m.add(src.file, 0, paperFault);
            continue;
        }
        const LibrarySection* section = sectionOf(sections, *src.type);
        if (!section)
            continue;
        // Entry k here lines up with src.titleLines[k] because checkFile fills both together.
        const QVector<LibraryEntry>& entries = section->items[std::size_t(src.item)];
        for (int k = 0; k < entries.size() && k < src.titleLines.size(); ++k) {
            const QStringList faults = check.faults(*src.type, src.item, entries[k].lines);
            if (faults.isEmpty())
                continue;
            m.add(src.file, src.titleLines[k],
                  QStringLiteral("%1, %2, wording %3 \"%4\" does not fit in ROR mode on the "
                                 "master ensemble's %5: %6")
                      .arg(typeLabel(*src.type), section->itemTitles[std::size_t(src.item)])
                      .arg(k + 1)
                      .arg(entries[k].title, check.paperLabel(src.item),
                           faults.join(QStringLiteral("; "))));
        }
    }
}

// Returns false only when the path does not exist; any other read failure still throws from
// readSource.
bool readIfExists(const BuildContext& ctx, const QString& relative, QByteArray& bytes) {
    if (!QFileInfo::exists(QDir(ctx.sourceDir).filePath(relative)))
        return false;
    bytes = readSource(ctx, relative);
    return true;
}
} // namespace

// Builds one LibrarySection per event type from its folder, collecting source mistakes across all
// types. Fit checks run only once the sources are free of mistakes, and the three library files
// are written from the same sections only after both stages pass.
void buildWordings(const BuildContext& ctx) {
    const QVector<EventType> types = readEventTypeSources(ctx);
    Mistakes m;
    QVector<LibrarySection> sections;
    const QDir root(QDir(ctx.sourceDir).filePath(kFolder));
    // Collects every type code so that folders matching no event type can be flagged after the
    // loop.
    QSet<QString> codes;
    QVector<ItemSource> itemSources;
    for (const EventType& t : types) {
        codes.insert(t.code);
        const QString dirRel = kFolder + QLatin1Char('/') + t.code;
        const QString dirPath = QDir(ctx.sourceDir).filePath(dirRel);
        LibrarySection s;
        s.typeCode = t.code;
        // Titles are set before the folder check because the messages below quote them.
        for (int item = 0; item < kEnsembleItemCount; ++item) {
            s.itemTitles[std::size_t(item)] = QString::fromLatin1(kItemTitles[item]);
            if (item == 4 && !t.hasWeddingPapers())
                s.itemTitles[std::size_t(item)] = QStringLiteral("Name Cards");
            if (item == 9 && !t.hasWeddingPapers())
                s.itemTitles[std::size_t(item)] = QStringLiteral("Address Cards");
        }
        // A type without a folder gets no section; the recorded mistake stops the build before the
        // fit checks.
        if (!QFileInfo(dirPath).isDir()) {
            m.add(dirPath, 0,
                  QStringLiteral("missing: %1 needs its wording folder").arg(typeLabel(t)));
            continue;
        }
        // Names allowed in this folder; an item file is added only for items the type includes,
        // and any other .txt file is reported below.
        QSet<QString> expected = {QStringLiteral("addins.txt"), QStringLiteral("footnotes.txt")};
        for (int item = 0; item < kWordingItemCount; ++item) {
            const QString name = QStringLiteral("item%1.txt").arg(item);
            const QString rel = dirRel + QLatin1Char('/') + name;
            const QString path = QDir(ctx.sourceDir).filePath(rel);
            QByteArray bytes;
            const bool present = readIfExists(ctx, rel, bytes);
            if (!t.hasItem(item)) {
                if (present)
                    m.add(path, 0,
                          QStringLiteral("%1 does not include item %2 (%3)")
                              .arg(typeLabel(t))
                              .arg(item)
                              .arg(s.itemTitles[std::size_t(item)]));
                continue;
            }
            expected.insert(name);
            if (!present) {
                m.add(path, 0,
                      QStringLiteral("missing: %1 includes item %2 (%3)")
                          .arg(typeLabel(t))
                          .arg(item)
                          .arg(s.itemTitles[std::size_t(item)]));
                continue;
            }
            // checkFile fills src.titleLines, and the source is queued for the fit checks.
            ItemSource src{&t, item, path, {}};
            s.items[std::size_t(item)] =
                checkFile(path, bytes, {&t, item, itemLineLimit(item)}, m, &src.titleLines);
            itemSources.push_back(src);
        }
        // Reused for both optional files; readIfExists overwrites it only when the file exists.
        QByteArray bytes;
        const QString addRel = dirRel + QStringLiteral("/addins.txt");
        if (readIfExists(ctx, addRel, bytes)) {
            s.hasAddIns = true;
            // Add-ins get no ItemSource, so they are never fit-checked.
            s.addIns = checkFile(QDir(ctx.sourceDir).filePath(addRel), bytes,
                                 {&t, -1, kAddInLineLimit}, m);
        }
        const QString footRel = dirRel + QStringLiteral("/footnotes.txt");
        if (readIfExists(ctx, footRel, bytes)) {
            s.hasFootnotes = true;
            ItemSource src{&t, kFootnotesSource, QDir(ctx.sourceDir).filePath(footRel), {}};
            s.footnotes =
                checkFile(src.file, bytes, {&t, -2, kFootnoteLineLimit}, m, &src.titleLines);
            itemSources.push_back(src);
        }
        // A misspelt file name would otherwise be left out without a word.
        for (const QString& name : QDir(dirPath).entryList({QStringLiteral("*.txt")}, QDir::Files))
            if (!expected.contains(name))
                m.add(QDir(dirPath).filePath(name), 0,
                      QStringLiteral("not a wording source name (item0.txt ... item9.txt, "
                                     "addins.txt, footnotes.txt)"));
        sections.push_back(s);
    }
    // Flags subfolders of the wording folder whose names are not event type codes.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!codes.contains(name))
            m.add(root.filePath(name), 0,
                  QStringLiteral("no event type has the code \"%1\"").arg(name));
    // Stops here so that the fit checks run only on sources that passed every check above.
    if (m.any())
        m.raise();
    checkFit(ctx, sections, itemSources, m);
    if (m.any())
        m.raise();
    // All three library files come from the same sections, with writeLibrary choosing the part by
    // kind.
    writeOutput(ctx, QString::fromLatin1(kWordingLibraryFile),
                writeLibrary(LibraryKind::Wordings, sections));
    writeOutput(ctx, QString::fromLatin1(kAddInLibraryFile),
                writeLibrary(LibraryKind::AddIns, sections));
    writeOutput(ctx, QString::fromLatin1(kFootnoteLibraryFile),
                writeLibrary(LibraryKind::Footnotes, sections));
}
