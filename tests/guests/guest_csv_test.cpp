/*
 * Tests the guest CSV path from raw bytes to guest records and back. readCsvTable detects the
 * encoding and delimiter and splits quoted fields into a header and rows with their line numbers.
 * suggestGuestColumn and suggestGuestColumns map header texts to guest fields. planGuestImport
 * turns a table and a mapping into per-row guest records carrying problems and notes, and
 * formatGuestCsv writes a list back out. A plan imports only when its mapping and every row are
 * free of problems, so every check happens before the list changes.
 */
#include "guests/guest_csv.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// Lets tests feed CSV text written as a C string.
CsvTable tableOf(const char* text) {
    return readCsvTable(QByteArray(text));
}

// Fails the calling test if the text does not parse, then plans with the suggested mapping. The
// room value is passed through unchanged and stays -1 everywhere here.
GuestImportPlan planOf(const char* text, int room = -1) {
    const CsvTable t = tableOf(text);
    EXPECT_TRUE(t.ok) << qPrintable(t.error);
    return planGuestImport(t, suggestGuestColumns(t.header), room);
}

// Gives guest n distinct values in every field, so a field lost or swapped in a round trip shows.
// For n from 0 to 7 the name letter runs from A to H, friend_of runs from -1 to 2,
// attending_reception stays between 92 and 99, and the first n % 4 individual names are filled.
GuestRecord fullGuest(int n) {
    GuestRecord g;
    g.name_line = QStringLiteral("Mr. and Mrs. John %1.").arg(QChar(u'A' + n));
    g.last_name = QStringLiteral("O'Brien-%1").arg(n);
    g.address1 = QStringLiteral("Apt %1, Building C").arg(n);
    g.address2 = QStringLiteral("%1 Elm Street").arg(n);
    g.city_state_zip = QStringLiteral("Boston, MA 0213%1").arg(n);
    g.telephone = QStringLiteral("+1 555-010%1").arg(n);
    g.inner_envelope = QStringLiteral("Uncle Bill / Aunt Mary");
    g.wedding_party = n % 2;
    g.status = n % 4;
    g.friend_of = n % 4 - 1;
    g.response_received = 1;
    g.attending_event = n;
    g.attending_reception = 99 - n;
    // The leading zero must come back as text, not be lost to a number.
    g.table_nr = QStringLiteral("0%1").arg(n);
    g.gift_received = n % 2;
    g.thank_you_sent = 1 - n % 2;
    // The accented letters and the euro sign check that export and import keep characters outside
    // Latin-1.
    g.gift_description = QStringLiteral("Crystal vase; \u00e9t\u00e9 \u20ac 40");
    g.indv_count = n % 4;
    for (int i = 0; i < g.indv_count; ++i)
        g.indv_names[std::size_t(i)] = QStringLiteral("Name %1").arg(i + 1);
    // full_name is derived from the name line and last name, so it is rebuilt after they are set;
    // the round trip compares it too.
    g.rebuildFullName();
    return g;
}

} // namespace

