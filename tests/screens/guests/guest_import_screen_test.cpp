// Import and Export of the guest list manager: the file chosen, the columns taken as
// suggested or as the user changes them, the preview's problems, and the list afterwards.
#include "guest_screen_fixture.h"
#include "guests/guest_file.h"
#include "screens/guests/guest_import_dialog.h"

#include <QDir>
#include <QFile>
#include <QTableView>

namespace {

// Reads the display text through the view's model, so the test sees what the preview table shows.
QString cellText(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

// The screenshot is written only when the screenshot environment variable names a directory. When
// it is unset or empty the call does nothing, so tests behave the same without it.
void saveScreenshot(QWidget& widget, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Writes a CSV file, opens the list screen, and replaces the screen's file chooser and import
// dialog runner, so no real file dialog or modal loop runs. Tests set `inDialog` before pressing
// Import.
struct GuestImportScreen : GuestScreenTest {
    // The chooser reads this path each time it is called, so the export test can change it after
    // `openWith`.
    QString file;
    // What the test does with the dialog once it is open; by default it presses Import.
    std::function<void(GuestImportDialog&)> inDialog = [](GuestImportDialog&) {};
    // Set only by the runner; it tells a dialog that opened apart from an import refused before
    // any dialog.
    bool dialogShown = false;

    void openWith(const QByteArray& csv, const std::vector<GuestRecord>& guests) {
        file = app.path(QStringLiteral("guests.csv"));
        QFile f(file);
        // In a void helper, `ASSERT_TRUE` returns from `openWith` only, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        open(guests);
        // The hooks are installed after `open`, so they attach to the screen it built; the chooser
        // ignores its flag and always returns `file`.
        screen->setFileChooser([this](bool) { return file; });
        // Shows the dialog without a modal loop, runs the test's steps, then clicks OK only if it
        // is enabled. A disabled OK returns false, so nothing is imported.
        screen->setImportDialogRunner([this](GuestImportDialog& d) {
            dialogShown = true;
            d.show();
            inDialog(d);
            QPushButton* ok = d.findChild<QPushButton*>(QStringLiteral("btn_import_ok"));
            if (!ok->isEnabled())
                return false;
            ok->click();
            return d.result() == QDialog::Accepted;
        });
    }
    // Full names in the model's stored order, used to check the sorting after an import.
    QStringList listNames() const {
        QStringList out;
        for (const GuestRecord& g : dm.guests.records)
            out << g.full_name;
        return out;
    }
};

// Semicolon-separated with CRLF line ends. Two of its headers are not ones the suggestion maps,
// and the second row has an empty last field.
const QByteArray kSpreadsheet = "Surname;Given Name;Street;City;Prov/St;Postal Code;E-mail\r\n"
                                "Berg;Anna;1 Elm St;Boston;MA;02134;anna@mail.example\r\n"
                                "Adams;Carl;2 Oak Ave;Salem;MA;01970;\r\n";

} // namespace

TEST_F(GuestImportScreen, SuggestedColumnsChangedByTheUserThenAddedToTheList) {
    openWith(kSpreadsheet, {namedGuest(QStringLiteral("Zoe"), QStringLiteral("Young"))});
    inDialog = [](GuestImportDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbl_import_source"))->text(),
                  QStringLiteral("guests.csv: 2 rows, semicolon-separated, UTF-8."));
        // "Prov/St" is not a header the suggestion knows: the user takes it as the state.
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cbo_import_column_4"))->currentText(),
                  QStringLiteral("(not imported)"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cbo_import_column_5"))->currentText(),
                  QStringLiteral("ZIP / Postal Code"));
        // Without this, column 4 stays not imported and the preview's address cell would lack the
        // state.
        d.setColumn(4, GuestColumn::State);
        const auto* table = d.findChild<QTableView*>(QStringLiteral("tbl_import_preview"));
        ASSERT_EQ(table->model()->rowCount(), 2);
        // Preview column 1 joins the given name and then the surname.
        EXPECT_EQ(cellText(table, 0, 1), QStringLiteral("Anna Berg"));
        EXPECT_EQ(cellText(table, 0, 4), QStringLiteral("Boston, MA 02134"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbl_import_summary"))->text(),
                  QStringLiteral("2 guests will be added to the list."));
        saveScreenshot(d, QStringLiteral("guest-import-dialog"));
    };
    // Taken before the import, so only the starting guest is on the list.
    saveScreenshot(*screen, QStringLiteral("guest-list-import-export"));
    press(QStringLiteral("btn_import"));
    ASSERT_TRUE(dialogShown);
    // The file's rows are merged with the existing guest and sorted by last name, so the second
    // file row comes first and the existing guest last.
    EXPECT_EQ(listNames(), (QStringList{QStringLiteral("Carl Adams"), QStringLiteral("Anna Berg"),
                                        QStringLiteral("Zoe Young")}));
    // The screen moves to the first record; `tb(3)` joins its city, state and postal code.
    EXPECT_EQ(caption(), QStringLiteral("Record  1 of  3"));
    EXPECT_EQ(tb(9)->text(), QStringLiteral("Adams"));
    EXPECT_EQ(tb(3)->text(), QStringLiteral("Salem, MA 01970"));
    // Saved at once: the file holds the new guests.
    dm.guests.records.clear();
    GuestList_Read(dm);
    EXPECT_EQ(dm.guests.guest_count(), 3);
}

TEST_F(GuestImportScreen, RowsWithProblemsShowInThePreviewAndNothingChanges) {
    // Comma-separated with LF line ends: one valid row, one row with no names, and one row with a
    // non-numeric count.
    openWith("Last Name,First Name,Attending\nBerg,Anna,2\n,,3\nCole,Ed,lots\n",
             {namedGuest(QStringLiteral("Zoe"), QStringLiteral("Young"))});
    const QByteArray fileBefore = app.read(QStringLiteral("data/G01.005")); // the wedding's event 5
    inDialog = [](GuestImportDialog& d) {
        // Replace is chosen so that an import would drop the existing guest; it stays, so nothing
        // was taken.
        d.setMode(GuestImportMode::Replace);
        const auto* table = d.findChild<QTableView*>(QStringLiteral("tbl_import_preview"));
        ASSERT_EQ(table->model()->rowCount(), 3);
        EXPECT_EQ(cellText(table, 1, 0), QStringLiteral("3"));
        EXPECT_EQ(cellText(table, 1, 2), QStringLiteral("no name"));
        EXPECT_EQ(cellText(table, 2, 2),
                  QStringLiteral("Attending Event \"lots\" is not a number from 0 to 99"));
        // A row without problems leaves the problem cell empty.
        EXPECT_TRUE(cellText(table, 0, 2).isEmpty());
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lbl_import_summary"))
                        ->text()
                        .startsWith(QStringLiteral("2 of 3 rows have problems")));
        // OK is disabled, so the runner returns false and the file on disk stays byte for byte the
        // same.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("btn_import_ok"))->isEnabled());
        saveScreenshot(d, QStringLiteral("guest-import-problems"));
    };
    press(QStringLiteral("btn_import"));
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(listNames(), QStringList{QStringLiteral("Zoe Young")});
    EXPECT_EQ(app.read(QStringLiteral("data/G01.005")), fileBefore);
}

// One row, one guest: counted in the singular wherever the dialog counts them.
TEST_F(GuestImportScreen, AOneRowFileIsCountedInTheSingular) {
    // Each case gives the file, the mode, and the source and summary texts expected for a single
    // row.
    struct Case {
        QByteArray csv;
        GuestImportMode mode;
        const char* source;
        const char* summary;
    } cases[] = {
        {"Last Name,First Name\nBerg,Anna\n", GuestImportMode::Add,
         "guests.csv: 1 row, comma-separated, UTF-8.", "1 guest will be added to the list."},
        {"Last Name,First Name\nBerg,Anna\n", GuestImportMode::Replace,
         "guests.csv: 1 row, comma-separated, UTF-8.",
         "The guest on the list will be replaced by the guest of the file."},
        {"Last Name,First Name,Attending\nBerg,Anna,lots\n", GuestImportMode::Add,
         "guests.csv: 1 row, comma-separated, UTF-8.", "1 of 1 row has problems (shown in red)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        openWith(c.csv, {namedGuest(QStringLiteral("Zoe"), QStringLiteral("Young"))});
        // Reset so that each case proves its own dialog opened.
        dialogShown = false;
        inDialog = [&c](GuestImportDialog& d) {
            d.setMode(c.mode);
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbl_import_source"))->text(),
                      QString::fromLatin1(c.source));
            // Checked with `startsWith` because the summary may continue; on failure the actual
            // label text is printed.
            EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lbl_import_summary"))
                            ->text()
                            .startsWith(QString::fromLatin1(c.summary)))
                << qPrintable(d.findChild<QLabel*>(QStringLiteral("lbl_import_summary"))->text());
            // Rejecting closes the dialog without importing.
            d.reject();
        };
        press(QStringLiteral("btn_import"));
        EXPECT_TRUE(dialogShown);
    }
}

