/*
 * Drives the print screen's pre-run check through its buttons and reads back what reaches the PDF
 * printer. CheckScreen fills a data module with one place-card layout, a wording line and a guest
 * list, opens PrintPaperScreen on it, and records each guest number handed to the go-to-guest
 * hook. DialogWatch polls on a timer for a modal RunCheckDialog, runs the test's step on it and
 * rejects it if it is still up. The timer fires only while an event loop runs, so the watch
 * catches the dialog from inside the dialog's own modal loop. The tests then check how often the
 * dialog appeared, its group headings, the go-to-guest numbers and whether out.pdf was written.
 */
#include "layout_fixtures.h"
#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "screens/common/run_check_dialog.h"
#include "screens/print/print_paper_screen.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Every CheckScreen puts this layout in paper slot 0 and sets CurrentLayout to 1; the envelope
// test reuses it, with an envelope size added, as an invitation.
Layout placeCards() {
    return cardLayout(QStringLiteral("Place cards 2 by 2"), {8.5, 11}, 2, 2, {4.25, 5.5},
                      {0.5, 1.0, 3.25, 2.0});
}

// An invited guest with attending_reception 1, a table and an address. Passing an empty table
// plants the missing-table problem the tests expect to see listed.
GuestRecord coming(const QString& name, const QString& table = QStringLiteral("3")) {
    GuestRecord g;
    g.full_name = name;
    g.status = GuestStatus::Invited;
    g.attending_reception = 1;
    g.table_nr = table;
    g.address1 = QStringLiteral("12 Oak Lane");
    g.city_state_zip = QStringLiteral("Springfield, ST 02134");
    return g;
}

// What happens to the problem list while it is up: the test's step runs on it, or it is
// only noted and cancelled.
struct DialogWatch {
    // May be left empty; the dialog is then only counted and rejected.
    std::function<void(RunCheckDialog*)> step;
    int shown = 0;
    QTimer timer;
    DialogWatch() {
        // Every 5 ms, but only while events are processed, which here means while a dialog's modal
        // loop waits for an answer.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Any other modal window, such as a message box, fails the cast and is left alone.
            auto* dialog = qobject_cast<RunCheckDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Each dialog is closed on the tick that first finds it, so one appearance adds one.
            ++shown;
            if (step)
                step(dialog);
            // Skipped when the step's button click already closed the dialog; otherwise a step
            // that only reads would leave the test stuck in the modal loop.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer.start();
    }
};

struct CheckScreen {
    explicit CheckScreen(std::vector<GuestRecord> guests,
                         const QString& line = QStringLiteral("[GRN] at table [GTN]"))
        : printer(app.path(QStringLiteral("out.pdf"))) {
        DataModule& d = *app.dm;
        // Runs started from the screen go to this printer, so out.pdf exists only if a run
        // actually printed.
        d.printer = &printer;
        d.eventType.name = QStringLiteral("Wedding");
        d.eventType.ReceptionSwitch = 1;
        d.paper.layouts[0] = placeCards();
        d.shell.CurrentLayout = 1;
        d.wording.item = kPlaceCardsItem;
        // The same line is placed in lines and in out, with one line slot. The wedding test later
        // replaces lines alone.
        d.wording.shown.lines = {WordingLine{line}};
        d.wording.shown.out = {WordingLine{line}};
        d.wording.shown.lineSlots = 1;
        d.guests.records = std::move(guests);
        screen = new PrintPaperScreen(d, nullptr);
        // Records the guest number instead of opening anything; the widget argument is ignored.
        screen->setGoToGuest([this](QWidget*, int guest) { wentTo.push_back(guest); });
        screen->show();
        // Lets the pending show and layout events run before the tests look up and click controls.
        QApplication::processEvents();
    }
    // The screen has no parent, so only this deletes it.
    ~CheckScreen() { delete screen; }
    // The run check is expected to happen inside the second click, before anything is printed.
    void printAll() {
        screen->findChild<QPushButton*>(QStringLiteral("btn_print"))->click();
        screen->findChild<QPushButton*>(QStringLiteral("cmd_smartprint_0"))->click();
    }
    bool printed() const { return QFile::exists(printer.filePath()); }

