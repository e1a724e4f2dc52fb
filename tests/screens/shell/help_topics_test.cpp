// F1 on every screen, and on each mode of a screen, opens that screen's own help topic.
#include "guests/csv_table.h"
#include "platform/canvas.h"
#include "platform/help_file.h"
#include "platform/pdf_printer.h"
#include "screens/backup/backup_screen.h"
#include "screens/common/help_window.h"
#include "screens/common/run_check_dialog.h"
#include "screens/event/event_selector_screen.h"
#include "screens/guests/guest_import_dialog.h"
#include "screens/guests/reply_review_dialog.h"
#include "screens/lists/list_print_screen.h"
#include "screens/paper/custom_paper_screen.h"
#include "screens/paper/paper_selector_screen.h"
#include "screens/print/calibration_dialog.h"
#include "screens/print/full_preview_dialog.h"
#include "screens/program/program_editor_screen.h"
#include "screens/shell/master_screen.h"
#include "state/lists/run_check_procedures.h"

#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <set>
#include <string>

namespace {
// Returns the first visible top-level widget with this object name, or null. A hidden window of
// the same name left over from an earlier case does not count.
QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return w;
    return nullptr;
}

// A null window also fails the assertion, as no button is found. Processing events after the click
// lets any window it opens appear before the caller looks for it.
void click(QWidget* window, const char* button) {
    auto* b = window ? window->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
    ASSERT_NE(b, nullptr) << button;
    b->click();
    QApplication::processEvents();
}

// F1 pressed on a control inside the window, as a user would press it: the first
// visible button, or the window itself.
QString pressF1In(HelpWindow& help, QWidget* window) {
    // The first visible button is taken in findChildren order. Without one, F1 goes to the window
    // itself. The help window's anchor afterwards is what the caller compares with "ctx" plus the
    // topic number.
    QWidget* target = window;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible()) {
            target = b;
            break;
        }
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key synchronously, so the anchor can be read straight afterwards.
    QApplication::sendEvent(target, &f1);
    return help.currentAnchor();
}

struct Running {
    Running() : printer(app.path(QStringLiteral("out.pdf"))) {
        app.prepareWeddingStart();
        app.dm->printer = &printer;
        master = std::make_unique<MasterScreen>(*app.dm, help);
        master->load();
        master->show();
        QApplication::processEvents();
    }
    DataModule& dm() { return *app.dm; }
    TestApp app;
    PdfPrinter printer;
    HelpWindow help;
    std::unique_ptr<MasterScreen> master;
};

// Shows the window and lets pending events run. It returns QWidget* so every case lambda can
// return the same type.
template <typename W> QWidget* shown(W* w) {
    w->show();
    QApplication::processEvents();
    return w;
}
} // namespace

