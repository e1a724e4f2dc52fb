/*
 * Reads event_types.json into EventType records and writes them as the event type list file.
 * readEventTypeSources parses each entry of "types" with parseType. parseType uses checkKeys, text
 * and flag to reject unknown or missing keys, wrongly typed values and text the list file cannot
 * hold, then checks field codes, widths, switches and ensemble items. It then rejects repeated
 * type codes and requires type 01 to come first. Every problem throws BuildError through fail,
 * with the file name and the place, such as "type 2, field 3". buildLettering also calls
 * readEventTypeSources.
 */
#include "builder.h"

#include "event/event_type.h"
#include "platform/encoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {
const QString kSource = QStringLiteral("event_types.json");

// The name-field codes that the event record has lines for.
const QSet<QString> kNameCodes = {
    QStringLiteral("BGN"), QStringLiteral("BMN"), QStringLiteral("BSN"), QStringLiteral("BPN"),
    QStringLiteral("GGN"), QStringLiteral("GMN"), QStringLiteral("GSN"), QStringLiteral("GPN"),
    QStringLiteral("HST"), QStringLiteral("HNR"), QStringLiteral("ORG"), QStringLiteral("TEL"),
    QStringLiteral("CNM"), QStringLiteral("NCN"), QStringLiteral("BYR"), QStringLiteral("DYR"),
    QStringLiteral("DDT"), QStringLiteral("BDT"), QStringLiteral("BWT"), QStringLiteral("ADT"),
    QStringLiteral("BTM"), QStringLiteral("STM"), QStringLiteral("ETM")};

// Never returns; the message reads, e.g., "event_types.json: type 2, field 3: the label is empty".
[[noreturn]] void fail(const QString& where, const QString& what) {
    throw BuildError(kSource + QStringLiteral(": ") + where + QStringLiteral(": ") + what);
}

// Checks both ways: every key present must be allowed and every allowed key must be present, so
// all of them are required.
void checkKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
    for (const QString& k : o.keys())
        if (!allowed.contains(k))
            fail(where, QStringLiteral("unknown key \"%1\"").arg(k));
    for (const QString& k : allowed)
        if (!o.contains(k))
            fail(where, QStringLiteral("missing key \"%1\"").arg(k));
}

// The text must also be encodable in cp1252, because the list file stores it in that encoding.
QString text(const QJsonObject& o, const QString& key, const QString& where) {
    if (!o.value(key).isString())
        fail(where, QStringLiteral("\"%1\" must be a text").arg(key));
    const QString t = o.value(key).toString();
    if (!isCp1252Encodable(t))
        fail(where, QStringLiteral("\"%1\" has characters the list file cannot hold").arg(key));
    return t;
}

qint16 flag(const QJsonObject& o, const QString& key, const QString& where) {
    if (!o.value(key).isBool())
        fail(where, QStringLiteral("\"%1\" must be true or false").arg(key));
    // JSON true is stored as -1 and false as 0, so later tests such as ReceptionCountSwitch &&
    // !ReceptionSwitch treat -1 as set.
    return o.value(key).toBool() ? -1 : 0;
}