TEST(GuestCsv, HeadersSuggestTheFieldsSpreadsheetsMean) {
    // Matching ignores case, treats an underscore like a blank and accepts common synonyms such as
    // Surname, Province and Postal Code. Headers with no matching field, including an empty one,
    // are ignored.
    const std::pair<const char*, GuestColumn> cases[] = {
        {"First Name", GuestColumn::FirstName},
        {"first_name", GuestColumn::FirstName},
        {"Given Name", GuestColumn::FirstName},
        {"Last", GuestColumn::LastName},
        {"SURNAME", GuestColumn::LastName},
        {"Last Name", GuestColumn::LastName},
        {"Name", GuestColumn::FullName},
        {"Title", GuestColumn::Title},
        {"Address 1", GuestColumn::Address1},
        {"Address Line 1", GuestColumn::Address1},
        {"Street Address", GuestColumn::Address1},
        {"Address 2", GuestColumn::Address2},
        {"Apt/Suite", GuestColumn::Address2},
        {"City", GuestColumn::City},
        {"State", GuestColumn::State},
        {"Province", GuestColumn::State},
        {"ST", GuestColumn::State},
        {"ZIP", GuestColumn::Zip},
        {"Zip Code", GuestColumn::Zip},
        {"Postal Code", GuestColumn::Zip},
        {"City, State Zip", GuestColumn::CityStateZip},
        {"Phone", GuestColumn::Telephone},
        {"Table #", GuestColumn::TableNr},
        {"Individual Name 10", GuestColumn::IndividualName10},
        {"Email", GuestColumn::Ignore}, // the list has no e-mail field
        {"Notes", GuestColumn::Ignore},
        {"", GuestColumn::Ignore},
    };
    // Suggesting for a whole header differs from suggesting for each text alone: "Last Name" by
    // itself gives LastName, but once "Surname" has taken that field it is ignored.
    for (const auto& [header, column] : cases)
        EXPECT_EQ(suggestGuestColumn(QString::fromLatin1(header)), column) << header;
    // A field is suggested for its first column only.
    EXPECT_EQ(suggestGuestColumns({QStringLiteral("Surname"), QStringLiteral("Last Name"),
                                   QStringLiteral("Email")}),
              (std::vector<GuestColumn>{GuestColumn::LastName, GuestColumn::Ignore,
                                        GuestColumn::Ignore}));
}

TEST(GuestCsv, EncodingsAndDelimitersAreFoundFromTheBytes) {
    struct Case {
        QByteArray bytes;
        const char* encoding;
        QChar delimiter;
        QString last = QStringLiteral("M\u00fcller");
    };
    // The UTF-16 sample is the raw code units of a char16_t literal behind an FF FE mark. One case
    // drops the mark, so UTF-16 must also be recognised from the bytes alone.
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") +
        QByteArray(reinterpret_cast<const char*>(u"Last\tCity\r\nM\u00fcller\tK\u00f6ln\r\n"),
                   2 * 23);
    const Case cases[] = {
        {"Last,City\r\nM\xC3\xBCller,K\xC3\xB6ln\r\n", "UTF-8", u','},
        {"\xEF\xBB\xBFLast,City\nM\xC3\xBCller,K\xC3\xB6ln\n", "UTF-8 with byte-order mark", u','},
        {"Last;City\r\nM\xFCller;K\xF6ln\r\n", "Windows-1252", u';'},
        {"Last\tCity\nM\xFCller\tK\xF6ln", "Windows-1252", u'\t'},
        {"Last|City\nM\xC3\xBCller|K\xC3\xB6ln", "UTF-8", u'|'},
        {utf16, "UTF-16", u'\t'},
        {utf16.mid(2), "UTF-16", u'\t'}, // without its mark
        // Windows-1252 is not Latin-1: the euro, curly quotes, the bullet and the dashes.
        {QByteArray("Last;City\r\nO\x92") + "Brien \x80\x91\x93\x94\x95\x96\x97;K\xF6ln\r\n",
         "Windows-1252", u';',
         QStringLiteral("O\u2019Brien \u20ac\u2018\u201c\u201d\u2022\u2013\u2014")},
    };
    // Whatever the encoding and delimiter, each case must decode to the same two-column header and
    // a single row ending in "Köln".
    for (const Case& c : cases) {
        const CsvTable t = readCsvTable(c.bytes);
        ASSERT_TRUE(t.ok) << c.encoding << qPrintable(t.error);
        EXPECT_EQ(t.encoding, QString::fromLatin1(c.encoding));
        EXPECT_EQ(t.delimiter, c.delimiter) << c.encoding;
        EXPECT_EQ(t.header, (QStringList{QStringLiteral("Last"), QStringLiteral("City")}));
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0], (QStringList{c.last, QStringLiteral("K\u00f6ln")})) << c.encoding;
    }
}

