// Prints every wording, add-in and footnote of the built libraries filled in with a
// sample event, so that the wordings can be read as they will print.
#include "event/event_record.h"
#include "event/event_type.h"
#include "guests/guest_list.h"
#include "platform/diagnostics.h"
#include "sample_event.h"
#include "wording/tags.h"
#include "wording/wording_library.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// What substitution found (an unknown tag) goes to stderr, marked.
int reportDiagnostics(const Diagnostics& diagnostics) {
    // Each diagnostic goes on one line: CRLF breaks in its text become " / ".
    for (const Diagnostic& d : diagnostics.items())
        std::fprintf(
            stderr, "MESSAGE [%s]: %s\n", qPrintable(d.title),
            qPrintable(QString(d.what).replace(QLatin1String("\r\n"), QLatin1String(" / "))));
    // The count feeds main's exit status.
    return int(diagnostics.size());
}

// Footnotes are substituted as plain strings; other entries are wrapped as wording lines,
// substituted, then reduced back to text. One Diagnostics collects the whole section, so its
// messages follow the section's output.
int printEntries(const char* heading, const QVector<LibraryEntry>& entries,
                 const TagSources& sources, bool footnote) {
    Diagnostics diagnostics;
    std::printf("\n=== %s: %d\n", heading, int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const LibraryEntry& e = entries[i];
        std::printf("\n--- %d. %s\n", i + 1, qPrintable(e.title));
        QStringList lines;
        if (footnote) {
            lines = Footnote_Substitute(e.lines, sources, diagnostics);
        } else {
            lines = wordingTexts(
                Wording_Substitute(plainWordingLines(e.lines), 1, sources, diagnostics));
        }
        for (const QString& l : lines)
            std::printf("    | %s\n", qPrintable(l));
    }
    return reportDiagnostics(diagnostics);
}

// An unreadable file gives an empty array; the parsers decide what that means, and for the
// event-type list main stops with exit code 2.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Defaults to an app folder beside the executable's folder.
    QString appDir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app"));
    QString only;
    int onlyItem = -1;
    // Each option needs a following value; a trailing one without it is ignored. A non-numeric
    // --item becomes 0 through toInt, selecting item 0 alone.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--app"))
            appDir = args[++i];
        else if (args[i] == QLatin1String("--type"))
            only = args[++i];
        else if (args[i] == QLatin1String("--item"))
            onlyItem = args[++i].toInt();
    }
    // Checked after parsing, so --help anywhere wins over the other options.
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("usage: orvella_wording_proof [--app APP_DIR] [--type 01] [--item 0]\n");
        return 0;
    }
    const QDir dir(appDir);
    const EventTypeList types =
        parseEventTypeList(readAll(dir.filePath(QString::fromLatin1(kEventTypeListFileName))));
    if (!types.productOk || types.types.isEmpty()) {
        std::fprintf(stderr, "%s: no event-type list; build the installation data first\n",
                     qPrintable(dir.filePath(QString::fromLatin1(kEventTypeListFileName))));
        return 2;
    }
    int messages = 0;
    const QByteArray ew = readAll(dir.filePath(QString::fromLatin1(kWordingLibraryFile)));
    const QByteArray ea = readAll(dir.filePath(QString::fromLatin1(kAddInLibraryFile)));
    const QByteArray ef = readAll(dir.filePath(QString::fromLatin1(kFootnoteLibraryFile)));
    const GuestList guests = sampleGuests();
    int problems = 0;
    for (const EventType& t : types.types) {
        if (!only.isEmpty() && t.code != only)
            continue;
        const EventRecord event = sampleEvent(t.code);
        TagSources sources;
        sources.event = &event;
        sources.guests = &guests;
        sources.individualNames = sampleIndividualNames();
        std::printf("\n################ %s %s ################\n", qPrintable(t.code),
                    qPrintable(t.name));
        // Items 0 to 9 that the type has; --item narrows this to one.
        for (int item = 0; item < 10; ++item) {
            if (!t.hasItem(item) || (onlyItem >= 0 && item != onlyItem))
                continue;
            const LibraryRead r = parseLibrary(LibraryKind::Wordings, ew, t.code, item);
            // A read failure is counted, but whatever entries came back are still printed.
            if (r.status != LibraryRead::Status::Ok) {
                std::fprintf(stderr, "item %d: the wording library cannot be read (%s)\n", item,
                             qPrintable(r.error));
                ++problems;
            }
            const QString heading = QStringLiteral("%1 (item %2)")
                                        .arg(itemSingularName(item, t.hasWeddingPapers()))
                                        .arg(item);
            messages += printEntries(qPrintable(heading), r.entries, sources, false);
        }
        // Add-ins and footnotes belong to the type, not an item, so they print only when every
        // item or item 0 is selected.
        if (onlyItem < 0 || onlyItem == 0) {
            const LibraryRead a = parseLibrary(LibraryKind::AddIns, ea, t.code);
            // A negative count skips printing; the status still counts as a problem below.
            if (a.count >= 0)
                messages += printEntries("Add-ins", a.entries, sources, false);
            const LibraryRead f = parseLibrary(LibraryKind::Footnotes, ef, t.code);
            if (f.count >= 0)
                messages += printEntries("Footnotes", f.entries, sources, true);
            if (a.status != LibraryRead::Status::Ok || f.status != LibraryRead::Status::Ok)
                ++problems;
        }
    }
    // Exit 1 when any library failed to read or any substitution message was printed, 0 otherwise.
    return problems + messages > 0 ? 1 : 0;
}