TEST(HelpTopics, F1OnEachScreenAndModeOpensItsOwnTopic) {
    struct Case {
        const char* what;
        // Each case opens a window in one mode and gives the help context its F1 must open.
        std::function<QWidget*(Running&)> open; // the window, in the mode to test
        int context;
    } cases[] = {
        {"main screen", [](Running& p) { return p.master.get(); }, HelpContext::MainScreen},
        {"names",
         [](Running& p) {
             // mainButtonPressed(n) opens the n-th main data window. The case then finds it by
             // object name.
             p.master->mainButtonPressed(0);
             return visibleWindow("data_names");
         },
         HelpContext::Names},
        {"date and time",
         [](Running& p) {
             p.master->mainButtonPressed(1);
             return visibleWindow("data_dtg");
         },
         HelpContext::DateTime},
        {"locations",
         [](Running& p) {
             p.master->mainButtonPressed(2);
             return visibleWindow("data_loc");
         },
         HelpContext::Locations},
        {"addresses",
         [](Running& p) {
             p.master->mainButtonPressed(3);
             return visibleWindow("data_adr");
         },
         HelpContext::Addresses},
        {"guest list",
         [](Running& p) {
             p.master->mainButtonPressed(4);
             return visibleWindow("guest_list");
         },
         HelpContext::GuestList},
        {"seating plan, opened from the guest list",
         [](Running& p) {
             p.master->mainButtonPressed(4);
             // Reaching the seating window through the guest list checks the topic of the window
             // as the user would open it.
             click(visibleWindow("guest_list"), "btn_seating");
             return visibleWindow("seating");
         },
         HelpContext::Seating},
        {"guest import dialog",
         [](Running& p) {
             return shown(new GuestImportDialog(
                 p.dm(), readCsvTable("Last Name,Street\nLane,12 Elm Street\n"),
                 QStringLiteral("guests.csv"), nullptr));
         },
         HelpContext::GuestImport},
        {"read replies review",
         [](Running& p) {
             return shown(new ReplyReviewDialog(p.dm(), RepliesRead{},
                                                QStringLiteral("replies.mbox"), nullptr));
         },
         HelpContext::ReadReplies},
        {"event selector",
         [](Running& p) -> QWidget* {
             return EventSelectorScreen::openFor(p.dm(), p.master.get());
         },
         HelpContext::EventSelector},
        {"paper selector",
         [](Running& p) -> QWidget* {
             return PaperSelectorScreen::openFor(p.dm(), p.master.get());
         },
         HelpContext::PaperSelector},
        {"custom paper editor",
         [](Running& p) {
             return shown(new CustomPaperScreen(p.dm(), QStringLiteral("VEN"), nullptr));
         },
         HelpContext::CustomPaper},
        {"wording, choosing",
         [](Running& p) {
             // btn_doit_0 on the main screen opens the wording screen, frm_paper.
             click(p.master.get(), "btn_doit_0");
             return visibleWindow("frm_paper");
         },
         HelpContext::Wording},
        {"wording, editing",
         [](Running& p) {
             click(p.master.get(), "btn_doit_0");
             QWidget* w = visibleWindow("frm_paper");
             // btn_edit_preview switches into editing. Pressed a second time in the next case, it
             // switches back, and the expected topic returns to Wording.
             click(w, "btn_edit_preview");
             return w;
         },
         HelpContext::WordingEdit},
        {"wording, back from editing",
         [](Running& p) {
             click(p.master.get(), "btn_doit_0");
             QWidget* w = visibleWindow("frm_paper");
             click(w, "btn_edit_preview");
             click(w, "btn_edit_preview");
             return w;
         },
         HelpContext::Wording},
        {"printing a paper",
         [](Running& p) {
             click(p.master.get(), "btn_doit_0");
             // The answer is queued before the click, because the click may ask the question
             // synchronously.
             p.app.ui.answerNext(MsgAnswer::No); // should the wording not fit, print anyway
             click(visibleWindow("frm_paper"), "btn_print");
             return visibleWindow("frm_printpaper");
         },
         HelpContext::PrintPaper},
        {"full-screen preview",
         [](Running&) {
             // The drawing callback draws nothing; only the dialog's help topic is under test.
             return shown(
                 new FullPreviewDialog(nullptr, QSize(12240, 15840), [](Canvas&, bool) {}));
         },
         HelpContext::Preview},
        {"calibration dialog",
         [](Running& p) {
             return shown(
                 new CalibrationDialog(p.dm(), nullptr, QStringList{QStringLiteral("Office")}));
         },
         HelpContext::Calibration},
        {"run check dialog",
         [](Running& p) {
             return shown(new RunCheckDialog(PersonalisedRun_Check(p.dm()),
                                             RunCheckDialog::Mode::OnRequest, nullptr));
         },
         HelpContext::RunCheck},
        {"lists and reports",
         [](Running& p) { return shown(new ListPrintScreen(p.dm(), ReportKind::Totals, nullptr)); },
         HelpContext::ListPrint},
        {"guest list printout",
         [](Running& p) {
             return shown(new ListPrintScreen(p.dm(), ReportKind::MailingList, nullptr));
         },
         HelpContext::ListPrint},
        {"envelopes and labels",
         [](Running& p) {
             return shown(new ListPrintScreen(p.dm(), ReportKind::EnvelopesLabels, nullptr));
         },
         HelpContext::EnvelopesLabels},
        {"envelope feed panel open",
         [](Running& p) {
             QWidget* w = shown(new ListPrintScreen(p.dm(), ReportKind::EnvelopesLabels, nullptr));
             // cmd_setup opens the envelope feed panel, which changes the topic. cmd_envfeed_ok
             // closes it, and the topic goes back to envelopes and labels.
             click(w, "cmd_setup");
             return w;
         },
         HelpContext::EnvelopeFeed},
        {"envelope feed panel closed",
         [](Running& p) {
             QWidget* w = shown(new ListPrintScreen(p.dm(), ReportKind::EnvelopesLabels, nullptr));
             click(w, "cmd_setup");
             click(w, "cmd_envfeed_ok");
             return w;
         },
         HelpContext::EnvelopesLabels},
        {"program editor",
         [](Running& p) { return shown(new ProgramEditorScreen(p.dm(), nullptr)); },
         HelpContext::Program},
        {"program editor, page layout",
         [](Running& p) {
             QWidget* w = shown(new ProgramEditorScreen(p.dm(), nullptr));
             // Choosing page 1 and pressing btn_edit shows the page layout. Choosing page 0
             // afterwards returns to the cover, so the topic follows the chosen page.
             w->findChild<QAbstractButton*>(QStringLiteral("opt_page_1"))->click();
             click(w, "btn_edit");
             return w;
         },
         HelpContext::ProgramLayout},
        {"program editor, back to the cover from the layout",
         [](Running& p) {
             QWidget* w = shown(new ProgramEditorScreen(p.dm(), nullptr));
             w->findChild<QAbstractButton*>(QStringLiteral("opt_page_1"))->click();
             click(w, "btn_edit");
             w->findChild<QAbstractButton*>(QStringLiteral("opt_page_0"))->click();
             return w;
         },
         HelpContext::Program},
        {"program printing",
         [](Running& p) {
             click(shown(new ProgramEditorScreen(p.dm(), nullptr)), "btn_print");
             return visibleWindow("frm_printprogram");
         },
         HelpContext::ProgramPrint},
        {"backup and restore", [](Running& p) { return shown(new BackupScreen(p.dm())); },
         HelpContext::Backup},
    };
    // Holds the topics opened by some case, for the coverage check after the loop.
    std::set<int> opened;
    for (const Case& c : cases) {
        // A new Running for each case means no window or answer carries over from the previous
        // case.
        Running p;
        // The QPointer turns null if the window is deleted, so the assertion catches a window that
        // is gone before F1 can be pressed.
        QPointer<QWidget> window = c.open(p);
        ASSERT_FALSE(window.isNull()) << c.what;
        EXPECT_EQ(pressF1In(p.help, window).toStdString(), "ctx" + std::to_string(c.context))
            << c.what;
        opened.insert(c.context);
        // Everything except the main screen and the help window is closed, then deleted. Dialogs
        // built with a null parent have no Qt owner, so deleteLater is what frees them. The event
        // processing runs those deletions before the next case starts.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != p.master.get() && w != p.help.window() && w->isVisible())
                w->close();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != p.master.get() && w != p.help.window())
                w->deleteLater();
        QApplication::processEvents();
    }
    // Every topic of the table is opened by some screen, but for the contents, the
    // printing advice, the paper samples and the program papers (reached by their links)
    // and the tour.
    for (const HelpContext::Topic& topic : HelpContext::kTopics) {
        const bool linkedOnly =
            topic.number == HelpContext::Contents || topic.number == HelpContext::PrintingAdvice ||
            topic.number == HelpContext::Samples || topic.number == HelpContext::ProgramPapers ||
            topic.number == HelpContext::Tour;
        // Linked-only topics must be opened by no screen, and every other topic by at least one
        // case.
        EXPECT_EQ(opened.count(topic.number) == 1, !linkedOnly) << topic.title;
    }
}