TEST(GuestCsv, ZipCodesAndOtherNumbersStayText) {
    // The first row has leading zeros in the ZIP, phone and table number; the second has only a
    // ZIP with a suffix and no city or state.
    const GuestImportPlan plan = planOf("First Name,Last Name,City,State,ZIP,Phone,Table\n"
                                        "Anna,Berg,Boston,MA,02134,0044 20 7946 0000,007\n"
                                        "Carl,Dahl,,,00501-0001,,\n");
    ASSERT_TRUE(plan.canImport());
    ASSERT_EQ(plan.rows.size(), 2u);
    // City, state and ZIP are joined as "City, State ZIP". With city and state empty, only the ZIP
    // remains, with no stray comma.
    EXPECT_EQ(plan.rows[0].guest.city_state_zip, QStringLiteral("Boston, MA 02134"));
    EXPECT_EQ(plan.rows[0].guest.telephone, QStringLiteral("0044 20 7946 0000"));
    EXPECT_EQ(plan.rows[0].guest.table_nr, QStringLiteral("007"));
    EXPECT_EQ(plan.rows[1].guest.city_state_zip, QStringLiteral("00501-0001"));
    EXPECT_EQ(plan.rows[0].guest.full_name, QStringLiteral("Anna Berg"));
    // A spreadsheet's list is of people to invite.
    EXPECT_EQ(plan.rows[0].guest.status, GuestStatus::Invited);
}

TEST(GuestCsv, AWholeNameIsSplitAtItsLastBlankOrAtItsComma) {
    struct Case {
        const char* name;
        const char* nameLine;
        const char* last;
    };
    // For example, "Mr. and Mrs. John R. Smith" splits at the blank before "Smith". A single word
    // such as "Cher" becomes the whole last name with an empty name line.
    const Case cases[] = {
        {"Mr. and Mrs. John R. Smith", "Mr. and Mrs. John R.", "Smith"},
        {"Smith, Mr. and Mrs. John R.", "Mr. and Mrs. John R.", "Smith"},
        {"Anna Berg", "Anna", "Berg"},
        {"Cher", "", "Cher"},
    };
    for (const Case& c : cases) {
        // The name is quoted in the CSV text, so the comma in "Smith, Mr. and Mrs. John R." stays
        // inside one field.
        const GuestImportPlan plan = planOf((QByteArray("Name\n\"") + c.name + "\"\n").constData());
        ASSERT_EQ(plan.rows.size(), 1u) << c.name;
        EXPECT_EQ(plan.rows[0].guest.name_line, QString::fromLatin1(c.nameLine)) << c.name;
        EXPECT_EQ(plan.rows[0].guest.last_name, QString::fromLatin1(c.last)) << c.name;
    }
}

// The first row holds a comma inside quotes, doubled quotes and a CRLF inside a field; the second
// row ends in an empty field.
TEST(GuestCsv, QuotesAndLineBreaksInsideFields) {
    const CsvTable t = tableOf("Name,Address 1,Gift\r\n"
                               "\"Smith, Jr.\",\"12 \"\"Rose\"\" Court\r\nApt 4\",\"a, b\"\r\n"
                               "Jones,3 Main,\r\n");
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    ASSERT_EQ(t.rows.size(), 2u);
    // Doubled quotes read as one quote, and the CRLF inside the field is kept as a single line
    // feed.
    EXPECT_EQ(t.rows[0][1], QStringLiteral("12 \"Rose\" Court\nApt 4"));
    EXPECT_EQ(t.rowLines, (std::vector<int>{2, 4})) << "the second row starts after the break";
    const GuestImportPlan plan = planGuestImport(t, suggestGuestColumns(t.header), -1);
    ASSERT_TRUE(plan.canImport());
    const GuestRecord& g = plan.rows[0].guest;
    // A whole name with a comma is written last name first.
    EXPECT_EQ(g.name_line, QStringLiteral("Jr."));
    EXPECT_EQ(g.last_name, QStringLiteral("Smith"));
    EXPECT_EQ(plan.rows[1].guest.last_name, QStringLiteral("Jones"));
    // The list file holds neither double quotes nor line breaks; the user is told.
    EXPECT_EQ(g.address1, QStringLiteral("12 'Rose' Court Apt 4"));
    EXPECT_EQ(g.gift_description, QStringLiteral("a, b"));
    // The first row, whose address needed both substitutions, carries two notes; the plain second
    // row carries none.
    EXPECT_EQ(plan.rows[0].notes.size(), 2);
    EXPECT_TRUE(plan.rows[1].notes.isEmpty());
}

