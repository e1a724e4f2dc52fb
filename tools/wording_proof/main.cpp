// Prints every wording, add-in and footnote of the built libraries filled in with a
// sample event, so that the wordings can be read as they will print.
#include "event/date_words.h"
#include "event/event_record.h"
#include "event/event_type.h"
#include "guests/guest_list.h"
#include "platform/ui.h"
#include "wording/tags.h"
#include "wording/wording_library.h"

#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Messages (an unknown tag, a damaged library) go to stderr, marked.
class ConsoleUi : public Ui {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgIcon, MsgButtons b) override {
        std::fprintf(
            stderr, "MESSAGE [%s]: %s\n", qPrintable(title),
            qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" / "))));
        ++count;
        return defaultAnswer(b);
    }
    std::optional<QString> input(const QString&, const QString&, const QString& d) override {
        return d;
    }
    void busy(bool) override {}
    void pump() override {}
    int count = 0;
};

void set(EventRecord& e, const char* code, const QString& value) {
    const int i = EventRecord::indexOf(QString::fromLatin1(code));
    if (i >= 0)
        e.fields[std::size_t(i)] = value;
}

// The sample event: 4 June 2027 at 4:30 PM, reception at 6:00 PM, reply by 21 May.
EventRecord sampleEvent(const QString& typeCode) {
    EventRecord e;
    const QDate date(2027, 6, 4);
    const ClockTime time{4, 30, Half::PM};
    const ClockTime reception{6, 0, Half::PM};
    const QDate respond = date.addDays(-14);
    e[EventField::EventDate] = storedDateText(date);
    e[EventField::WDT] = writtenDate(date);
    e[EventField::WDY] = dayName(date);
    e[EventField::WDN] = ordinalDayWord(date.day());
    e[EventField::WMN] = monthName(date);
    e[EventField::WYR] = yearInWords(date.year());
    e[EventField::Uyr] = capitalizedFirst(e[EventField::WYR]);
    e[EventField::EventTime] = storedTimeText(time);
    const TimeWords tw = timeInWords(time);
    e[EventField::WTM] = tw.words;
    e[EventField::WTP] = tw.partOfDay;
    e[EventField::ReceptionTime] = storedTimeText(reception);
    const TimeWords rw = timeInWords(reception);
    e[EventField::RTM] = QStringLiteral("at ") + rw.words + rw.partOfDay;
    e[EventField::RespondDate] = storedDateText(respond);
    e[EventField::RDT] = writtenDate(respond);
    e[EventField::RDY] = dayOfMonthWords(respond);

    e[EventField::WL0] = QStringLiteral("Saint Columba's Church");
    e[EventField::WL1] = QString(); // no room: the line must disappear
    e[EventField::WL2] = QStringLiteral("212 Linden Avenue");
    e[EventField::WL3] = QStringLiteral("Maple Falls, Vermont");
    e[EventField::RL0] = QStringLiteral("The Orchard House");
    e[EventField::RL1] = QStringLiteral("The Garden Room");
    e[EventField::RL2] = QStringLiteral("48 Old Mill Road");
    e[EventField::RL3] = QStringLiteral("Maple Falls, Vermont");
    e[EventField::IR0] = QStringLiteral("Mr. and Mrs. Thomas Whitfield");
    e[EventField::IR1] = QString();
    e[EventField::IR2] = QStringLiteral("17 Birchwood Lane");
    e[EventField::IR3] = QStringLiteral("Maple Falls, Vermont 05999");
    e[EventField::AH0] = QStringLiteral("Eleanor and Samuel Okafor");
    e[EventField::AH1] = QStringLiteral("Apartment 4B");
    e[EventField::AH2] = QStringLiteral("90 Harbour Street");
    e[EventField::AH3] = QStringLiteral("Port Ellery, Maine 04999");

    set(e, "BGN", "Eleanor");
    set(e, "BMN", "Grace");
    set(e, "BSN", "Whitfield");
    set(e, "BPN", "Mr. and Mrs. Thomas Whitfield");
    set(e, "GGN", "Samuel");
    set(e, "GMN", "James");
    set(e, "GSN", "Okafor");
    set(e, "GPN", "Dr. and Mrs. Peter Okafor");
    set(e, "HST", "Mrs. Margaret Lindqvist");
    set(e, "TEL", "(555) 014-2270");
    set(e, "HNR", "Dorothy Ann Bellamy");
    set(e, "ORG", "The Harbourview Garden Society");
    set(e, "BYR", "seventieth");
    set(e, "STM", "a surprise party");
    set(e, "CNM", "Oliver Thomas Brandt");
    set(e, "NCN", "Oliver");
    set(e, "DYR", "2027");
    set(e, "DDT", "Bachelor of Science in Nursing");
    set(e, "BDT", "the twenty-second of May");
    set(e, "BTM", "half past six in the morning");
    set(e, "BWT", "seven pounds, four ounces, twenty inches");
    set(e, "ADT", "fiftieth");
    set(e, "BTM", "half past six in the morning");
    set(e, "ETM", "seven o'clock");

    // Values whose meaning differs by type.
    const std::map<QString, std::vector<std::pair<const char*, const char*>>> byType = {
        {"01", {{"HST", ""}}},
        {"02", {{"HNR", "Dorothy Bellamy"}, {"HST", "her children and grandchildren"}}},
        {"03",
         {{"BGN", "Helen"},
          {"BSN", "Marsh"},
          {"GGN", "Arthur"},
          {"GSN", "Penrose"},
          {"BYR", "1977"},
          {"HST", "their children"}}},
        {"04",
         {{"HNR", "Walter James Penhallow"},
          {"HST", "The Penhallow Family"},
          {"BYR", "1941"},
          {"ORG", "the Maple Falls Public Library"}}},
        {"05",
         {{"HNR", "Clara Louise Fenwick"},
          {"NCN", "Clara"},
          {"ORG", "Northfield State University"},
          {"BYR", "2027"},
          {"HST", "Mr. and Mrs. Robert Fenwick"}}},
        {"06",
         {{"BPN", "Anna and Lukas Brandt"},
          {"GPN", "Miriam Hale and David Osei"},
          {"ORG", "Saint Columba's Church"}}},
        {"07",
         {{"CNM", "Rebecca Leah Adler"},
          {"NCN", "Rebecca"},
          {"HNR", "Bat Mitzvah"},
          {"BPN", "Naomi and Daniel Adler"},
          {"ORG", "Congregation Beth Shalom"},
          {"DDT", "Parashat Shelach"}}},
        {"08",
         {{"HNR", "Harold Jenkins"},
          {"ORG", "Maple Falls Savings and Trust"},
          {"BYR", "thirty-five"},
          {"HST", "his colleagues"},
          {"STM", "four o'clock"}}},
        {"09",
         {{"BGN", "Eleanor"},
          {"BSN", "Whitfield"},
          {"GGN", "Samuel"},
          {"GSN", "Okafor"},
          {"HST", "Mr. and Mrs. Thomas Whitfield"}}},
        {"10",
         {{"HNR", "Lucy Whitfield"},
          {"CNM", "bridal"},
          {"HST", "Emma Ruiz and Jane Cho"},
          {"ORG", "The Linen Cupboard and Hearth & Home"}}},
        {"11",
         {{"HNR", "Walter James Penhallow"},
          {"BYR", "1941"},
          {"DDT", "the twentieth of May"},
          {"HST", "The Penhallow Family"},
          {"ORG", "the Maple Falls Public Library"}}},
        {"12",
         {{"BSN", "Castellano"},
          {"HST", "the Castellano cousins"},
          {"BYR", "tenth"},
          {"STM", "noon"},
          {"ETM", "six o'clock"}}},
    };
    const auto it = byType.find(typeCode);
    if (it != byType.end())
        for (const auto& [code, value] : it->second)
            set(e, code, QString::fromUtf8(value));
    return e;
}