TEST_F(GuestImportScreen, AFileThatCannotBeReadIsToldAndNoDialogOpens) {
    // The explicit size keeps the bytes after the first zero byte. The content is not text, so the
    // import stops before any dialog, with one message.
    openWith(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
             {namedGuest(QStringLiteral("Zoe"), QStringLiteral("Young"))});
    press(QStringLiteral("btn_import"));
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(messagesTitled(QStringLiteral("IMPORT GUESTS")), 1);
    EXPECT_TRUE(app.ui.last()->text.contains(QStringLiteral("binary data")));
    EXPECT_EQ(listNames(), QStringList{QStringLiteral("Zoe Young")});
}

TEST_F(GuestImportScreen, ExportWritesTheSortedListAsCsv) {
    // The empty CSV written here is not used; the test points the chooser at the export file next.
    openWith({}, {namedGuest(QStringLiteral("Zoe"), QStringLiteral("Young")),
                  namedGuest(QStringLiteral("Al"), QStringLiteral("Adams"))});
    file = app.path(QStringLiteral("export.csv"));
    // Export first stores this unsaved edit on the guest shown, which sorts second.
    tb(1)->setText(QStringLiteral("9 Typed Lane")); // the street, not yet stored
    press(QStringLiteral("btn_export"));
    ASSERT_EQ(messagesTitled(QStringLiteral("EXPORT GUEST LIST")), 1);
    const CsvTable t = GuestCsv_ReadFile(file);
    ASSERT_TRUE(t.ok) << qPrintable(t.error);
    // Read back with the same CSV reader and suggested columns that the import uses.
    const std::vector<GuestRecord> read =
        planGuestImport(t, suggestGuestColumns(t.header), -1).guests();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].full_name, QStringLiteral("Al Adams"));
    EXPECT_EQ(read[1].address1, QStringLiteral("9 Typed Lane"));
    // The model itself is sorted and holds the stored edit, matching the file exactly.
    EXPECT_EQ(read, dm.guests.records);
}