TEST(GuestCsv, FilesThatCannotBeReadSayWhatAndWhere) {
    // Each case pairs bad bytes with a phrase its error must contain: an empty or blank file, a
    // header with no rows, an unclosed quote, text after a closing quote, a control character, a
    // PNG signature, one byte over kCsvMaxBytes, and 1000 commas making 1001 columns in the header
    // or in a later row. The NUL case passes its length of 26 explicitly, because construction
    // from a plain C string would stop at the NUL.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "empty"},
        {"\xEF\xBB\xBF \r\n\r\n", "empty"},
        {"Last Name,City\r\n", "no guests"},
        {"Last,City\nSmith,\"Boston\nJones,Salem\n", "line 2 is never closed"},
        {"Last,City\nSmith,Boston\n\"Jones\"x,Salem\n", "Line 3: text follows the closing quote"},
        {QByteArray("Last,City\nSmith,Bos\0ton\n", 26),
         "binary data (a control character on line 2)"},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "binary data"},
        {QByteArray(kCsvMaxBytes + 1, 'a'), "at most 16 MB"},
        {QByteArray(1000, ',') + "\nSmith\n", "Line 1 has more than 1000 columns"},
        {"Last\nSmith\n" + QByteArray(1000, ',') + "\n", "Line 3 has more than 1000 columns"},
    };
    for (const auto& [bytes, expected] : cases) {
        const CsvTable t = readCsvTable(bytes);
        EXPECT_FALSE(t.ok) << expected;
        EXPECT_TRUE(t.error.contains(QString::fromLatin1(expected))) << qPrintable(t.error);
    }
}

TEST(GuestCsv, RaggedRowsShortOnesFilledLongOnesRefused) {
    // The data rows are short, over-long, blank (",,") and complete, in that order.
    const GuestImportPlan plan = planOf("Last Name,First Name,City\n"
                                        "Berg,Anna\n"
                                        "Dahl,Carl,Salem,extra\n"
                                        ",,\n" // a blank spreadsheet row
                                        "Eng,Eva,Lund\n");
    // The blank row is dropped, leaving three rows. The line numbers 3 and 5 show that the row
    // after the blank keeps its own file line.
    ASSERT_EQ(plan.rows.size(), 3u);
    EXPECT_TRUE(plan.rows[0].problems.isEmpty());
    // A short row is padded with empty fields and noted, but not refused.
    EXPECT_EQ(plan.rows[0].notes,
              QStringList{QStringLiteral("2 of 3 columns; the rest are taken as empty")});
    EXPECT_EQ(plan.rows[1].line, 3);
    EXPECT_EQ(plan.rows[1].problems,
              QStringList{QStringLiteral("4 fields where the header has 3 columns")});
    EXPECT_EQ(plan.rows[2].line, 5);
    // Only the over-long row is a problem, yet that one row blocks the whole import.
    EXPECT_EQ(plan.rowsWithProblems, 1);
    EXPECT_FALSE(plan.canImport());
}

