// Every checkable control of the screens, checked through the accessibility toggle action
// (as a screen reader or an automation tool does, without a click), must leave the screen
// and the choices behind it exactly as a click does.
#include "event/event_data.h"
#include "guests/csv_table.h"
#include "guests/guest_file.h"
#include "paper/ensemble_config.h"
#include "screens/backup/backup_screen.h"
#include "screens/common/help_window.h"
#include "screens/event/event_selector_screen.h"
#include "screens/guests/guest_import_dialog.h"
#include "screens/lists/list_print_screen.h"
#include "screens/paper/custom_paper_screen.h"
#include "screens/paper/paper_selector_screen.h"
#include "screens/print/calibration_dialog.h"
#include "screens/program/program_editor_screen.h"
#include "screens/seating/seating_screen.h"
#include "screens/shell/master_screen.h"
#include "shell/config.h"
#include "state/print/calibration_store.h"

#include "platform/fake_printer.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// Returns the first visible top-level widget with that object name, cast to T. It is null when
// none is found or the cast fails.
template <typename T> T* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

// A wedding on the shipped paper with the main screen up; whatever screen a row opens.
struct Screens {
    // The fake printer is attached before the main screen is built, so screens that print use it.
    // loaded keeps the result of load for the caller to assert.
    Screens() {
        app.prepareWeddingStart();
        app.dm->printer = &printer;
        master = std::make_unique<MasterScreen>(*app.dm, help);
        loaded = master->load();
        master->show();
        QApplication::processEvents();
    }
    // owned goes first. The other windows are held through QPointer because deleting one may
    // delete another; its pointer then turns null, and deleting null does nothing.
    ~Screens() {
        owned.reset();
        // Every window a row opened, so that the next fixture finds only its own.
        // Deleting a window may delete others it owns.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != master.get() && w != help.window())
                windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }
    // A screen the main screen opens with one of its buttons, by the window's name.
    QWidget* fromMain(int button, const char* window) {
        // The event loop runs so that the window the button opens is visible before it is looked
        // up.
        master->mainButtonPressed(button);
        QApplication::processEvents();
        return visibleWindow<QWidget>(window);
    }
    // The wording screen of an ensemble item (the invitation first), choosing or editing.
    QWidget* wording(bool editing, int item = 0) {
        // Item 0 is the invitation; the place-card row passes 6. Editing then presses the
        // preview's edit button on the same window.
        master->findChild<QPushButton*>(QStringLiteral("btn_doit_%1").arg(item))->click();
        QApplication::processEvents();
        QWidget* w = visibleWindow<QWidget>("frm_paper");
        if (w && editing) {
            w->findChild<QPushButton*>(QStringLiteral("btn_edit_preview"))->click();
            QApplication::processEvents();
        }
        return w;
    }
    // Replaces and deletes any screen owned before, then shows the new one.
    QWidget* own(QWidget* screen) {
        owned.reset(screen);
        screen->show();
        QApplication::processEvents();
        return screen;
    }
    PaperSelectorScreen* selector() {
        master->findChild<QPushButton*>(QStringLiteral("btn_ensemble"))->click();
        QApplication::processEvents();
        return visibleWindow<PaperSelectorScreen>("get_papers");
    }
    CustomPaperScreen* editor() {
        PaperSelectorScreen* s = selector();
        if (!s)
            return nullptr;
        // Only when the selector is not already on the custom kind, a No is queued for the
        // question that pressing Custom is then expected to ask.
        if (s->selector().currentKind() != QLatin1String("CUS"))
            app.ui.answerNext(MsgAnswer::No);
        s->pressCustom();
        QApplication::processEvents();
        return visibleWindow<CustomPaperScreen>("frm_custom");
    }

    TestApp app;
    FakePrinter printer;
    HelpWindow help;
    std::unique_ptr<MasterScreen> master;
    std::unique_ptr<QWidget> owned;
    bool loaded = false;
};

// What the user sees: every label, box and button of the screen, with what is shown.
QStringList shown(QWidget* screen) {
    QStringList out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen))
            continue;
        QString what;
        if (auto* l = qobject_cast<QLabel*>(w))
            what = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            what = e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            what = b->text() + (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) +
                   (b->isEnabled() ? QString() : QStringLiteral(" disabled"));
        else
            continue;
        out << w->objectName() + QStringLiteral(": ") + what;
    }
    return out;
}

// Each row is opened afresh for every control, so open must build the whole state from a new
// fixture.
struct Row {
    const char* screen;
    // Opens the screen at the panel whose controls are walked.
    std::function<QWidget*(Screens&)> open;
    // The choices behind the screen, as the program will use them.
    std::function<QString(Screens&, QWidget*)> choices;
    // The panel whose controls are walked (the whole screen when none).
    const char* within = nullptr;
};

