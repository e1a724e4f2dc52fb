/*
 * Turns the records of a read CSV table into guest records, and writes guest records back out as
 * CSV. suggestGuestColumns proposes a column mapping from the header text; planGuestImport checks
 * that mapping for duplicate targets and a missing name column, then sends each non-blank row
 * through importRow. importRow cleans each field with fitted, stores plain text through
 * storeTextField and everything else through storeCodedField, and assembleRow then joins the name
 * and town parts. formatGuestCsv writes the exported columns of kColumns in table order, so its
 * field list must keep the same order.
 */
#include "guests/guest_csv.h"

#include <array>
#include <map>
#include <optional>
#include <QHash>
#include <set>

namespace {

// One column a table column can be mapped to: the caption offered for the mapping and, if it is
// exported, its header.
struct ColumnInfo {
    GuestColumn column;
    const char* caption;
    const char* exportHeader; // nullptr: never exported (a part of an exported field)
};

// The order of the mapping choices after Ignore. Exported entries (NameLine through
// GiftDescription, 17 in all) must stay in the order of formatGuestCsv's field list. Individual
// names are not listed here; they are added after these entries.
const ColumnInfo kColumns[] = {
    {GuestColumn::Ignore, "(not imported)", nullptr},
    {GuestColumn::Title, "Title", nullptr},
    {GuestColumn::FirstName, "First Name", nullptr},
    {GuestColumn::MiddleName, "Middle Name", nullptr},
    {GuestColumn::NameLine, "Title and First Names", "Title and First Names"},
    {GuestColumn::LastName, "Last Name", "Last Name"},
    {GuestColumn::FullName, "Full Name (first and last)", nullptr},
    {GuestColumn::Address1, "Street (Address 1)", "Address 1"},
    {GuestColumn::Address2, "Street (Address 2)", "Address 2"},
    {GuestColumn::City, "City", nullptr},
    {GuestColumn::State, "State", nullptr},
    {GuestColumn::Zip, "ZIP / Postal Code", nullptr},
    {GuestColumn::CityStateZip, "City, State Zip", "City, State Zip"},
    {GuestColumn::Telephone, "Telephone", "Telephone"},
    {GuestColumn::InnerEnvelope, "Inner Envelope", "Inner Envelope"},
    {GuestColumn::WeddingParty, "Wedding Party", "Wedding Party"},
    {GuestColumn::Status, "Status", "Status"},
    {GuestColumn::FriendOf, "Friend Of", "Friend Of"},
    {GuestColumn::ResponseReceived, "Response Received", "Response Received"},
    {GuestColumn::AttendingEvent, "Attending Event", "Attending Event"},
    {GuestColumn::AttendingReception, "Attending Reception", "Attending Reception"},
    {GuestColumn::TableNr, "Table", "Table"},
    {GuestColumn::GiftReceived, "Gift Received", "Gift Received"},
    {GuestColumn::ThankYouSent, "Thank You Sent", "Thank You Sent"},
    {GuestColumn::GiftDescription, "Gift Description", "Gift Description"},
};

// Headers as people write them, reduced to lower-case letters and digits.
const std::pair<const char*, GuestColumn> kHeaderNames[] = {
    {"title", GuestColumn::Title},
    {"prefix", GuestColumn::Title},
    {"salutation", GuestColumn::Title},
    {"honorific", GuestColumn::Title},
    {"first", GuestColumn::FirstName},
    {"firstname", GuestColumn::FirstName},
    {"firstnames", GuestColumn::FirstName},
    {"givenname", GuestColumn::FirstName},
    {"forename", GuestColumn::FirstName},
    {"middle", GuestColumn::MiddleName},
    {"middlename", GuestColumn::MiddleName},
    {"middleinitial", GuestColumn::MiddleName},
    {"titleandfirstnames", GuestColumn::NameLine},
    {"titleandfirstname", GuestColumn::NameLine},
    {"nameline", GuestColumn::NameLine},
    {"last", GuestColumn::LastName},
    {"lastname", GuestColumn::LastName},
    {"surname", GuestColumn::LastName},
    {"familyname", GuestColumn::LastName},
    {"name", GuestColumn::FullName},
    {"fullname", GuestColumn::FullName},
    {"guestname", GuestColumn::FullName},
    {"guest", GuestColumn::FullName},
    {"address", GuestColumn::Address1},
    {"address1", GuestColumn::Address1},
    {"addressline1", GuestColumn::Address1},
    {"street", GuestColumn::Address1},
    {"street1", GuestColumn::Address1},
    {"streetaddress", GuestColumn::Address1},
    {"mailingaddress", GuestColumn::Address1},
    {"address2", GuestColumn::Address2},
    {"addressline2", GuestColumn::Address2},
    {"street2", GuestColumn::Address2},
    {"apartment", GuestColumn::Address2},
    {"apt", GuestColumn::Address2},
    {"suite", GuestColumn::Address2},
    {"aptsuite", GuestColumn::Address2},
    {"unit", GuestColumn::Address2},
    {"city", GuestColumn::City},
    {"town", GuestColumn::City},
    {"citytown", GuestColumn::City},
    {"state", GuestColumn::State},
    {"st", GuestColumn::State},
    {"province", GuestColumn::State},
    {"stateprovince", GuestColumn::State},
    {"region", GuestColumn::State},
    {"zip", GuestColumn::Zip},
    {"zipcode", GuestColumn::Zip},
    {"postalcode", GuestColumn::Zip},
    {"postcode", GuestColumn::Zip},
    {"zippostalcode", GuestColumn::Zip},
    {"zippostal", GuestColumn::Zip},
    {"citystatezip", GuestColumn::CityStateZip},
    {"citystatezipcode", GuestColumn::CityStateZip},
    {"citystatepostalcode", GuestColumn::CityStateZip},
    {"phone", GuestColumn::Telephone},
    {"telephone", GuestColumn::Telephone},
    {"phonenumber", GuestColumn::Telephone},
    {"tel", GuestColumn::Telephone},
    {"mobile", GuestColumn::Telephone},
    {"cell", GuestColumn::Telephone},
    {"innerenvelope", GuestColumn::InnerEnvelope},
    {"innerenvelopename", GuestColumn::InnerEnvelope},
    {"weddingparty", GuestColumn::WeddingParty},
    {"status", GuestColumn::Status},
    {"invitationstatus", GuestColumn::Status},
    {"friendof", GuestColumn::FriendOf},
    {"side", GuestColumn::FriendOf},
    {"responsereceived", GuestColumn::ResponseReceived},
    {"replyreceived", GuestColumn::ResponseReceived},
    {"rsvp", GuestColumn::ResponseReceived},
    {"responded", GuestColumn::ResponseReceived},
    {"attending", GuestColumn::AttendingEvent},
    {"attendingevent", GuestColumn::AttendingEvent},
    {"partysize", GuestColumn::AttendingEvent},
    {"numberattending", GuestColumn::AttendingEvent},
    {"attendingreception", GuestColumn::AttendingReception},
    {"table", GuestColumn::TableNr},
    {"tablenumber", GuestColumn::TableNr},
    {"tableno", GuestColumn::TableNr},
    {"tablenr", GuestColumn::TableNr},
    {"gift", GuestColumn::GiftDescription},
    {"giftdescription", GuestColumn::GiftDescription},
    {"giftreceived", GuestColumn::GiftReceived},
    {"thankyousent", GuestColumn::ThankYouSent},
    {"thankyou", GuestColumn::ThankYouSent},
};

// Keeps only letters and digits, in lower case, so "ZIP / Postal Code" becomes "zippostalcode" and
// "Address 1" becomes "address1". Used for header matching and for status and friend words alike.
QString reduced(const QString& header) {
    QString out;
    out.reserve(header.size());
    for (QChar c : header)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

// Takes IndividualName1 to IndividualName10 as consecutive enum values.
bool isIndividualName(GuestColumn c) {
    return c >= GuestColumn::IndividualName1 && c <= GuestColumn::IndividualName10;
}

// Slot 0 is IndividualName1; the slot indexes RowParts::names and the name captions.
int individualSlot(GuestColumn c) {
    return int(c) - int(GuestColumn::IndividualName1);
}

// The index is the status code: readStatus returns it, and formatGuestCsv looks the word up by
// g.status.
const char* const kStatusWords[] = {"Under Consideration", "Invited", "Announcement Only",
                                    "Reception Only"};
const char* const kFriendWords[] = {"Neither", "Bride", "Groom", "Both"}; // friend_of + 1

// A mark as exported ("Yes"/"No") or as spreadsheets write one.
std::optional<int> readMark(const QString& text) {
    // An empty field counts as No. Any other integer is kept as it stands, so "2" reads as 2, and
    // markText writes it back as "2".
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"no" || t == u"n" || t == u"false")
        return 0;
    if (t == u"yes" || t == u"y" || t == u"true" || t == u"x")
        return 1;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

// The inverse of readMark for 0 and 1; any other value is written as digits, so it reads back
// unchanged.
QString markText(int value) {
    if (value == 0)
        return QStringLiteral("No");
    if (value == 1)
        return QStringLiteral("Yes");
    return QString::number(value);
}

// The words as reduced() leaves them, made once.
template <std::size_t N> std::array<QString, N> reducedWords(const char* const (&words)[N]) {
    std::array<QString, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = reduced(QString::fromLatin1(words[i]));
    return out;
}

std::optional<int> readStatus(const QString& text) {
    // Built once, on the first call. Since both sides are reduced, "UNDER-CONSIDERATION" matches
    // "Under Consideration".
    static const std::array<QString, 4> words = reducedWords(kStatusWords);
    const QString t = reduced(text);
    // A blank Status is taken as Invited, the same default importRow sets.
    if (t.isEmpty())
        return GuestStatus::Invited;
    // The index is the status code, as in the export table.
    for (int s = 0; s < 4; ++s)
        if (t == words[std::size_t(s)])
            return s;
    if (t == u"announcement")
        return GuestStatus::AnnouncementOnly;
    if (t == u"reception")
        return GuestStatus::ReceptionOnly;
    if (t == u"maybe" || t == u"considering")
        return GuestStatus::UnderConsideration;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Digits 0 to 3 are accepted as raw codes; other numbers are refused.
    if (ok && n >= 0 && n <= 3)
        return n;
    return std::nullopt;
}

std::optional<int> readFriendOf(const QString& text) {
    static const std::array<QString, 4> words = reducedWords(kFriendWords);
    const QString t = reduced(text);
    if (t.isEmpty())
        return 0; // the manager's default: a friend of the bride
    // f - 1 maps "Neither" to -1, "Bride" to 0, "Groom" to 1 and "Both" to 2.
    for (int f = 0; f < 4; ++f)
        if (t == words[std::size_t(f)])
            return f - 1;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n >= -1 && n <= 2)
        return n;
    return std::nullopt;
}

// Inverse of readFriendOf's word table; a value outside -1 to 2 is written as digits.
QString friendOfText(int value) {
    if (value >= -1 && value <= 2)
        return QString::fromLatin1(kFriendWords[value + 1]);
    return QString::number(value);
}

// Empty parts are dropped, so no doubled separators appear: {"Mr.", "", "John"} joined by a blank
// gives "Mr. John".
QString joined(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty())
            kept.push_back(p);
    return kept.join(separator);
}