GuestList sampleGuests() {
    GuestList g;
    GuestRecord r;
    r.name_line = QStringLiteral("Mr. and Mrs. Henry");
    r.last_name = QStringLiteral("Castellano");
    r.table_nr = QStringLiteral("7");
    r.rebuildFullName();
    g.records.push_back(r);
    return g;
}

void printEntries(const char* heading, const QVector<LibraryEntry>& entries,
                  const TagSources& sources, Ui& ui, bool footnote) {
    std::printf("\n=== %s: %d\n", heading, int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const LibraryEntry& e = entries[i];
        std::printf("\n--- %d. %s\n", i + 1, qPrintable(e.title));
        QStringList lines;
        if (footnote) {
            lines = Footnote_Substitute(e.lines, sources, ui);
        } else {
            lines = wordingTexts(Wording_Substitute(plainWordingLines(e.lines), 1, sources, ui));
        }
        for (const QString& l : lines)
            std::printf("    | %s\n", qPrintable(l));
    }
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString appDir =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app"));
    QString only;
    int onlyItem = -1;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--app"))
            appDir = args[++i];
        else if (args[i] == QLatin1String("--type"))
            only = args[++i];
        else if (args[i] == QLatin1String("--item"))
            onlyItem = args[++i].toInt();
    }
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
    ConsoleUi ui;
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
        sources.individualNames = {QStringLiteral("Henry Castellano"),
                                   QStringLiteral("Rosa Castellano")};
        std::printf("\n################ %s %s ################\n", qPrintable(t.code),
                    qPrintable(t.name));
        for (int item = 0; item < 10; ++item) {
            if (!t.hasItem(item) || (onlyItem >= 0 && item != onlyItem))
                continue;
            const LibraryRead r = parseLibrary(LibraryKind::Wordings, ew, t.code, item);
            if (r.status != LibraryRead::Status::Ok) {
                std::fprintf(stderr, "item %d: the wording library cannot be read (%s)\n", item,
                             qPrintable(r.error));
                ++problems;
            }
            const QString heading = QStringLiteral("%1 (item %2)")
                                        .arg(itemSingularName(item, t.hasWeddingPapers()))
                                        .arg(item);
            printEntries(qPrintable(heading), r.entries, sources, ui, false);
        }
        if (onlyItem < 0 || onlyItem == 0) {
            const LibraryRead a = parseLibrary(LibraryKind::AddIns, ea, t.code);
            if (a.count >= 0)
                printEntries("Add-ins", a.entries, sources, ui, false);
            const LibraryRead f = parseLibrary(LibraryKind::Footnotes, ef, t.code);
            if (f.count >= 0)
                printEntries("Footnotes", f.entries, sources, ui, true);
            if (a.status != LibraryRead::Status::Ok || f.status != LibraryRead::Status::Ok)
                ++problems;
        }
    }
    return problems + ui.count > 0 ? 1 : 0;
}
