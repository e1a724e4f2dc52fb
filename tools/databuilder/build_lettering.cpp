// The stationery faces: data/lettering/faces.json becomes lettering.json. Each face must
// be installed, and every shipped wording must fit its item's default paper in it, as
// the wording fit check has it for the master ensemble's font; an item where a face does
// not fit must withhold the face, with why.
#include "builder.h"
#include "wording_fit.h"

#include "event/event_type.h"
#include "paper/stationery_faces.h"
#include "wording/wording_library.h"

#include <QDir>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRawFont>
#include <QSet>

namespace {
const QString kSource = QStringLiteral("lettering/faces.json");
// checkFit quotes at most this many fault lines per item, but reports the full count.
constexpr int kShownFaults = 3; // per face and item: the first few tell the story
// The accented letters of Western and Central European names: Latin-1 and Latin Extended-A.
constexpr char32_t kFirstNameLetter = 0xC0;
// The range is U+00C0 to U+017F inclusive; checkInstalled skips U+00D7 and U+00F7, the
// multiplication and division signs, since they are not letters.
constexpr char32_t kLastNameLetter = 0x17F;

// The message has only the file name as prefix; callers fold the place into what.
[[noreturn]] void fail(const QString& what) {
    throw BuildError(kSource + QStringLiteral(": ") + what);
}

// Only unknown keys are caught here. In a face, a missing bold, italic or withheld key reads as
// false or empty, and the required texts are checked in readFace.
void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    for (const QString& k : o.keys())
        if (!allowed.contains(k))
            fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, k));
}

// index is 0-based, but it appears 1-based in messages.
StationeryFace readFace(const QJsonValue& v, int index) {
    const QString where = QStringLiteral("face %1").arg(index + 1);
    if (!v.isObject())
        fail(where + QStringLiteral(": not an object"));
    const QJsonObject o = v.toObject();
    checkKeys(o,
              {QStringLiteral("id"), QStringLiteral("family"), QStringLiteral("bold"),
               QStringLiteral("italic"), QStringLiteral("label"), QStringLiteral("description"),
               QStringLiteral("withheld")},
              where);
    StationeryFace f;
    f.id = o.value(QStringLiteral("id")).toString();
    f.family = o.value(QStringLiteral("family")).toString();
    f.bold = o.value(QStringLiteral("bold")).toBool();
    f.italic = o.value(QStringLiteral("italic")).toBool();
    f.label = o.value(QStringLiteral("label")).toString();
    f.description = o.value(QStringLiteral("description")).toString();
    // A value that is not a string also reads as empty, so it fails here.
    if (f.id.isEmpty() || f.family.isEmpty() || f.label.isEmpty() || f.description.isEmpty())
        fail(where + QStringLiteral(": id, family, label and description are required"));
    const QJsonObject withheld = o.value(QStringLiteral("withheld")).toObject();
    for (auto it = withheld.begin(); it != withheld.end(); ++it) {
        bool ok = false;
        // Keys are item numbers as text, such as "3"; each must parse, lie from 0 to 9 like the
        // items faultsOf checks, and carry a non-blank reason.
        const int item = it.key().toInt(&ok);
        if (!ok || item < 0 || item > 9 || it.value().toString().trimmed().isEmpty())
            fail(QStringLiteral("%1 (%2): \"withheld\" maps an item 0 to 9 to why")
                     .arg(where, f.id));
        f.withheld.insert(item, it.value().toString());
    }
    return f;
}

// The face must be the font the typesetting gets, not a stand-in the font system found.
void checkInstalled(const StationeryFace& f) {
    QFont font(f.family);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // A family that more than one foundry makes is named with its foundry: "Z003 [urw]".
    const QString got = QFontInfo(font).family();
    // Drops a foundry suffix, e.g. "Z003 [urw]" becomes "Z003", before a case-insensitive
    // comparison.
    const QString family = got.section(QStringLiteral(" ["), 0, 0);
    if (family.compare(f.family, Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("the face \"%1\" (%2) is not installed (the font system gives "
                            "\"%3\"); scripts/install-deps.sh installs the stationery faces")
                 .arg(f.id, f.family, got));
    // Guests' names: a letter the face lacks would print in a stand-in font.
    // The face's own glyphs, without the font system's stand-ins.
    const QRawFont raw = QRawFont::fromFont(font);
    // Collects every missing letter, so one error lists them all.
    QString lacking;
    for (char32_t c = kFirstNameLetter; c <= kLastNameLetter; ++c)
        if (c != 0xD7 && c != 0xF7 && !raw.supportsCharacter(uint(c)))
            lacking += QString::fromUcs4(&c, 1);
    if (!lacking.isEmpty())
        fail(QStringLiteral("the face \"%1\" (%2) lacks letters of guests' names: %3")
                 .arg(f.id, f.family, lacking));
}

// Any read status other than Ok gives no entries, so that item adds no faults for the type.
QVector<LibraryEntry> wordingsOf(const QByteArray& library, const EventType& type, int item) {
    const LibraryRead read = parseLibrary(LibraryKind::Wordings, library, type.code, item);
    return read.status == LibraryRead::Status::Ok ? read.entries : QVector<LibraryEntry>{};
}

// What does not fit in the face, item by item (0 to 9), over every type's wordings.
QMap<int, QStringList> faultsOf(const StationeryFace& face, const QVector<EventType>& types,
                                const QByteArray& library, const WordingFitCheck& check) {
    // Every wording is measured at 12 point, with the face's own bold and italic.
    const FontSpec lettering{face.family, 12.0, face.bold, face.italic};
    // Only items with at least one fault get a key; checkFit relies on this to tell which items
    // fit.
    QMap<int, QStringList> found;
    for (const EventType& type : types)
        for (int item = 0; item <= 9; ++item) {
            // Skips items the type does not use and items for which the check reports missing
            // paper.
            if (!type.hasItem(item) || !check.missingPaper(item).isEmpty())
                continue;
            const QVector<LibraryEntry> entries = wordingsOf(library, type, item);
            for (int k = 0; k < entries.size(); ++k) {
                // The face is passed in as the lettering to measure with; an empty list means the
                // wording fits.
                const QStringList faults = check.faults(type, item, entries[k].lines, &lettering);
                if (!faults.isEmpty())
                    found[item] << QStringLiteral("%1 wording %2 \"%3\": %4")
                                       .arg(type.name)
                                       .arg(k + 1)
                                       .arg(entries[k].title, faults.join(QStringLiteral("; ")));
            }
        }
    return found;
}

// Withholding must match the faults exactly. With faults in items 2 and 5 and only 2 withheld,
// item 5 fails; withholding 2 and 7 also fails, because everything in item 7 fits.
void checkFit(const StationeryFace& face, const QMap<int, QStringList>& faults) {
    QStringList problems;
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (face.withheld.contains(it.key()))
            continue;
        // The count is of failing wordings across all event types.
        problems << QStringLiteral("item %1: %2 wording(s) do not fit, e.g. %3")
                        .arg(it.key())
                        .arg(it.value().size())
                        .arg(it.value().mid(0, kShownFaults).join(QStringLiteral(" | ")));
    }
    for (auto it = face.withheld.begin(); it != face.withheld.end(); ++it)
        if (!faults.contains(it.key()))
            problems << QStringLiteral("item %1 is withheld, but every wording fits there")
                            .arg(it.key());
    if (!problems.isEmpty())
        fail(QStringLiteral("the face \"%1\" (%2): %3; withhold it for the item, with why, or "
                            "offer another face")
                 .arg(face.id, face.family, problems.join(QStringLiteral("; "))));
}