    TestApp app;
    PdfPrinter printer;
    PrintPaperScreen* screen = nullptr;
    std::vector<int> wentTo;
};

// The dialog must have a button with this object name.
void click(RunCheckDialog* dialog, const char* name) {
    dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// Column 0 of each top-level row, in order; the rows for single problems below them are not read.
QStringList groupHeadings(RunCheckDialog* dialog) {
    QStringList out;
    QTreeWidget* list = dialog->problemList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}
} // namespace

TEST(RunCheckScreen, ACleanListStartsTheRunWithoutAnExtraQuestion) {
    CheckScreen s({coming(QStringLiteral("Anna Berg")), coming(QStringLiteral("Ben Cole"))});
    DialogWatch watch;
    // Cleared so the empty-messages check below covers only the print run.
    s.app.ui.clear();
    s.printAll();
    EXPECT_EQ(watch.shown, 0);
    EXPECT_TRUE(s.app.ui.messages.empty());
    const PdfText pdf = readPdfText(s.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    // A single card on page 1 carries Ben Cole's name.
    EXPECT_EQ(pdf.find(QStringLiteral("Cole"), 1).size(), 1);
}

// The list holds Anna Berg twice and gives Ben Cole no table.
TEST(RunCheckScreen, ProblemsAskFirstAndOnlyPrintAnywayPrints) {
    const std::vector<GuestRecord> guests = {coming(QStringLiteral("Anna Berg")),
                                             coming(QStringLiteral("Ben Cole"), QString()),
                                             coming(QStringLiteral("Anna Berg"))};
    {
        // Each block builds a fresh screen, so the second run cannot find the first run's out.pdf.
        CheckScreen s(guests);
        DialogWatch watch;
        QStringList headings;
        watch.step = [&](RunCheckDialog* d) {
            headings = groupHeadings(d);
            click(d, "btn_cancel");
        };
        s.printAll();
        EXPECT_EQ(watch.shown, 1);
        // The duplicate pair counts as one problem, and the duplicate group comes before the table
        // group.
        EXPECT_EQ(headings, (QStringList{QStringLiteral("Guests listed twice (1)"),
                                         QStringLiteral("Missing table numbers (1)")}));
        EXPECT_FALSE(s.printed()) << "Cancel starts nothing";
    }
    {
        CheckScreen s(guests);
        DialogWatch watch;
        watch.step = [](RunCheckDialog* d) { click(d, "btn_printanyway"); };
        s.printAll();
        EXPECT_EQ(watch.shown, 1);
        const PdfText pdf = readPdfText(s.printer.filePath());
        ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
        // Print anyway prints both Anna Berg records.
        EXPECT_EQ(pdf.find(QStringLiteral("Berg"), 1).size(), 2);
    }
}

TEST(RunCheckScreen, GoToGuestOpensTheChosenGuestInsteadOfPrinting) {
    CheckScreen s({coming(QStringLiteral("Anna Berg")), coming(QStringLiteral("Ben Cole")),
                   coming(QStringLiteral("Cara Dunn"), QString())});
    DialogWatch watch;
    bool enabledAtFirst = false;
    watch.step = [&](RunCheckDialog* d) {
        // The first problem is chosen, so Go to Guest works from the keyboard at once.
        enabledAtFirst = d->findChild<QPushButton*>(QStringLiteral("btn_gotoguest"))->isEnabled();
        click(d, "btn_gotoguest");
    };
    s.printAll();
    EXPECT_TRUE(enabledAtFirst);
    // Cara Dunn sits at index 2 of the list, and the hook receives 3, so guest numbers here count
    // from 1.
    EXPECT_EQ(s.wentTo, std::vector<int>{3});
    EXPECT_FALSE(s.printed());
    EXPECT_FALSE(s.screen->isVisible()) << "its lists are rebuilt when it opens again";
}

TEST(RunCheckScreen, CheckGuestsOnRequestListsOrSaysAllIsWell) {
    // Two screens live side by side in this test; the watch finds the dialog by active modality,
    // not by screen.
    CheckScreen clean({coming(QStringLiteral("Anna Berg"))});
    auto* check = clean.screen->findChild<QPushButton*>(QStringLiteral("btn_checkrun"));
    ASSERT_TRUE(check->isVisibleTo(clean.screen));
    clean.app.ui.clear();
    check->click();
    EXPECT_EQ(clean.app.ui.countContaining(QStringLiteral("No problems found")), 1);

    CheckScreen faulty({coming(QStringLiteral("Anna Berg"), QString())});
    DialogWatch watch;
    bool closeOnly = false;
    watch.step = [&](RunCheckDialog* d) {
        // Stays false if the dialog never appears. Without a Print anyway button the dialog can
        // only be closed.
        closeOnly = d->findChild<QPushButton*>(QStringLiteral("btn_close")) &&
                    !d->findChild<QPushButton*>(QStringLiteral("btn_printanyway"));
    };
    faulty.screen->findChild<QPushButton*>(QStringLiteral("btn_checkrun"))->click();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(closeOnly);
    EXPECT_FALSE(faulty.printed());
}

// A wedding of 150 guests with three planted problems, as the user sees the list: a
// picture for a look when ORVELLA_SCREENSHOT_DIR names a folder.
TEST(RunCheckScreen, AWeddingOf150GuestsWithThreePlantedProblems) {
    // Ten first names and fifteen surnames. Guest i takes first[i % 10], surname[(i / 10) % 15]
    // and table 1 + i / 10, so every name is different. For example, i = 0 gives "Mr. and Mrs.
    // Alan Ashdown" at table 1, and i = 149 gives "Mrs. June Oakes" at table 15.
    const QStringList first = {QStringLiteral("Mr. and Mrs. Alan"),
                               QStringLiteral("Ms. Beatrice"),
                               QStringLiteral("Dr. Carl"),
                               QStringLiteral("Mrs. Delia"),
                               QStringLiteral("Mr. Edwin"),
                               QStringLiteral("Miss Fiona"),
                               QStringLiteral("Mr. and Mrs. Gordon"),
                               QStringLiteral("Ms. Hazel"),
                               QStringLiteral("Mr. Ivo"),
                               QStringLiteral("Mrs. June")};
    const QStringList last = {
        QStringLiteral("Ashdown"), QStringLiteral("Bellamy"),  QStringLiteral("Carver"),
        QStringLiteral("Dunmore"), QStringLiteral("Ellery"),   QStringLiteral("Fairweather"),
        QStringLiteral("Garnett"), QStringLiteral("Holloway"), QStringLiteral("Ingram"),
        QStringLiteral("Jessop"),  QStringLiteral("Kestrel"),  QStringLiteral("Lowther"),
        QStringLiteral("Marlow"),  QStringLiteral("Norbury"),  QStringLiteral("Oakes")};
    std::vector<GuestRecord> guests;
    for (int i = 0; i < 150; ++i)
        guests.push_back(coming(first[i % first.size()] + QLatin1Char(' ') +
                                    last[(i / first.size()) % last.size()],
                                QString::number(1 + i / 10)));
    guests[41].full_name = QStringLiteral("The Honourable Maximilian Bartholomew "
                                          "Fitzgerald-Worthington III and Guest");
    guests[87].table_nr.clear();
    guests[120].full_name = QStringLiteral("Mr. Li Wei \u674e\u4f1f");
    // The out line is just [GRN]; shown.lines is then set to two lines while out and lineSlots
    // keep one.
    CheckScreen s(guests, QStringLiteral("[GRN]"));
    s.app.dm->wording.shown.lines = {WordingLine{QStringLiteral("[GRN]")},
                                     WordingLine{QStringLiteral("Table [GTN]")}};
    DialogWatch watch;
    QStringList headings;
    QString caption;
    watch.step = [&](RunCheckDialog* d) {
        headings = groupHeadings(d);
        caption = d->findChild<QLabel*>(QStringLiteral("lbl_runpreview"))->text();
        // Resized and given an event pass so the optional picture shows the laid-out dialog.
        d->resize(900, 480);
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            d->grab().save(dir + QStringLiteral("/run_check_wedding.png"));
        click(d, "btn_cancel");
    };
    s.printAll();
    ASSERT_EQ(watch.shown, 1);
    // One problem in each group, in this order; there is no duplicate group because all 150 names
    // differ.
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Names or lines that do not fit (1)"),
                                     QStringLiteral("Characters the font cannot draw (1)"),
                                     QStringLiteral("Missing table numbers (1)")}));
    // The run preview caption is expected to name the guest whose name is too long.
    EXPECT_TRUE(caption.contains(QStringLiteral("Maximilian"))) << caption.toStdString();
    EXPECT_FALSE(s.printed());
}