// The program option and the layouts of items 0 to 9, as one line.
QString selectorChoices(Screens&, QWidget* w) {
    auto* s = static_cast<PaperSelectorScreen*>(w);
    QStringList out{QString::number(s->selector().programOption())};
    for (int item = 0; item < 10; ++item)
        out << QString::number(s->selector().layoutOf(item));
    return out.join(QLatin1Char(' '));
}

// The editor's state and the text of each box, so that a toggle changing any of them differs from
// the click.
QString editorChoices(Screens&, QWidget* w) {
    const CustomPaperEditor& e = static_cast<CustomPaperScreen*>(w)->editor();
    QStringList out{QString::number(e.edited()),     QString::number(int(e.item())),
                    QString::number(int(e.unit())),  QString::number(e.stepIndex()),
                    QString::number(int(e.stock())), QString::number(e.holdAspect())};
    for (const QString& t : e.boxTexts())
        out << t;
    return out.join(QLatin1Char(' '));
}

QString noChoices(Screens&, QWidget*) {
    return {};
}

// What the program keeps of the event, its ensemble, its settings and its guests.
QString keptChoices(Screens& f, QWidget*) {
    const DataModule& d = *f.app.dm;
    QString kept = serializeEventData(d.event, d.event[EventField::EventName]) +
                   serializeEnsembleConfig(d.ensemble) + serializeConfig(d.config) +
                   formatGuestFile(d.guests.records);
    return kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The list print screen's choices besides those kept.
QString listChoices(Screens& f, QWidget* w) {
    // The session's item, envelope layout, address style and page count, appended to the kept
    // choices.
    const ListPrintSession& s = static_cast<ListPrintScreen*>(w)->session();
    return keptChoices(f, w) + QStringLiteral(" %1 %2 %3 %4")
                                   .arg(s.printItem())
                                   .arg(int(s.envelopeLayout()))
                                   .arg(int(s.addressStyle()))
                                   .arg(s.pageCount());
}

const Row kRows[] = {
    {"paper selector: each paper",
     [](Screens& f) -> QWidget* {
         PaperSelectorScreen* s = f.selector();
         if (s) {
             s->pressPrintable();
             s->pressEachPaper();
             s->pressItem(0);
         }
         return s;
     },
     selectorChoices},
    {"paper selector: program paper",
     [](Screens& f) -> QWidget* {
         PaperSelectorScreen* s = f.selector();
         if (s)
             s->pressProgram();
         return s;
     },
     selectorChoices},
    {"custom paper editor: paper stock", [](Screens& f) -> QWidget* { return f.editor(); },
     editorChoices},
    {"custom paper editor: artwork",
     [](Screens& f) -> QWidget* {
         CustomPaperScreen* e = f.editor();
         if (e)
             e->chooseItem(EditItem::Artwork);
         return e;
     },
     editorChoices, "fr_artwork"},
    {"custom paper editor: predefined shapes",
     [](Screens& f) -> QWidget* {
         CustomPaperScreen* e = f.editor();
         if (e)
             e->pressFunction(0);
         return e;
     },
     editorChoices, "fr_shapes"},
    {"calibration",
     [](Screens& f) -> QWidget* {
         // Calibration is installed first; the dialog is offered a single printer named "Fake".
         Calibration_Install(*f.app.dm);
         f.owned = std::make_unique<CalibrationDialog>(*f.app.dm, nullptr,
                                                       QStringList{QStringLiteral("Fake")});
         f.owned->show();
         QApplication::processEvents();
         return f.owned.get();
     },
     noChoices},
    {"wording", [](Screens& f) { return f.wording(false); }, keptChoices},
    {"wording, editing", [](Screens& f) { return f.wording(true); }, keptChoices},
    {"wording, place cards", [](Screens& f) { return f.wording(false, 6); }, keptChoices},
    {"envelopes and labels",
     [](Screens& f) -> QWidget* {
         return f.own(new ListPrintScreen(*f.app.dm, ReportKind::EnvelopesLabels, nullptr));
     },
     listChoices},
    {"guest list printout",
     [](Screens& f) -> QWidget* {
         return f.own(new ListPrintScreen(*f.app.dm, ReportKind::MailingList, nullptr));
     },
     listChoices},
    {"guest list", [](Screens& f) { return f.fromMain(4, "guest_list"); }, keptChoices},
    {"date and time", [](Screens& f) { return f.fromMain(1, "data_dtg"); }, keptChoices},
    {"program editor",
     [](Screens& f) -> QWidget* { return f.own(new ProgramEditorScreen(*f.app.dm, nullptr)); },
     keptChoices},
    {"backup", [](Screens& f) -> QWidget* { return f.own(new BackupScreen(*f.app.dm)); },
     keptChoices},
    {"seating plan",
     [](Screens& f) -> QWidget* { return f.own(new SeatingScreen(*f.app.dm, nullptr)); },
     keptChoices},
};

// The checkable controls a user can reach on the opened screen, by name.
QStringList checkables(QWidget* screen, const char* within) {
    // When within names no widget, the list is empty, and the test's non-empty expectation fails
    // for that row.
    QWidget* panel = within ? screen->findChild<QWidget*>(QString::fromLatin1(within)) : screen;
    if (!panel)
        return {};
    QStringList names;
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isCheckable() && b->isVisibleTo(screen) && b->isEnabled())
            names << b->objectName();
    return names;
}

