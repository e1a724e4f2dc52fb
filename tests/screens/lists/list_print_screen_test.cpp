/*
 * Tests ListPrintScreen for each ReportKind: its caption, count and page label, preview or notice,
 * page buttons, click and key zoom, and the label and envelope items with their advisories and
 * feed panel. Printing goes to a PDF file that is read back to count pages and locate words.
 * ListScreen builds each screen over a TestApp: a PdfPrinter writing list.pdf, a wedding event,
 * generated guests and an installed labels.dat. The screen is shown without delete-on-close, so
 * ListScreen's destructor is what deletes it. The last two tests open the screen from
 * MasterScreen's report buttons and inspect QtPrinter's print dialog, which a zero-delay timer
 * closes.
 */
#include "platform/fake_printer.h"
#include "platform/pdf_printer.h"
#include "screens/common/help_window.h"
#include "screens/common/qt_printer.h"
#include "screens/lists/list_print_screen.h"
#include "screens/lists/page_preview.h"
#include "screens/shell/master_screen.h"

#include "event_type_fixtures.h"
#include "pdf_text.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Guest i has the last name "Number<i>", status i % 4 and friend_of i % 3. For example, guest 5
// has status 1 and friend_of 2, and every fourth guest has status 0.
GuestList guests(int count) {
    GuestList list;
    for (int i = 1; i <= count; ++i) {
        GuestRecord g;
        g.name_line = QStringLiteral("Guest");
        g.last_name = QStringLiteral("Number%1").arg(i);
        g.rebuildFullName();
        g.status = i % 4;
        g.friend_of = i % 3;
        g.address1 = QStringLiteral("%1 Orchard Lane").arg(i);
        g.city_state_zip = QStringLiteral("Millbrook, ST 04321");
        g.indv_count = 2;
        g.indv_names[0] = QStringLiteral("Name%1a").arg(i);
        g.indv_names[1] = QStringLiteral("Name%1b").arg(i);
        list.records.push_back(g);
    }
    return list;
}