// The shipped document, opened at each topic, shows that topic's heading.
TEST(HelpTopics, TheShippedDocumentShowsEachTopicsHeading) {
    TestApp app;
    // The built help document is installed under the app folder and loaded from there.
    app.installBuilt(QStringLiteral("581204.html"));
    HelpWindow help;
    help.setHelpFile(app.path(QStringLiteral("581204.html")));
    QWidget owner;
    const QString shots = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    for (const HelpContext::Topic& topic : HelpContext::kTopics) {
        if (topic.number == HelpContext::Contents)
            continue; // the top of the document, under the program's name
        // showTopic must accept each topic number before the browser is inspected.
        ASSERT_TRUE(help.showTopic(&owner, topic.number)) << topic.title;
        QTextBrowser* browser = help.browser();
        ASSERT_NE(browser, nullptr);
        QApplication::processEvents();
        const QString title = QString::fromUtf8(topic.title);
        QTextCursor heading;
        // The scan stops at the first heading block whose trimmed text equals the topic title.
        for (QTextBlock b = browser->document()->begin(); b.isValid() && heading.isNull();
             b = b.next())
            if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == title)
                heading = QTextCursor(b);
        ASSERT_FALSE(heading.isNull()) << topic.title << ": no heading of that name";
        const QRect where = browser->cursorRect(heading);
        // cursorRect is in viewport coordinates, so containment means the browser scrolled the
        // heading into view.
        EXPECT_TRUE(browser->viewport()->rect().contains(where)) << topic.title;
        // Screenshots are taken only when the environment variable names a folder. Each file is
        // named by its topic number.
        if (!shots.isEmpty())
            browser->grab().save(shots + QStringLiteral("/help-ctx%1.png").arg(topic.number));
    }
}