// The text of one field as the list file can hold it.
QString fitted(QString text, GuestImportRow& row, bool& quoteNoted, bool& breakNoted) {
    // The two flags belong to one row and are shared by all its fields, so each note is added at
    // most once per row.
    if (text.contains(u'"')) {
        text.replace(u'"', u'\'');
        if (!quoteNoted)
            row.notes.push_back(QStringLiteral("double quotes became single quotes"));
        quoteNoted = true;
    }
    if (text.contains(u'\n')) {
        text.replace(u'\n', u' ');
        if (!breakNoted)
            row.notes.push_back(QStringLiteral("line breaks became blanks"));
        breakNoted = true;
    }
    return text.trimmed();
}

// The parts of a name and of a town that are read from their own columns and joined once
// the whole row is read.
struct RowParts {
    // Fields may come in any column order; they are kept here and combined only after the whole
    // row is read.
    QString title, first, middle, nameLine, fullName, city, state, zip, cityLine;
    // One entry per individual-name slot, in slot order; empty slots are closed up in assembleRow.
    std::array<QString, kIndvNameSlots> names;
};

// Extra fields are a problem; missing ones are only a note. A row with 3 fields under a 5-column
// header is noted "3 of 5 columns". A one-field row gets no note.
void noteFieldCount(GuestImportRow& row, qsizetype fields, std::size_t columns) {
    if (fields > qsizetype(columns))
        row.problems.push_back(
            QStringLiteral("%1 fields where the header has %2 columns").arg(fields).arg(columns));
    else if (fields < qsizetype(columns) && fields > 1)
        row.notes.push_back(QStringLiteral("%1 of %2 columns; the rest are taken as empty")
                                .arg(fields)
                                .arg(columns));
}