TEST(GuestCsv, EachRowsProblemsAreFoundBeforeAnythingChanges) {
    // One character over kGuestFieldMaxLength, which the expected message gives as 256 against at
    // most 255.
    const QString longName(kGuestFieldMaxLength + 1, u'x');
    const QByteArray text = "Last Name,First Name,Status,Attending,RSVP\n"
                            "Berg,Anna,Invited,2,yes\n"
                            ",,Invited,1,no\n" +
                            longName.toLatin1() +
                            ",Al,,,\n"
                            "Dahl,Carl,Maybe later,1,\n"
                            "Eng,Eva,,100,perhaps\n"
                            "Fox,Fay,reception only,0,x\n";
    const CsvTable t = readCsvTable(text);
    ASSERT_TRUE(t.ok);
    // Room for 5 guests makes the sixth data row the one refused for capacity.
    const GuestImportPlan plan = planGuestImport(t, suggestGuestColumns(t.header), 5);
    ASSERT_EQ(plan.rows.size(), 6u);
    const std::pair<int, QStringList> expected[] = {
        {0, {}},
        {1, {QStringLiteral("no name")}},
        {2, {QStringLiteral("Last Name is too long (256 characters, at most 255)")}},
        {3,
         {QStringLiteral("Status \"Maybe later\" is none of Invited, Announcement Only, "
                         "Reception Only, Under Consideration")}},
        {4,
         {QStringLiteral("Attending Event \"100\" is not a number from 0 to 99"),
          QStringLiteral("Response Received \"perhaps\" is not Yes or No")}},
        {5, {QStringLiteral("more guests than the list can hold (room for 5)")}},
    };
    for (const auto& [row, problems] : expected)
        EXPECT_EQ(plan.rows[std::size_t(row)].problems, problems) << row;
    // Only row 0 is clean, so five of the six rows have problems; row 4 counts once despite having
    // two.
    EXPECT_EQ(plan.rowsWithProblems, 5);
    // A clean row's values are converted: "2" becomes 2 attending and "yes" becomes response
    // received 1.
    EXPECT_EQ(plan.rows[0].guest.attending_event, 2);
    EXPECT_EQ(plan.rows[0].guest.response_received, 1);
    // Status matching ignores case, so "reception only" still gives ReceptionOnly, even in a row
    // refused for capacity.
    EXPECT_EQ(plan.rows[5].guest.status, GuestStatus::ReceptionOnly);
}

TEST(GuestCsv, AMappingMustNameTheGuestsAndTakeEachFieldOnce) {
    // "Surname" and "Last" both mean LastName, so the test passes its mappings explicitly.
    const CsvTable t = tableOf("Surname,Last,Email\nBerg,Berg,a@b.example\n");
    ASSERT_TRUE(t.ok);
    const GuestImportPlan twice =
        planGuestImport(t, {GuestColumn::LastName, GuestColumn::LastName, GuestColumn::Ignore}, -1);
    // A field taken by two columns gives one problem naming both headers, and that problem blocks
    // import.
    EXPECT_EQ(twice.mappingProblems,
              QStringList{QStringLiteral(
                  "Two columns, \"Surname\" and \"Last\", are taken as Last Name; choose one.")});
    EXPECT_FALSE(twice.canImport());
    const GuestImportPlan nameless =
        planGuestImport(t, {GuestColumn::Ignore, GuestColumn::Ignore, GuestColumn::Telephone}, -1);
    ASSERT_EQ(nameless.mappingProblems.size(), 1);
    // With only Telephone mapped, no column supplies a name at all.
    EXPECT_TRUE(
        nameless.mappingProblems[0].startsWith(QStringLiteral("No column is taken as a name")));
    // Changed by the user: the second column as the first names.
    const GuestImportPlan chosen = planGuestImport(
        t, {GuestColumn::LastName, GuestColumn::FirstName, GuestColumn::Ignore}, -1);
    ASSERT_TRUE(chosen.canImport());
    // The first name comes before the last name in full_name; both are "Berg" here.
    EXPECT_EQ(chosen.rows[0].guest.full_name, QStringLiteral("Berg Berg"));
}

