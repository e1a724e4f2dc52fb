/*
 * Converts a list of stationery faces to and from JSON and looks faces up in it. A document is an
 * object with a faces array and an eventTypeDefaults object that maps an event type code to a face
 * id. Parsing is all or nothing for faces: a malformed document, too many faces or one face
 * without an id or family rejects the whole list. Withheld entries and defaults that point nowhere
 * are dropped silently. The lookups scan the list in order and return pointers into it.
 */
#include "paper/stationery_faces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A longer list is refused outright rather than cut short.
constexpr qsizetype kMaxFaces = 64;

// JSON keys must be strings, so the integer item numbers of withheld are written as decimal text;
// item 3 goes under key "3".
QJsonObject faceObject(const StationeryFace& f) {
    QJsonObject withheld;
    for (auto it = f.withheld.begin(); it != f.withheld.end(); ++it)
        withheld.insert(QString::number(it.key()), it.value());
    return QJsonObject{
        {QStringLiteral("id"), f.id},          {QStringLiteral("family"), f.family},
        {QStringLiteral("bold"), f.bold},      {QStringLiteral("italic"), f.italic},
        {QStringLiteral("label"), f.label},    {QStringLiteral("description"), f.description},
        {QStringLiteral("withheld"), withheld}};
}

// Missing or wrongly typed fields read as empty or false through QJsonValue's conversions; only an
// empty id or a blank family rejects the face.
std::optional<StationeryFace> faceOf(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    StationeryFace f;
    f.id = o.value(QStringLiteral("id")).toString();
    f.family = o.value(QStringLiteral("family")).toString();
    f.bold = o.value(QStringLiteral("bold")).toBool();
    f.italic = o.value(QStringLiteral("italic")).toBool();
    f.label = o.value(QStringLiteral("label")).toString();
    f.description = o.value(QStringLiteral("description")).toString();
    if (f.id.isEmpty() || f.family.trimmed().isEmpty())
        return std::nullopt;
    const QJsonObject withheld = o.value(QStringLiteral("withheld")).toObject();
    // Only keys that parse as integers 0 to 9 are kept. "12" or "x" is dropped without failing the
    // face, and a non-string value is stored as an empty string.
    for (auto it = withheld.begin(); it != withheld.end(); ++it) {
        bool ok = false;
        const int item = it.key().toInt(&ok);
        if (ok && item >= 0 && item <= 9)
            f.withheld.insert(item, it.value().toString());
    }
    return f;
}
} // namespace

// Returns the first face with that id; ids are not checked for uniqueness, so a later duplicate is
// never found.
const StationeryFace* StationeryFaces::find(const QString& id) const {
    for (const StationeryFace& f : faces)
        if (f.id == id)
            return &f;
    return nullptr;
}

// A type code with no entry looks up an empty id, which finds no face produced by
// parseStationeryFaces.
const StationeryFace* StationeryFaces::defaultFor(const QString& typeCode) const {
    return find(typeDefaults.value(typeCode));
}

// The family is compared ignoring case, while weight and slant must match exactly; the first match
// in list order wins.
const StationeryFace* StationeryFaces::match(const QString& family, bool bold, bool italic) const {
    for (const StationeryFace& f : faces)
        if (f.family.compare(family, Qt::CaseInsensitive) == 0 && f.bold == bold &&
            f.italic == italic)
            return &f;
    return nullptr;
}

QByteArray serializeStationeryFaces(const StationeryFaces& faces) {
    QJsonArray list;
    for (const StationeryFace& f : faces.faces)
        list.append(faceObject(f));
    QJsonObject defaults;
    for (auto it = faces.typeDefaults.begin(); it != faces.typeDefaults.end(); ++it)
        defaults.insert(it.key(), it.value());
    // Written as indented JSON in the layout that parseStationeryFaces reads.
    return QJsonDocument(QJsonObject{{QStringLiteral("faces"), list},
                                     {QStringLiteral("eventTypeDefaults"), defaults}})
        .toJson(QJsonDocument::Indented);
}

std::optional<StationeryFaces> parseStationeryFaces(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<StationeryFaces> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("not a list of faces (%1)").arg(parse.errorString()));
    // A missing or non-array faces value reads as an empty array, which gives a valid list with no
    // faces.
    const QJsonArray list = doc.object().value(QStringLiteral("faces")).toArray();
    if (list.size() > kMaxFaces)
        return fail(QStringLiteral("%1 faces, more than a list of faces holds").arg(list.size()));
    StationeryFaces out;
    for (const QJsonValue& v : list) {
        const std::optional<StationeryFace> f = faceOf(v);
        // The message counts faces from 1, so a bad third face gives "face 3 has no name or
        // family".
        if (!f)
            return fail(QStringLiteral("face %1 has no name or family").arg(out.faces.size() + 1));
        out.faces.push_back(*f);
    }
    const QJsonObject defaults = doc.object().value(QStringLiteral("eventTypeDefaults")).toObject();
    // Defaults are read after all the faces so each can be checked against the list; one that
    // names an unknown id, or whose value is not a string, is left out.
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (out.find(it.value().toString()))
            out.typeDefaults.insert(it.key(), it.value().toString());
    return out;
}