// Fields kept as the text they hold; false for a column that is not plain text.
bool storeTextField(GuestColumn column, const QString& text, GuestRecord& g, RowParts& parts) {
    // Stays null for a coded column, which makes the function return false; importRow then passes
    // the field to storeCodedField.
    QString* target = nullptr;
    switch (column) {
    case GuestColumn::Title:
        target = &parts.title;
        break;
    case GuestColumn::FirstName:
        target = &parts.first;
        break;
    case GuestColumn::MiddleName:
        target = &parts.middle;
        break;
    case GuestColumn::NameLine:
        target = &parts.nameLine;
        break;
    case GuestColumn::LastName:
        target = &g.last_name;
        break;
    case GuestColumn::FullName:
        target = &parts.fullName;
        break;
    case GuestColumn::Address1:
        target = &g.address1;
        break;
    case GuestColumn::Address2:
        target = &g.address2;
        break;
    case GuestColumn::City:
        target = &parts.city;
        break;
    case GuestColumn::State:
        target = &parts.state;
        break;
    case GuestColumn::Zip:
        target = &parts.zip;
        break;
    case GuestColumn::CityStateZip:
        target = &parts.cityLine;
        break;
    case GuestColumn::Telephone:
        target = &g.telephone;
        break;
    case GuestColumn::InnerEnvelope:
        target = &g.inner_envelope;
        break;
    case GuestColumn::TableNr:
        target = &g.table_nr;
        break;
    case GuestColumn::GiftDescription:
        target = &g.gift_description;
        break;
    // Individual names go to their slot; any other column leaves target null.
    default:
        if (isIndividualName(column))
            target = &parts.names[std::size_t(individualSlot(column))];
        break;
    }
    // When two table columns map to the same target, the later column overwrites the earlier one.
    // planGuestImport reports such mappings.
    if (target)
        *target = text;
    return target != nullptr;
}