TEST(GuestCsv, ExportThenImportGivesTheSameList) {
    // Eight full guests plus one with only a last name cover both filled and empty fields.
    std::vector<GuestRecord> list;
    for (int n = 0; n < 8; ++n)
        list.push_back(fullGuest(n));
    GuestRecord sparse; // only a last name, as a new guest may be
    sparse.last_name = QStringLiteral("Zed");
    sparse.rebuildFullName();
    list.push_back(sparse);

    const QByteArray csv = formatGuestCsv(list);
    // Export writes UTF-8 with a byte-order mark, then a header whose texts the importer maps
    // back.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFTitle and First Names,Last Name,Address 1,"));
    // A field that contains the delimiter is quoted.
    EXPECT_TRUE(csv.contains("\"Apt 1, Building C\""));
    const CsvTable t = readCsvTable(csv);
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    EXPECT_EQ(t.encoding, QStringLiteral("UTF-8 with byte-order mark"));
    const std::vector<GuestColumn> mapping = suggestGuestColumns(t.header);
    // Every exported header must be recognised, so no column is dropped on the way back.
    EXPECT_EQ(std::count(mapping.begin(), mapping.end(), GuestColumn::Ignore), 0);
    const GuestImportPlan plan = planGuestImport(t, mapping, -1);
    ASSERT_TRUE(plan.canImport());
    for (const GuestImportRow& r : plan.rows)
        EXPECT_TRUE(r.notes.isEmpty()) << qPrintable(r.notes.join(u';'));
    // guests() gives the planned records, which must equal the exported list field for field.
    EXPECT_EQ(plan.guests(), list);
}

// A wide header once made every later row reserve room for as many fields: a file of a
// few hundred kilobytes took gigabytes.
TEST(GuestCsv, AWideHeaderLeavesMemoryInProportionToTheFile) {
    // A header of kCsvMaxColumns columns, followed by rows of only four fields each.
    QByteArray text = "Last Name";
    for (int i = 1; i < kCsvMaxColumns; ++i)
        text += ",Column " + QByteArray::number(i);
    text += '\n';
    for (int i = 0; i < 20000; ++i)
        text += "Berg" + QByteArray::number(i) + ",Anna,12 Elm Street,Boston\n";
    // uordblks from glibc's mallinfo2 is the number of bytes in allocated blocks. It is read while
    // t is still alive, so it counts what the table keeps.
    const std::size_t before = mallinfo2().uordblks;
    const CsvTable t = readCsvTable(text);
    const std::size_t held = mallinfo2().uordblks - before;
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    EXPECT_EQ(t.header.size(), kCsvMaxColumns);
    EXPECT_EQ(t.rows.size(), 20000u);
    // The table may hold at most 16 bytes for each byte of input.
    EXPECT_LT(held, 16 * std::size_t(text.size())) << held << " bytes for " << text.size();
}

TEST(GuestCsv, RowsWithCharactersThatCouldNotBeReadAreNamed) {
    // UTF-16 with a lone high surrogate before "Smith" in the second guest row.
    const std::u16string text = u"Last Name,City\r\nBerg,Boston\r\n\xD800Smith,Salem\r\n";
    // The text's code units are copied raw behind an FF FE mark; 2 * text.size() is their length
    // in bytes.
    const QByteArray bytes =
        QByteArray("\xFF\xFE") +
        QByteArray(reinterpret_cast<const char*>(text.data()), qsizetype(2 * text.size()));
    const CsvTable t = readCsvTable(bytes);
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    const GuestImportPlan plan = planGuestImport(t, suggestGuestColumns(t.header), -1);
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_TRUE(plan.rows[0].problems.isEmpty());
    EXPECT_EQ(plan.rows[1].line, 3);
    EXPECT_EQ(plan.rows[1].problems,
              QStringList{QStringLiteral("Last Name holds characters that could not be read "
                                         "(shown as \uFFFD)")});
    // A row with unreadable characters blocks the import even though the table itself was read.
    EXPECT_FALSE(plan.canImport());
}
