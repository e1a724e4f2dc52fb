#pragma once

#include "guests/csv_table.h"
#include "guests/guest_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Guest lists to and from spreadsheets: which column holds which guest field, the guests
// a table makes with each row's problems, and the CSV a list is exported as.

// What a column of the file is taken as. Several columns may make one field: title,
// first and middle names make the name line; city, state and ZIP make the city line.
enum class GuestColumn {
    Ignore,
    Title,
    FirstName,
    MiddleName,
    NameLine, // title and first names together
    LastName,
    FullName, // first and last names in one column: the last word is the last name
    Address1,
    Address2,
    City,
    State,
    Zip,
    CityStateZip,
    Telephone,
    InnerEnvelope,
    WeddingParty,
    Status,
    FriendOf,
    ResponseReceived,
    AttendingEvent,
    AttendingReception,
    TableNr,
    GiftReceived,
    ThankYouSent,
    GiftDescription,
    IndividualName1, // to IndividualName1 + 9
    IndividualName10 = IndividualName1 + kIndvNameSlots - 1,
};

// Every choice, in the order the mapping lists offer them.
std::vector<GuestColumn> guestColumnChoices();
// "Last Name", "ZIP / Postal Code", "Individual Name 3", "(not imported)" ...
QString guestColumnCaption(GuestColumn column);

// The field suggested for a header, from the names spreadsheets and address books use
// ("First Name", "Surname", "Address 1", "ZIP", "Postal Code" ...); Ignore when none fits.
GuestColumn suggestGuestColumn(const QString& header);
// A suggestion for every column of a header; a field suggested twice is kept for its
// first column only.
std::vector<GuestColumn> suggestGuestColumns(const QStringList& header);

// The longest text a guest field takes.
inline constexpr int kGuestFieldMaxLength = 255;

// One row of the file as a guest.
struct GuestImportRow {
    int line = 0; // where the row starts in the file
    GuestRecord guest;
    QStringList problems; // each stops the import
    QStringList notes;    // what was changed to fit, for the user to know
};

struct GuestImportPlan {
    QStringList mappingProblems;      // a field taken from two columns, nothing taken as a name
    std::vector<GuestImportRow> rows; // blank rows are left out
    int rowsWithProblems = 0;

    bool canImport() const { return mappingProblems.isEmpty() && rowsWithProblems == 0; }
    std::vector<GuestRecord> guests() const;
};

// The guests a table makes under a mapping (one entry per header column). room is how
// many guests the list can still take (-1: no limit): the rows beyond it are problems.
// Fields stay text as written (a ZIP keeps its leading zeros); a double quote becomes a
// single quote and a line break a blank, as the list file cannot hold them (noted);
// a row with more fields than the header, a field longer than kGuestFieldMaxLength, a
// row without any name or a count or mark that does not read are problems. New guests
// are Invited unless a status column says otherwise.
GuestImportPlan planGuestImport(const CsvTable& table, const std::vector<GuestColumn>& mapping,
                                int room);

// The list as a CSV file: UTF-8 with a byte-order mark (so spreadsheets take it as
// UTF-8), a header row, one row per guest with every field; read back with the suggested
// mapping it gives the same guests.
QByteArray formatGuestCsv(const std::vector<GuestRecord>& guests);