// Fields read as a mark, a count or one of a few words; a problem when they are not.
void storeCodedField(GuestColumn column, const QString& text, GuestImportRow& row) {
    // A field that fails to parse leaves the record's value as it was and adds a problem naming
    // the column.
    GuestRecord& g = row.guest;
    // Named only in a problem: ten thousand rows are read without building captions.
    const auto caption = [column] { return guestColumnCaption(column); };
    const auto mark = [&](int& target) {
        if (const auto v = readMark(text))
            target = *v;
        else
            row.problems.push_back(
                QStringLiteral("%1 \"%2\" is not Yes or No").arg(caption(), text));
    };
    // An empty field counts as 0. "3" gives 3, while "100" or "two" gives a problem. Leading and
    // trailing blanks were already trimmed by fitted.
    const auto count = [&](int& target) {
        bool ok = text.isEmpty();
        const int n = ok ? 0 : text.toInt(&ok);
        if (ok && n >= 0 && n <= 99)
            target = n;
        else
            row.problems.push_back(
                QStringLiteral("%1 \"%2\" is not a number from 0 to 99").arg(caption(), text));
    };
    switch (column) {
    case GuestColumn::WeddingParty:
        mark(g.wedding_party);
        break;
    case GuestColumn::ResponseReceived:
        mark(g.response_received);
        break;
    case GuestColumn::GiftReceived:
        mark(g.gift_received);
        break;
    case GuestColumn::ThankYouSent:
        mark(g.thank_you_sent);
        break;
    case GuestColumn::AttendingEvent:
        count(g.attending_event);
        break;
    case GuestColumn::AttendingReception:
        count(g.attending_reception);
        break;
    case GuestColumn::Status:
        if (const auto s = readStatus(text))
            g.status = *s;
        else
            row.problems.push_back(QStringLiteral("Status \"%1\" is none of Invited, "
                                                  "Announcement Only, Reception Only, Under "
                                                  "Consideration")
                                       .arg(text));
        break;
    case GuestColumn::FriendOf:
        if (const auto f = readFriendOf(text))
            g.friend_of = *f;
        else
            row.problems.push_back(
                QStringLiteral("Friend Of \"%1\" is none of Bride, Groom, Both, Neither")
                    .arg(text));
        break;
    // Ignore and any text column never reach here with a value to store.
    default:
        break;
    }
}