// The help window: Back and Forward through the topics read, Contents, Close and Esc,
// and a document for screen readers.
TEST(HelpTopics, TheHelpWindowNavigatesClosesAndReadsAsADocument) {
    TestApp app;
    app.installBuilt(QStringLiteral("581204.html"));
    HelpWindow help;
    help.setHelpFile(app.path(QStringLiteral("581204.html")));
    QWidget owner;
    ASSERT_TRUE(help.showTopic(&owner, HelpContext::ProgramPrint));
    QWidget* window = help.window();
    ASSERT_NE(window, nullptr);
    auto button = [&](const char* name) {
        auto* b = window->findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    };
    const auto fragment = [&] { return help.browser()->source().fragment(); };
    EXPECT_EQ(fragment(), QStringLiteral("ctx%1").arg(HelpContext::ProgramPrint));
    // At the first topic there is no history, so Back starts disabled.
    EXPECT_FALSE(button("btn_help_back")->isEnabled());
    button("btn_help_contents")->click();
    // Contents opens anchor ctx0 and adds it to the history, which enables Back.
    EXPECT_EQ(fragment(), QStringLiteral("ctx0"));
    ASSERT_TRUE(button("btn_help_back")->isEnabled());
    button("btn_help_back")->click();
    EXPECT_EQ(fragment(), QStringLiteral("ctx%1").arg(HelpContext::ProgramPrint));
    ASSERT_TRUE(button("btn_help_forward")->isEnabled());
    // After Back, Forward returns to the contents.
    button("btn_help_forward")->click();
    EXPECT_EQ(fragment(), QStringLiteral("ctx0"));

    QAccessibleInterface* doc = QAccessible::queryAccessibleInterface(help.browser());
    ASSERT_NE(doc, nullptr);
    // The browser must be exposed as a document with a text interface, and its whole text must
    // include the topic's wording.
    EXPECT_EQ(doc->role(), QAccessible::Document);
    ASSERT_NE(doc->textInterface(), nullptr);
    EXPECT_TRUE(doc->textInterface()
                    ->text(0, doc->textInterface()->characterCount())
                    .contains(QStringLiteral("Printing the program")));

    // Esc on the document closes the window; Close does too.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc hides the window without destroying it. showContents shows the same window object again.
    QApplication::sendEvent(help.browser(), &esc);
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(help.showContents(&owner));
    EXPECT_TRUE(window->isVisible());
    button("btn_help_close")->click();
    EXPECT_FALSE(window->isVisible());
}