EventType parseType(const QJsonObject& o, const QString& where) {
    checkKeys(o,
              {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("fields"),
               QStringLiteral("dateLocation"), QStringLiteral("reception"),
               QStringLiteral("atHome"), QStringLiteral("items"), QStringLiteral("guests"),
               QStringLiteral("weddingPapers"), QStringLiteral("receptionCount"),
               QStringLiteral("brideGroom")},
              where);
    EventType t;
    t.code = text(o, QStringLiteral("code"), where);
    // Exactly two digits other than "00": "07" passes, while "7" and "100" fail on length.
    if (t.code.size() != 2 || !t.code[0].isDigit() || !t.code[1].isDigit() || t.code == "00")
        fail(where, QStringLiteral("code \"%1\" must be two digits, 01 to 99").arg(t.code));
    t.name = text(o, QStringLiteral("name"), where);
    if (t.name.trimmed().isEmpty())
        fail(where, QStringLiteral("the name is empty"));

    // A missing or non-array value becomes an empty array and fails here; the upper bound also
    // keeps the index into t.nameFields below in range.
    const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
    if (fields.isEmpty() || fields.size() > kNameFieldCount)
        fail(where, QStringLiteral("between 1 and 10 name fields are needed"));
    // Repeats are checked within one type only, so different types may use the same field codes.
    QSet<QString> seen;
    for (int i = 0; i < fields.size(); ++i) {
        const QString fw = where + QStringLiteral(", field %1").arg(i + 1);
        // A non-object entry becomes an empty object, which checkKeys reports as missing "code".
        const QJsonObject f = fields[i].toObject();
        checkKeys(f, {QStringLiteral("code"), QStringLiteral("width"), QStringLiteral("label")},
                  fw);
        NameField nf;
        nf.code = text(f, QStringLiteral("code"), fw);
        if (!kNameCodes.contains(nf.code))
            fail(fw, QStringLiteral("\"%1\" is not a name-field code").arg(nf.code));
        if (seen.contains(nf.code))
            fail(fw, QStringLiteral("\"%1\" is used twice").arg(nf.code));
        seen.insert(nf.code);
        // A value that is not a number gives -1 and fails the range. 600 to 7200 twips is 5/12
        // inch to 5 inches at 1440 twips per inch, well within qint16.
        const int width = f.value(QStringLiteral("width")).toInt(-1);
        if (width < 600 || width > 7200)
            fail(fw, QStringLiteral("the width must be 600 to 7200 twips"));
        nf.width = qint16(width);
        nf.label = text(f, QStringLiteral("label"), fw);
        if (nf.label.trimmed().isEmpty())
            fail(fw, QStringLiteral("the label is empty"));
        // Fields are stored by position; slots after the last listed field keep a default
        // NameField.
        t.nameFields[i] = nf;
    }

    t.DateLocationSwitch = flag(o, QStringLiteral("dateLocation"), where);
    t.ReceptionSwitch = flag(o, QStringLiteral("reception"), where);
    t.AtHomeSwitch = flag(o, QStringLiteral("atHome"), where);
    t.GuestsSwitch = flag(o, QStringLiteral("guests"), where);
    t.WeddingPapersSwitch = flag(o, QStringLiteral("weddingPapers"), where);
    t.ReceptionCountSwitch = flag(o, QStringLiteral("receptionCount"), where);
    t.BrideGroomSwitch = flag(o, QStringLiteral("brideGroom"), where);
    // Checked after every switch has been read, because it relates two of them.
    if (t.ReceptionCountSwitch && !t.ReceptionSwitch)
        fail(where, QStringLiteral("reception counts need a reception"));

    const QJsonArray items = o.value(QStringLiteral("items")).toArray();
    if (items.isEmpty())
        fail(where, QStringLiteral("no ensemble items"));
    for (const auto& v : items) {
        // A value that is not a number becomes -1 and fails the range; a repeat fails because its
        // slot is already -1 from the first listing.
        const int item = v.toInt(-1);
        if (item < 0 || item >= kEnsembleItemCount)
            fail(where, QStringLiteral("ensemble items are 0 to 10"));
        if (t.ItemSwitches[item])
            fail(where, QStringLiteral("item %1 is listed twice").arg(item));
        t.ItemSwitches[item] = -1;
    }
    // Checked last, once the items and switches are all set.
    if (t.hasWeddingPapers() && !t.hasReception())
        fail(where,
             QStringLiteral("wedding papers include reception cards; a reception is needed"));
    return t;
}
} // namespace

QVector<EventType> readEventTypeSources(const BuildContext& ctx) {
    // A missing or non-array "types" becomes empty and fails with "no event types".
    const QJsonArray list = readJsonSource(ctx, kSource).toObject().value("types").toArray();
    if (list.isEmpty())
        fail(QStringLiteral("types"), QStringLiteral("no event types"));
    QVector<EventType> types;
    QSet<QString> codes;
    for (int i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("type %1").arg(i + 1);
        EventType t = parseType(list[i].toObject(), where);
        // Type codes must be unique across the whole file.
        if (codes.contains(t.code))
            fail(where, QStringLiteral("code %1 is used twice").arg(t.code));
        codes.insert(t.code);
        types.push_back(t);
    }
    // Since the list is not empty, this amounts to requiring that the first entry, in file order,
    // is 01.
    if (!codes.contains(QStringLiteral("01")) || types.first().code != QLatin1String("01"))
        fail(QStringLiteral("types"), QStringLiteral("the first type must be 01, the wedding"));
    return types;
}

// The write happens only after every type has passed, because any failure throws first.
void buildEventTypes(const BuildContext& ctx) {
    const QVector<EventType> types = readEventTypeSources(ctx);
    writeOutput(ctx, QString::fromLatin1(kEventTypeListFileName), serializeEventTypeList(types));
}