// The name line, last name, town line and individual names from the parts read.
void assembleRow(GuestRecord& g, const RowParts& parts) {
    // Order is title, name line, first, middle: "Mr. and Mrs.", "", "John", "R." gives "Mr. and
    // Mrs. John R.".
    g.name_line =
        joined({parts.title, parts.nameLine, parts.first, parts.middle}, QStringLiteral(" "));
    const QString& fullName = parts.fullName;
    if (!fullName.isEmpty()) {
        // "Smith, John R." puts the last name first; in "Mr. and Mrs. John R. Smith" the
        // last word is the last name.
        const qsizetype comma = fullName.indexOf(u',');
        // Cuts at the first comma if there is one, else at the last blank. "Smith, John R." gives
        // last "Smith" and rest "John R.". "Mr. and Mrs. John R. Smith" gives "Smith" and "Mr. and
        // Mrs. John R.". A single word like "Cher" has no cut and becomes the whole last name with
        // an empty rest.
        const qsizetype cut = comma >= 0 ? comma : fullName.lastIndexOf(u' ');
        const QString last =
            cut < 0 ? fullName
                    : (comma >= 0 ? fullName.left(cut) : fullName.mid(cut + 1)).trimmed();
        const QString rest =
            cut < 0 ? QString()
                    : (comma >= 0 ? fullName.mid(cut + 1) : fullName.left(cut)).trimmed();
        // A separately mapped Last Name or name-line column wins over the split full name.
        if (g.last_name.isEmpty())
            g.last_name = last;
        if (g.name_line.isEmpty())
            g.name_line = rest;
    }
    // A combined city line wins. Otherwise "Springfield", "IL", "62701" gives "Springfield, IL
    // 62701"; without a state it gives "Springfield, 62701".
    g.city_state_zip =
        !parts.cityLine.isEmpty()
            ? parts.cityLine
            : joined({parts.city, joined({parts.state, parts.zip}, QStringLiteral(" "))},
                     QStringLiteral(", "));
    // Entered names close up, as the manager keeps them.
    for (const QString& n : parts.names)
        if (!n.isEmpty())
            g.indv_names[std::size_t(g.indv_count++)] = n;
}

