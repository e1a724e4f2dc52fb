/*
 * Reads and writes the guest list file and prepares the order in which it is saved. parseGuestFile
 * reads the version line and the guest count, then one GuestRecord per guest through Items. Items
 * turns any item the ItemReader cannot give, and any number out of range, into a GuestFileError
 * naming the line. The catch turns that error into an unusable result with no records.
 * formatGuestFile writes the same items in the same order through writeGuest, always in the "V5"
 * layout. sortedForSave fixes up and drops guests before ordering them by collation.
 */
#include "guests/guest_file.h"

#include "guests/guest_list.h"
#include "platform/text_files.h"

#include <algorithm>
#include <limits>
#include <QCollator>

namespace {

// Thrown only by Items and caught in parseGuestFile, where its text becomes
// GuestFileContent::error.
class GuestFileError {
public:
    explicit GuestFileError(QString what) : what_(std::move(what)) {}
    const QString& what() const { return what_; }

private:
    QString what_;
};

class Items {
public:
    explicit Items(const QString& text) : r_(text) {}

    // The line is worked out only for a message: counting lines per item would make
    // reading a long list slow.
    QString text(const char* field) {
        auto v = r_.nextText();
        if (!v)
            throw GuestFileError(QStringLiteral("line %1: %2 missing or unreadable")
                                     .arg(r_.line())
                                     .arg(QLatin1String(field)));
        return *v;
    }