// Calls the confirm functions used before envelope and label runs directly, with no print screen,
// and reads their answer from the return value.
TEST(RunCheckScreen, TheListPrintScreensCallsAskBeforeEnvelopesAndLabels) {
    TestApp app;
    DataModule& dm = *app.dm;
    Layout invitation = placeCards();
    invitation.envelope_width = 9.5f;
    invitation.envelope_height = 4.125f;
    dm.paper.layouts[0] = invitation;
    dm.ensemble.item_layout[0] = 1;
    // The return address comes from the event fields IR0 to IR2.
    dm.event[EventField::IR0] = QStringLiteral("Mr. and Mrs. Robert Hale");
    dm.event[EventField::IR1] = QStringLiteral("14 Linden Avenue");
    dm.event[EventField::IR2] = QStringLiteral("Springfield, ST 02134");
    dm.guests.records = {coming(QStringLiteral("Mr. and Mrs. Alan Ashdown")),
                         coming(QStringLiteral("Ms. Beatrice Bellamy")),
                         coming(QStringLiteral("Dr. Carl Carver"))};
    // Guest 2 loses its city line, the only planted problem here.
    dm.guests.records[1].city_state_zip.clear();
    QWidget parent;
    std::vector<int> wentTo;
    // Unlike the screen's hook, this one receives only the guest number.
    const GoToGuest goTo = [&](int n) { wentTo.push_back(n); };

    // Clean: no question.
    DialogWatch watch;
    // Guests 1 and 3 are complete, so the function returns true without showing the dialog.
    EXPECT_TRUE(EnvelopeRun_Confirm(dm, &parent, 0, EnvelopeLayout::FrontWithReturn, {1, 3}, goTo));
    EXPECT_EQ(watch.shown, 0);

    QString caption;
    watch.step = [&](RunCheckDialog* d) {
        caption = d->findChild<QLabel*>(QStringLiteral("lbl_runpreview"))->text();
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            d->grab().save(dir + QStringLiteral("/run_check_envelopes.png"));
        click(d, "btn_printanyway");
    };
    // Adding guest 2 brings up the dialog once; Print anyway makes the call return true.
    EXPECT_TRUE(
        EnvelopeRun_Confirm(dm, &parent, 0, EnvelopeLayout::FrontWithReturn, {1, 2, 3}, goTo));
    EXPECT_EQ(watch.shown, 1);
    // The caption is expected to show guest 1's name.
    EXPECT_TRUE(caption.contains(QStringLiteral("Ashdown"))) << caption.toStdString();

    // Ten rows by three columns gives the 30 labels the name says.
    LabelTemplate sheet;
    sheet.name = QStringLiteral("30 per sheet");
    sheet.rows = 10;
    sheet.columns = 3;
    sheet.labelWidth = 2.625;
    sheet.labelHeight = 1;
    sheet.gapX = 0.125;
    watch.step = [&](RunCheckDialog* d) {
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            d->grab().save(dir + QStringLiteral("/run_check_labels.png"));
        click(d, "btn_gotoguest");
    };
    // Going to a guest cancels the run, so the call returns false and the hook gets 2, the guest
    // without a city line.
    EXPECT_FALSE(LabelRun_Confirm(dm, &parent, sheet, {1, 2, 3}, goTo));
    EXPECT_EQ(wentTo, std::vector<int>{2});
}