// One table record becomes one guest with its line, notes and problems. Problems are recorded, and
// the row is returned either way.
GuestImportRow importRow(const QStringList& fields, int line,
                         const std::vector<GuestColumn>& mapping) {
    GuestImportRow row;
    row.line = line;
    GuestRecord& g = row.guest;
    // Set before the fields are read, so a table without a Status column gives Invited guests.
    g.status = GuestStatus::Invited;
    noteFieldCount(row, fields.size(), mapping.size());

    RowParts parts;
    bool quoteNoted = false, breakNoted = false;
    // Stops at the shorter of mapping and fields. Fields past the mapping are not read, and
    // missing fields leave their defaults.
    for (std::size_t c = 0; c < mapping.size() && qsizetype(c) < fields.size(); ++c) {
        const GuestColumn column = mapping[c];
        if (column == GuestColumn::Ignore)
            continue;
        const QString text = fitted(fields[qsizetype(c)], row, quoteNoted, breakNoted);
        if (text.contains(QChar::ReplacementCharacter)) {
            // A character the file's encoding could not hold: the user fixes the file
            // rather than finding a stray mark on the cards. The row still shows as read.
            row.problems.push_back(
                QStringLiteral("%1 holds characters that could not be read (shown as %2)")
                    .arg(guestColumnCaption(column), QChar(QChar::ReplacementCharacter)));
        }
        // A field that is too long is reported and not stored, so the record keeps its default for
        // it.
        if (text.size() > kGuestFieldMaxLength) {
            row.problems.push_back(QStringLiteral("%1 is too long (%2 characters, at most %3)")
                                       .arg(guestColumnCaption(column))
                                       .arg(text.size())
                                       .arg(kGuestFieldMaxLength));
            continue;
        }
        // Plain text is tried first; any column it does not take is read as a coded field.
        if (!storeTextField(column, text, g, parts))
            storeCodedField(column, text, row);
    }
    // Must follow the loop, since name and town parts can arrive from columns in any order.
    assembleRow(g, parts);
    // Checked after assembly, so a Full Name column alone is enough to name a guest.
    if (g.name_line.isEmpty() && g.last_name.isEmpty())
        row.problems.push_back(QStringLiteral("no name"));
    // Runs after name_line and last_name are final.
    g.rebuildFullName();
    return row;
}