    // The file's numbers are 16-bit; anything else cannot have come from a writer.
    int number(const char* field, int lo = std::numeric_limits<qint16>::min(),
               int hi = std::numeric_limits<qint16>::max()) {
        // The bounds default to the qint16 range; a caller may narrow them, as the individual name
        // count narrows them to 0 to kIndvNameSlots.
        auto v = r_.nextInt();
        if (!v || *v < lo || *v > hi)
            throw GuestFileError(QStringLiteral("line %1: %2 is not a number from %3 to %4")
                                     .arg(r_.line())
                                     .arg(QLatin1String(field))
                                     .arg(lo)
                                     .arg(hi));
        return int(*v);
    }

private:
    ItemReader r_;
};

// The reads must match writeGuest item for item: the file carries no field names, so a swapped
// pair would put every later item into the wrong field.
GuestRecord readGuest(Items& in, bool withInnerEnvelope) {
    GuestRecord g;
    g.name_line = in.text("name line");
    g.last_name = in.text("last name");
    g.address1 = in.text("address");
    g.address2 = in.text("address");
    g.city_state_zip = in.text("city, state, zip");
    g.telephone = in.text("telephone");
    // Files without this item leave the inner envelope empty.
    if (withInnerEnvelope)
        g.inner_envelope = in.text("inner envelope");
    g.wedding_party = in.number("wedding party");
    g.status = in.number("status");
    // Read and range-checked like any other number, although writeGuest always writes 0 here.
    g.reserved = in.number("reserved");
    g.friend_of = in.number("friend of");
    g.response_received = in.number("response received");
    g.attending_event = in.number("attending event");
    g.attending_reception = in.number("attending reception");
    g.table_nr = in.text("table number");
    g.gift_received = in.number("gift received");
    g.thank_you_sent = in.number("thank you sent");
    g.gift_description = in.text("gift description");
    // All kIndvNameSlots names are read whatever the count says, since writeGuest writes every
    // slot; the count only tells how many are in use.
    g.indv_count = in.number("individual name count", 0, kIndvNameSlots);
    for (auto& name : g.indv_names)
        name = in.text("individual name");
    g.rebuildFullName();
    return g;
}

void writeGuest(ItemWriter& w, const GuestRecord& g) {
    w.text(g.name_line)
        .text(g.last_name)
        .text(g.address1)
        .text(g.address2)
        .text(g.city_state_zip)
        .text(g.telephone)
        .endLine();
    // This second line holds only the inner envelope, which is what makes the layout "V5".
    w.text(g.inner_envelope).endLine();
    w.number(qint64(g.wedding_party))
        .number(qint64(g.status))
        .number(qint64(0)) // reserved
        .number(qint64(g.friend_of))
        .number(qint64(g.response_received))
        .number(qint64(g.attending_event))
        .number(qint64(g.attending_reception))
        .text(g.table_nr)
        .number(qint64(g.gift_received))
        .number(qint64(g.thank_you_sent))
        .text(g.gift_description)
        .endLine();
    // Every slot is written, including those beyond indv_count; names are trimmed only on the way
    // out.
    w.number(qint64(g.indv_count));
    for (const auto& name : g.indv_names)
        w.text(name.trimmed());
    w.endLine();
}

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

GuestFileContent parseGuestFile(const QString& text) {
    GuestFileContent out;
    Items in(text);
    try {
        const QString version = in.text("version").trimmed();
        // Compared after trimming; only "V5" has the inner-envelope item, so "V3" and any unknown
        // version are read without it.
        const bool current = version == QLatin1String("V5");
        out.olderVersion = version == QLatin1String("V3");
        out.unknownVersion = !current && !out.olderVersion;
        // A negative count or one above kGuestListCapacity throws before any guest is read, which
        // also bounds the reserve.
        const int count = in.number("the number of guests", 0, kGuestListCapacity);
        out.records.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            out.records.push_back(readGuest(in, current));
    } catch (const GuestFileError& e) {
        // A failure on any guest, even the last, discards everything read so far, so a failed read
        // returns no records.
        out.records.clear();
        out.error = e.what();
        return out;
    }
    // ok is set only once every counted guest has been read; any text after the last guest is not
    // examined.
    out.ok = true;
    return out;
}

QString formatGuestFile(const std::vector<GuestRecord>& records) {
    // The count written is records.size(), so it always matches the guests that follow.
    QString out = QStringLiteral("V5") + QLatin1String(kCrLf) + QString::number(records.size()) +
                  QLatin1String(kCrLf);
    ItemWriter w;
    for (const GuestRecord& g : records)
        writeGuest(w, g);
    return out + w.result();
}

std::vector<GuestRecord> sortedForSave(std::vector<GuestRecord> records,
                                       bool receptionCountedApart) {
    std::vector<GuestRecord> kept;
    kept.reserve(records.size());
    for (GuestRecord& g : records) {
        // A guest with only a first name is repaired before the blank check, so it is kept with
        // that name as its last name.
        if (!isBlank(g.name_line) && isBlank(g.last_name)) {
            g.last_name = g.name_line;
            g.name_line.clear();
            g.rebuildFullName();
        }
        // Guests still without a last name are dropped, including a wholly empty record.
        if (isBlank(g.last_name))
            continue;
        // Without a separate reception count, the reception count follows the event count.
        if (!receptionCountedApart)
            g.attending_reception = g.attending_event;
        g.trimIndividualNames();
        kept.push_back(std::move(g));
    }

    // compare() rather than sort keys: in the C locale only compare() honours the
    // case insensitivity.
    QCollator collator; // the user's locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Keyed {
        QString key;
        std::size_t index;
    };
    std::vector<Keyed> keys;
    keys.reserve(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // No separator: "Smithers" + "Al" sorts before "Smith" + "Zed".
        keys.push_back({kept[i].last_name.trimmed() + kept[i].name_line.trimmed(), i});
    }
    // stable_sort keeps guests whose keys compare equal in the order they had.
    std::stable_sort(keys.begin(), keys.end(), [&collator](const Keyed& a, const Keyed& b) {
        return collator.compare(a.key, b.key) < 0;
    });
    std::vector<GuestRecord> sorted;
    sorted.reserve(kept.size());
    // Moves from kept by index; kept is not used after this.
    for (const Keyed& k : keys)
        sorted.push_back(std::move(kept[k.index]));
    return sorted;
}