// Each key must be an event type code and each value a listed face id. The face must be offered
// for every item that type uses, and every type must end up with a default.
QMap<QString, QString> readDefaults(const QJsonObject& o, const StationeryFaces& faces,
                                    const QVector<EventType>& types) {
    QMap<QString, QString> defaults;
    QSet<QString> codes;
    for (const EventType& t : types)
        codes.insert(t.code);
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!codes.contains(it.key()))
            fail(QStringLiteral("eventTypeDefaults: no event type has the code \"%1\"")
                     .arg(it.key()));
        const StationeryFace* face = faces.find(it.value().toString());
        if (!face)
            fail(QStringLiteral("eventTypeDefaults: \"%1\" is not a face of the list")
                     .arg(it.value().toString()));
        // Goes through all types and picks out the one whose code matches the key.
        for (const EventType& t : types)
            for (int item = 0; item <= 9; ++item)
                if (t.code == it.key() && t.hasItem(item) && !face->offeredFor(item))
                    fail(QStringLiteral("eventTypeDefaults: %1 starts on \"%2\", which is "
                                        "withheld for its item %3")
                             .arg(t.name, face->id)
                             .arg(item));
        defaults.insert(it.key(), face->id);
    }
    // Every event type code must have a default face.
    for (const QString& code : codes)
        if (!defaults.contains(code))
            fail(QStringLiteral("eventTypeDefaults: the event type \"%1\" has no face").arg(code));
    return defaults;
}
} // namespace

void buildLettering(const BuildContext& ctx) {
    const QJsonObject root = readJsonSource(ctx, kSource).toObject();
    // Only these three top-level keys are allowed; "note" is accepted and not read.
    checkKeys(
        root,
        {QStringLiteral("note"), QStringLiteral("faces"), QStringLiteral("eventTypeDefaults")},
        QStringLiteral("the file"));
    const QJsonArray list = root.value(QStringLiteral("faces")).toArray();
    if (list.isEmpty())
        fail(QStringLiteral("no faces"));
    StationeryFaces faces;
    for (int i = 0; i < list.size(); ++i) {
        const StationeryFace f = readFace(list[i], i);
        // find runs before the push, so it sees only earlier faces and catches a repeated id.
        if (faces.find(f.id))
            fail(QStringLiteral("the face \"%1\" is listed twice").arg(f.id));
        faces.faces.push_back(f);
    }

    const QVector<EventType> types = readEventTypeSources(ctx);
    // The wording library is read from the output folder, so it must already have been built
    // there; if it cannot be opened, the build fails.
    const QByteArray library = [&ctx] {
        QFile f(QDir(ctx.outDir).filePath(QString::fromLatin1(kWordingLibraryFile)));
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("%1 is not built; the wording libraries are built first")
                     .arg(f.fileName()));
        return f.readAll();
    }();
    // One fit check is built and shared by every face.
    const WordingFitCheck check(ctx);
    for (const StationeryFace& f : faces.faces) {
        // checkInstalled runs first, so a face missing from the font system fails with that
        // message before any fit is measured.
        checkInstalled(f);
        checkFit(f, faultsOf(f, types, library, check));
    }
    // Defaults are read after every face has passed, because they look faces up and depend on what
    // each one withholds.
    faces.typeDefaults =
        readDefaults(root.value(QStringLiteral("eventTypeDefaults")).toObject(), faces, types);
    // Written only once all faces and defaults have passed.
    writeOutput(ctx, QString::fromLatin1(kStationeryFacesFileName),
                serializeStationeryFaces(faces));
}