// Whitespace-only fields count as empty, so a line of bare delimiters such as ",,," is skipped.
bool blankRow(const QStringList& fields) {
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

// Ignore comes first, then the rest of kColumns in table order, then Individual Name 1 to
// kIndvNameSlots.
std::vector<GuestColumn> guestColumnChoices() {
    std::vector<GuestColumn> out;
    for (const ColumnInfo& c : kColumns)
        out.push_back(c.column);
    for (int i = 0; i < kIndvNameSlots; ++i)
        out.push_back(GuestColumn(int(GuestColumn::IndividualName1) + i));
    return out;
}

// Individual-name captions are built from the slot number, not taken from kColumns. A column found
// nowhere gives an empty string.
QString guestColumnCaption(GuestColumn column) {
    if (isIndividualName(column))
        return QStringLiteral("Individual Name %1").arg(individualSlot(column) + 1);
    for (const ColumnInfo& c : kColumns)
        if (c.column == column)
            return QString::fromLatin1(c.caption);
    return {};
}

// The lookup table is built once, on the first call, and looked up by the reduced header.
// "Zip/Postal Code" gives Zip; "E-mail" reduces to "email", which is not listed, so it gives
// Ignore.
GuestColumn suggestGuestColumn(const QString& header) {
    static const QHash<QString, GuestColumn> names = [] {
        QHash<QString, GuestColumn> h;
        for (const auto& [name, column] : kHeaderNames)
            h.insert(QString::fromLatin1(name), column);
        for (int i = 0; i < kIndvNameSlots; ++i)
            h.insert(QStringLiteral("individualname%1").arg(i + 1),
                     GuestColumn(int(GuestColumn::IndividualName1) + i));
        return h;
    }();
    return names.value(reduced(header), GuestColumn::Ignore);
}

// One entry per header column. Only the first column suggesting a target keeps it: "Phone",
// "Mobile" gives Telephone, then Ignore.
std::vector<GuestColumn> suggestGuestColumns(const QStringList& header) {
    std::vector<GuestColumn> out;
    std::set<GuestColumn> taken;
    for (const QString& h : header) {
        GuestColumn c = suggestGuestColumn(h);
        if (c != GuestColumn::Ignore && !taken.insert(c).second)
            c = GuestColumn::Ignore;
        out.push_back(c);
    }
    return out;
}

// Copies every row's guest in order, including rows that have problems.
std::vector<GuestRecord> GuestImportPlan::guests() const {
    std::vector<GuestRecord> out;
    out.reserve(rows.size());
    for (const GuestImportRow& r : rows)
        out.push_back(r.guest);
    return out;
}

// A negative room means no limit. Rows past the limit get a problem but are still kept in the
// plan.
GuestImportPlan planGuestImport(const CsvTable& table, const std::vector<GuestColumn>& mapping,
                                int room) {
    GuestImportPlan plan;
    // Holds the first table column of each target, so a duplicate message can name both headers.
    std::map<GuestColumn, int> firstColumn;
    bool named = false;
    for (std::size_t c = 0; c < mapping.size(); ++c) {
        const GuestColumn column = mapping[c];
        if (column == GuestColumn::Ignore)
            continue;
        // Only these four columns count as a name; Title, Middle Name and individual names alone
        // do not.
        named = named || column == GuestColumn::LastName || column == GuestColumn::FullName ||
                column == GuestColumn::NameLine || column == GuestColumn::FirstName;
        const auto before = firstColumn.find(column);
        if (before != firstColumn.end()) {
            const auto headerOf = [&](int i) {
                // A mapping can be longer than the header; such a column is named with an empty
                // string.
                return i < table.header.size() ? table.header[i] : QString();
            };
            plan.mappingProblems.push_back(
                QStringLiteral("Two columns, \"%1\" and \"%2\", are taken as %3; choose one.")
                    .arg(headerOf(before->second), headerOf(int(c)), guestColumnCaption(column)));
        } else {
            firstColumn.emplace(column, int(c));
        }
    }
    // Rows are still read after this problem; each of them will also carry "no name".
    if (!named)
        plan.mappingProblems.push_back(
            QStringLiteral("No column is taken as a name: choose the column of the last "
                           "names (or of the whole names)."));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QStringList& fields = table.rows[i];
        if (blankRow(fields))
            continue;
        const int line = i < table.rowLines.size() ? table.rowLines[i] : 0;
        GuestImportRow row = importRow(fields, line, mapping);
        // Counts the rows kept so far, with blank rows not counted. With room 2, the third
        // non-blank row gets the problem.
        if (room >= 0 && int(plan.rows.size()) >= room)
            row.problems.push_back(
                QStringLiteral("more guests than the list can hold (room for %1)").arg(room));
        // Counts rows, not problems: a row with three problems adds one.
        if (!row.problems.isEmpty())
            ++plan.rowsWithProblems;
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

QByteArray formatGuestCsv(const std::vector<GuestRecord>& guests) {
    QStringList header;
    for (const ColumnInfo& c : kColumns)
        if (c.exportHeader)
            header.push_back(QString::fromLatin1(c.exportHeader));
    for (int i = 0; i < kIndvNameSlots; ++i)
        header.push_back(QStringLiteral("Individual Name %1").arg(i + 1));
    // A UTF-8 byte-order mark starts the file.
    QByteArray out("\xEF\xBB\xBF");
    out += csvRecord(header);
    for (const GuestRecord& g : guests) {
        // Same order as the exported entries of kColumns, so each field sits under its header.
        QStringList row{g.name_line,
                        g.last_name,
                        g.address1,
                        g.address2,
                        g.city_state_zip,
                        g.telephone,
                        g.inner_envelope,
                        markText(g.wedding_party),
                        g.status >= 0 && g.status <= 3 ? QString::fromLatin1(kStatusWords[g.status])
                                                       : QString::number(g.status),
                        friendOfText(g.friend_of),
                        markText(g.response_received),
                        QString::number(g.attending_event),
                        QString::number(g.attending_reception),
                        g.table_nr,
                        markText(g.gift_received),
                        markText(g.thank_you_sent),
                        g.gift_description};
        // Slots past indv_count are written empty, so every row has as many fields as the header.
        for (int i = 0; i < kIndvNameSlots; ++i)
            row.push_back(i < g.indv_count ? g.indv_names[std::size_t(i)] : QString());
        out += csvRecord(row);
    }
    return out;
}