void click(QWidget* w, QPoint at) {
    // Only a press is sent, with no release. processEvents then lets any work the screen queued in
    // response run before the caller checks.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

void key(QWidget* w, int k) {
    // As with click, only the press is sent, followed by processEvents.
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

struct ListScreen {
    // The printer is initialized from app.path, which works only because app is declared before
    // printer and members are built in declaration order.
    explicit ListScreen(ReportKind kind, int guestCount = 30)
        : printer(app.path(QStringLiteral("list.pdf"))) {
        DataModule& d = *app.dm;
        d.printer = &printer;
        d.eventType = testWedding();
        d.event[EventField::EventName] = QStringLiteral("Anna and Ben");
        d.guests = guests(guestCount);
        app.installBuilt(QStringLiteral("labels.dat"));
        screen = new ListPrintScreen(d, kind, nullptr);
        // With delete-on-close off, closing the screen (for example by Return) does not free it,
        // so the destructor's delete is the only one.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        QApplication::processEvents();
    }
    ~ListScreen() { delete screen; }
    void snapshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            screen->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    template <typename T = QPushButton> T* find(const char* name) const {
        // Returns null when no child has the name; callers dereference the result without a check.
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* label) const { return find<QLabel>(label)->text(); }
    // The stack's current page names what is showing: pic_preview, lbl_notice or the zoom area.
    QWidget* shown() const { return find<QStackedWidget>("pic_box")->currentWidget(); }
    TestApp app;
    PdfPrinter printer;
    ListPrintScreen* screen = nullptr;
};
} // namespace

// Each case opens the screen over 30 guests. Envelopes and labels start on an item with no layout,
// so Print is off and the notice shows instead of a preview.
TEST(ListPrintScreen, EachPrintoutOpensWithItsCaptionCountAndPreview) {
    struct Case {
        ReportKind kind;
        const char* caption;
        const char* count;
        const char* page;
        bool print;
    };
    const Case cases[] = {
        {ReportKind::MailingList, "Wedding Guest List and Summary Page", " 6 Pages", "Page 1 of 6",
         true},
        {ReportKind::PlaceCardList, "Wedding Place Card Names List", " 3 Pages", "Page 1 of 3",
         true},
        {ReportKind::Wordings, "Wedding Card Wordings Summary", " 1 Page", "Page 1 of 1", true},
        {ReportKind::Information, "Wedding Information Summary", " 1 Page", "Page 1 of 1", true},
        {ReportKind::Totals, "Wedding Statistics", " 1 Page", "Page 1 of 1", true},
        {ReportKind::EnvelopesLabels, "(No Invitations)", " 8 Guests", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ListScreen s(c.kind);
        // Discards messages raised while the screen was being built, although this test checks
        // none.
        s.app.ui.clear();
        s.snapshot(QStringLiteral("list_print_%1").arg(int(c.kind)));
        EXPECT_EQ(s.screen->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(s.text("lbl_printcount"), QString::fromLatin1(c.count));
        EXPECT_EQ(s.find("cmd_print")->isEnabled(), c.print);
        if (c.print) {
            EXPECT_EQ(s.text("lbl_page"), QString::fromLatin1(c.page));
            EXPECT_EQ(s.shown()->objectName(), QStringLiteral("pic_preview"));
        } else {
            EXPECT_EQ(s.shown()->objectName(), QStringLiteral("lbl_notice"));
            EXPECT_TRUE(s.text("lbl_notice").contains(QStringLiteral("no layout")));
        }
    }
}

TEST(ListPrintScreen, LabelsShowTheirSheetAndPrintTheFirstGuestOnTheFirstLabel) {
    ListScreen s(ReportKind::EnvelopesLabels);
    // The combo's index is the print item, so kAddresseeLabels selects the addressee label sheet.
    s.find<QComboBox>("cbo_print")->setCurrentIndex(kAddresseeLabels);
    s.snapshot(QStringLiteral("list_print_labels"));
    // Sixteen labels leave the sheet's rest empty: the screen offers to fill them, unasked.
    EXPECT_TRUE(s.app.ui.messages.empty());
    auto* fill = s.find<QCheckBox>("ck_fillblanks");
    ASSERT_TRUE(fill->isVisible());
    EXPECT_FALSE(fill->isChecked());
    fill->setChecked(true);
    EXPECT_TRUE(s.screen->session().fillBlanks());
    // Unchecked again so that the title and count below are those of the default, unfilled sheet.
    fill->setChecked(false);
    EXPECT_EQ(s.screen->windowTitle(), QStringLiteral("Address Labels Sheet  1 of  1"));
    EXPECT_EQ(s.text("lbl_printcount"), QStringLiteral("1 Sheet for 16 Labels"));
    EXPECT_EQ(s.shown()->objectName(), QStringLiteral("pic_preview"));
    ASSERT_TRUE(s.find("cmd_print")->isEnabled());
    EXPECT_GE(s.find<QComboBox>("cbo_label")->count(), 8);

    // The style panel offers the sheets and the three styles.
    s.find("btn_style")->click();
    EXPECT_TRUE(s.find<QWidget>("p3d_item")->isVisible());
    EXPECT_TRUE(s.find<QComboBox>("cbo_label")->isVisible());
    s.snapshot(QStringLiteral("list_print_labels_style"));
    s.find<QRadioButton>("opt_lblstyle_1")->setChecked(true);
    // Choosing style 1 is stored at once in the ensemble's address style for addressee labels.
    EXPECT_EQ(s.app.dm->ensemble.address_style[kAddresseeLabels], 1);
    s.find("cmd_preview")->click();

    s.find("cmd_print")->click();
    const PdfText pdf = readPdfText(s.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pageCount(), 1);
    // Guest 1 is the first invited guest: on the top-left label, above every other guest.
    const auto first = pdf.word(QStringLiteral("Number1"));
    const auto second = pdf.word(QStringLiteral("Number2"));
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->box.left(), second->box.left());
    // Taking 72 units per inch, Number1's top lies within the sheet's top inch and a half.
    EXPECT_LT(first->box.top(), 72 * 1.5);

    // Without a return address there is nothing to put on its sheet.
    s.find<QComboBox>("cbo_print")->setCurrentIndex(kReturnAddressLabels);
    EXPECT_FALSE(s.find("cmd_print")->isEnabled());
    EXPECT_TRUE(s.text("lbl_notice").contains(QStringLiteral("no return address")));
    // With one, a sheet of return addresses is one page whatever the guests.
    s.app.dm->event[EventField::IR0] = QStringLiteral("The Hosts");
    // Moving away and back makes the screen handle the return-label item afresh; setting the same
    // index again would emit no change.
    s.find<QComboBox>("cbo_print")->setCurrentIndex(kAddresseeLabels);
    s.find<QComboBox>("cbo_print")->setCurrentIndex(kReturnAddressLabels);
    EXPECT_EQ(s.screen->windowTitle(), QStringLiteral("Return Address Labels Sheet"));
    EXPECT_TRUE(s.find("cmd_print")->isEnabled());
}

TEST(ListPrintScreen, ArrowingThroughTheItemsShowsEachAdvisoryInTheScreenWithoutAMessage) {
    ListScreen s(ReportKind::EnvelopesLabels);
    DataModule& d = *s.app.dm;
    Layout* card = d.paper.slot(1);
    card->layout_name = QStringLiteral("Invitation 5 x 7");
    card->envelope_width = 7.25f;
    card->envelope_height = 5.25f;
    // Slots 0 and 2 of item_layout both point at layout slot 1, so the invitation and respond
    // envelopes get paper while item 1 gets none.
    d.ensemble.item_layout[0] = 1; // the invitation's envelope
    d.ensemble.item_layout[2] = 1; // the respond card's
    auto* items = s.find<QComboBox>("cbo_print");
    items->clear();
    // Refilled from the session, so the list reflects the layouts assigned just above.
    items->addItems(s.screen->session().printItems());
    items->setFocus();
    key(items, Qt::Key_Home);
    s.app.ui.clear();
    QStringList advisories;
    // Visits every item but the last, recording each advisory before moving down.
    for (int i = 0; i + 1 < items->count(); ++i) {
        const QLabel* advisory = s.find<QLabel>("lbl_advisory");
        // An advisory hidden within the screen is recorded as an empty string, so the index of
        // each entry still matches its item.
        advisories << (advisory->isVisibleTo(s.screen) ? advisory->text() : QString());
        key(items, Qt::Key_Down);
        EXPECT_TRUE(s.app.ui.messages.empty())
            << "a message stopped the arrowing at " << items->currentText().toStdString();
        s.app.ui.clear();
    }
    // The indexes read below, up to kRespondEnvelope, must all have been recorded.
    ASSERT_GT(advisories.size(), kRespondEnvelope);
    // Not every guest is invited: said with the envelope, beside the preview.
    EXPECT_TRUE(advisories[0].startsWith(QStringLiteral("ENVELOPES and LABELS PRINT ADVISORY")))
        << advisories[0].toStdString();
    EXPECT_FALSE(advisories[0].contains(QStringLiteral("RESPOND ENVELOPES")));
    // Guests invited to the reception only: the respond envelopes' count is said too.
    EXPECT_TRUE(advisories[kRespondEnvelope].contains(
        QStringLiteral("RESPOND ENVELOPES PRINT QUANTITY ADVISORY")));
    // An envelope without paper has nothing to advise.
    EXPECT_TRUE(advisories[1].isEmpty()) << advisories[1].toStdString();
}

TEST(ListPrintScreen, WideEnvelopesPreviewEachGuestAndOfferTheirFeed) {
    ListScreen s(ReportKind::EnvelopesLabels);
    DataModule& d = *s.app.dm;
    Layout* invitation = d.paper.slot(1);
    invitation->layout_name = QStringLiteral("Invitation 7 x 10");
    invitation->envelope_width = 9.5f;
    // A 9.5 by 4.125 inch envelope; the feed panel below calls for it to go short edge first.
    invitation->envelope_height = 4.125f;
    invitation->flap_style = 1;
    d.ensemble.item_layout[0] = 1;
    d.event[EventField::IR0] = QStringLiteral("Hosts");
    auto* items = s.find<QComboBox>("cbo_print");
    items->clear();
    items->addItems(s.screen->session().printItems());
    items->setCurrentIndex(0);
    EXPECT_EQ(items->currentText(), QStringLiteral("Invitation Envelope"));
    EXPECT_TRUE(s.text("lbl_advisory").contains(QStringLiteral("INVITED GUESTS:")));
    EXPECT_TRUE(s.find<QWidget>("frm_envllayout")->isVisible());
    EXPECT_TRUE(s.screen->windowTitle().startsWith(QStringLiteral("<INVITED>    Guest Number1")))
        << s.screen->windowTitle().toStdString();
    EXPECT_EQ(s.text("lbl_page"), QStringLiteral("Envelope 1 of 8"));
    s.snapshot(QStringLiteral("list_print_envelope"));

    s.find("cmd_setup")->click();
    auto* feed = s.find<QWidget>("p3d_envfeed");
    ASSERT_TRUE(feed && feed->isVisible());
    EXPECT_TRUE(s.text("lbl_envfeed").contains(QStringLiteral("short edge first")));
    s.snapshot(QStringLiteral("list_print_envelope_feed"));
    s.find<QRadioButton>("opt_feedposition_1")->setChecked(true);
    // Choosing feed position 1 is stored in the config right away, before OK is pressed.
    EXPECT_EQ(d.config.FeedPosition, 1);
    s.find("cmd_envfeed_ok")->click();
    EXPECT_FALSE(feed->isVisible());

    s.find("cmd_print")->click();
    const PdfText pdf = readPdfText(s.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // Eight pages, the same count as the "Envelope 1 of 8" shown earlier, each carrying the return
    // address "Hosts" once.
    EXPECT_EQ(pdf.pageCount(), 8); // one sheet per invited guest, one document
    EXPECT_EQ(pdf.find(QStringLiteral("Hosts")).size(), 8);
}

TEST(ListPrintScreen, PageButtonsWalkThePagesAndStopAtBothEnds) {
    // With 11 guests, the first layout runs to three pages.
    ListScreen s(ReportKind::MailingList, 11);
    QPushButton* prev = s.find("cmd_prevpage");
    QPushButton* next = s.find("cmd_nextpage");
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(s.text("lbl_page"), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    prev->click();
    EXPECT_EQ(s.text("lbl_page"), QStringLiteral("Page 2 of 3"));

    // The other layout holds ten guests a page, and the filter counts show.
    s.find<QComboBox>("cbo_print")->setCurrentIndex(1);
    // Ten guests a page puts 11 guests on two pages.
    EXPECT_EQ(s.text("lbl_page"), QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(s.text("lb_glcount_0"), QStringLiteral("11"));
    s.find<QRadioButton>("opt_guestlist_2")->setChecked(true);
    // With 11 guests, friend_of = i % 3 gives four guests each for the values 1 and 2 and three
    // for 0. The 8 is the four plus the four.
    EXPECT_EQ(s.screen->session().pageCount(), 1); // 8 friends of the groom or of both
    EXPECT_EQ(s.text("lb_glcount_2"), QStringLiteral("8"));
}

TEST(ListPrintScreen, NothingToPrintIsSaidAndPrintStaysOff) {
    for (const ReportKind kind : {ReportKind::MailingList, ReportKind::PlaceCardList}) {
        // With zero guests, neither list kind has a page to print.
        ListScreen s(kind, 0);
        s.snapshot(QStringLiteral("list_print_empty_%1").arg(int(kind)));
        EXPECT_FALSE(s.find("cmd_print")->isEnabled());
        EXPECT_EQ(s.shown()->objectName(), QStringLiteral("lbl_notice"));
        EXPECT_TRUE(s.text("lbl_notice").endsWith(QStringLiteral("nothing to print")));
        // An empty printout must not show a count such as "Page 1 of 0".
        EXPECT_FALSE(s.text("lbl_page").contains(QStringLiteral("of 0")));
        EXPECT_FALSE(s.find("cmd_nextpage")->isVisible());
    }
}

TEST(ListPrintScreen, AClickOnThePreviewZoomsThereAndAClickOnThePageGoesBack) {
    ListScreen s(ReportKind::Totals);
    auto* preview = s.find<PagePreviewWidget>("pic_preview");
    const QRect page = preview->pageRect();
    ASSERT_FALSE(page.isEmpty());
    // A point one pixel inside the page's lower-right corner, so the zoom should open scrolled to
    // that corner.
    click(preview, page.bottomRight() - QPoint(1, 1));
    auto* zoom = s.find<QScrollArea>("Pic_Zoom_Tank");
    ASSERT_EQ(s.shown(), zoom);
    s.snapshot(QStringLiteral("list_print_zoom"));
    EXPECT_GT(zoom->verticalScrollBar()->maximum(), 0);
    // Near the lower right corner: scrolled (nearly) to the far end both ways.
    EXPECT_GE(zoom->verticalScrollBar()->value(), zoom->verticalScrollBar()->maximum() * 0.9);
    EXPECT_GE(zoom->horizontalScrollBar()->value(), zoom->horizontalScrollBar()->maximum() * 0.9);
    // A click anywhere on the zoomed page returns to the preview.
    click(zoom->widget(), QPoint(5, 5));
    EXPECT_EQ(s.shown(), preview);
    // The keyboard does the same.
    preview->setFocus();
    key(preview, Qt::Key_Space);
    EXPECT_EQ(s.shown(), zoom);
    key(zoom, Qt::Key_Escape);
    EXPECT_EQ(s.shown(), preview);
}

TEST(ListPrintScreen, PrintSendsEveryPageToThePrinter) {
    ListScreen s(ReportKind::MailingList);
    s.find("cmd_print")->click();
    EXPECT_EQ(pdfPageCount(s.printer.filePath()), 6);
    EXPECT_EQ(s.screen->windowTitle(), QStringLiteral("Wedding Guest List and Summary Page"));
    EXPECT_TRUE(s.app.ui.messages.empty());
}

TEST(ListPrintScreen, TheMainScreensReportButtonsOpenItAndReturnComesBack) {
    TestApp app;
    app.prepareWeddingStart();
    FakePrinter printer;
    app.dm->printer = &printer;
    HelpWindow help;
    MasterScreen master(*app.dm, help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();
    int opened = 0;
    // Each kind has a button named btn_print_<kind>. A disabled button is skipped, which the final
    // check allows for once.
    for (int kind = 0; kind < kReportKindCount; ++kind) {
        SCOPED_TRACE(kind);
        auto* button = master.findChild<QPushButton*>(QStringLiteral("btn_print_%1").arg(kind));
        if (!button->isEnabled()) // the place card list waits for individual names
            continue;
        button->click();
        QApplication::processEvents();
        auto* screen = master.findChild<ListPrintScreen*>();
        // The screen may not be a child of the master, so visible top-level windows are searched
        // as well.
        if (!screen)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<ListPrintScreen*>(w); l && l->isVisible())
                    screen = l;
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(int(screen->session().kind()), kind);
        EXPECT_FALSE(master.isVisible());
        // Return must bring the master screen back before the next button is tried.
        screen->findChild<QPushButton*>(QStringLiteral("cmd_return"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(master.isVisible());
        ++opened;
    }
    EXPECT_GE(opened, kReportKindCount - 1);
}

TEST(ListPrintScreen, ThePrintDialogShowsTheTitleAndThePagesOnOffer) {
    QtPrinter printer;
    struct Seen {
        QString title;
        int min = 0, max = 0;
        bool ranges = false;
        bool selection = false;
    } seen;
    // offerPrintDialog blocks in the dialog's modal loop. The zero-delay timer fires inside that
    // loop, reads the dialog's settings and rejects it.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.title = dialog->windowTitle();
        seen.min = dialog->minPage();
        seen.max = dialog->maxPage();
        seen.ranges = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        seen.selection = dialog->printRange() == QAbstractPrintDialog::Selection;
        dialog->reject();
    });
    PrintDialogOffer offer;
    offer.title = QStringLiteral("Wedding List Printer Options");
    offer.lastPage = 6;
    // Rejection makes the offer return false, and no accepted offer is kept by the printer.
    EXPECT_FALSE(printer.offerPrintDialog(offer));
    EXPECT_EQ(seen.title, offer.title);
    EXPECT_EQ(seen.min, 1);
    EXPECT_EQ(seen.max, 6);
    EXPECT_TRUE(seen.ranges);
    EXPECT_FALSE(seen.selection);
    EXPECT_FALSE(printer.dialogOffer().has_value());
}