// The screen and the choices after the named control was clicked or toggled.
QStringList after(const Row& row, const QString& name, bool click) {
    // A fresh fixture for every call, so the click and the toggle start from the same state and
    // neither sees the other's changes.
    Screens f;
    EXPECT_TRUE(f.loaded);
    QWidget* screen = row.open(f);
    if (!screen)
        return {QStringLiteral("the screen did not open")};
    auto* b = screen->findChild<QAbstractButton*>(name);
    if (!b)
        return {QStringLiteral("no control ") + name};
    if (click) {
        b->click();
    } else {
        // A control without the toggle action is reported as text, so the comparison with the
        // click fails and names it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        if (!a || !a->actionInterface() ||
            !a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()))
            return {QStringLiteral("no toggle action on ") + name};
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QApplication::processEvents();
    // Each fixture has a folder of its own.
    const QString folder = f.app.path(QStringLiteral("x")).chopped(1);
    return (QStringList{row.choices(f, screen)} + shown(screen))
        .replaceInStrings(folder, QStringLiteral("<folder>/"));
}
} // namespace

TEST(AssistiveToggle, EveryCheckableControlDoesWhatAClickDoes) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.screen);
        QStringList names;
        {
            Screens f;
            ASSERT_TRUE(f.loaded);
            QWidget* screen = row.open(f);
            ASSERT_NE(screen, nullptr);
            names = checkables(screen, row.within);
        }
        // Every row must have at least one checkable control to walk.
        EXPECT_FALSE(names.isEmpty());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(name.isEmpty()) << "every checkable control has a name";
            // The toggle's result is compared with the click's as text, so a failure shows the
            // differing lines.
            EXPECT_EQ(after(row, name, false).join(QLatin1Char('\n')).toStdString(),
                      after(row, name, true).join(QLatin1Char('\n')).toStdString());
        }
    }
}

// Screens with combo boxes besides those of the table above.
const Row kMoreScreens[] = {
    {"event selector",
     [](Screens& f) -> QWidget* { return EventSelectorScreen::openFor(*f.app.dm, f.master.get()); },
     keptChoices},
    {"printing a paper",
     [](Screens& f) -> QWidget* {
         QWidget* w = f.wording(false);
         if (!w)
             return nullptr;
         // Without this No the print window would not be reached when the wording does not fit.
         f.app.ui.answerNext(MsgAnswer::No); // should the wording not fit, print anyway
         w->findChild<QPushButton*>(QStringLiteral("btn_print"))->click();
         QApplication::processEvents();
         return visibleWindow<QWidget>("frm_printpaper");
     },
     noChoices},
    {"guest import",
     [](Screens& f) -> QWidget* {
         return f.own(new GuestImportDialog(*f.app.dm,
                                            readCsvTable("Last Name,Street\nLane,12 Elm Street\n"),
                                            QStringLiteral("guests.csv"), nullptr));
     },
     noChoices},
    {"custom paper editor", [](Screens& f) -> QWidget* { return f.editor(); }, noChoices},
};

// A screen reader names a combo box by what it is for, and reads its current text as its
// value: on every screen, shown or not yet shown.
TEST(AssistiveNames, EveryComboBoxIsAnnouncedByWhatItIsFor) {
    // Both tables are walked, each row in a fixture of its own.
    std::vector<const Row*> rows;
    for (const Row& row : kRows)
        rows.push_back(&row);
    for (const Row& row : kMoreScreens)
        rows.push_back(&row);
    int boxes = 0;
    for (const Row* row : rows) {
        SCOPED_TRACE(row->screen);
        Screens f;
        ASSERT_TRUE(f.loaded);
        QWidget* screen = row->open(f);
        ASSERT_NE(screen, nullptr);
        for (QComboBox* box : screen->findChildren<QComboBox*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            // An empty box gets an item, so its current text is not empty and the
            // name-versus-value checks have something to compare.
            if (box->count() == 0)
                box->addItem(QStringLiteral("an item"));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::ComboBox);
            const QString name = a->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty());
            // The name must not merely repeat the shown text; the value must carry it.
            EXPECT_NE(name.toStdString(), box->currentText().toStdString())
                << "named by its current text";
            EXPECT_EQ(a->text(QAccessible::Value).toStdString(), box->currentText().toStdString());
            ASSERT_NE(a->actionInterface(), nullptr);
            EXPECT_TRUE(a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::showMenuAction()));
            ++boxes;
        }
    }
    // At least 15 boxes across all screens, so a screen whose boxes vanish does not pass
    // unnoticed.
    EXPECT_GE(boxes, 15);
}
