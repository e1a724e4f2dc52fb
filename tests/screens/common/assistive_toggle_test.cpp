// Every checkable control of the screens, checked through the accessibility toggle action
// (as a screen reader or an automation tool does, without a click), must leave the screen
// and the choices behind it exactly as a click does.
#include "screens/common/help_window.h"
#include "screens/paper/custom_paper_screen.h"
#include "screens/paper/paper_selector_screen.h"
#include "screens/print/calibration_dialog.h"
#include "screens/shell/master_screen.h"
#include "state/print/calibration_store.h"

#include "platform/fake_printer.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
template <typename T> T* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

// A wedding on the shipped paper with the main screen up; whatever screen a row opens.
struct Screens {
    Screens() {
        app.prepareWeddingStart();
        app.dm->printer = &printer;
        master = std::make_unique<MasterScreen>(*app.dm, help);
        loaded = master->load();
        master->show();
        QApplication::processEvents();
    }
    ~Screens() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("get_papers") ||
                w->objectName() == QLatin1String("frm_custom"))
                delete w;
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

struct Row {
    const char* screen;
    // Opens the screen at the panel whose controls are walked.
    std::function<QWidget*(Screens&)> open;
    // The choices behind the screen, as the program will use them.
    std::function<QString(Screens&, QWidget*)> choices;
    // The panel whose controls are walked (the whole screen when none).
    const char* within = nullptr;
};

QString selectorChoices(Screens&, QWidget* w) {
    auto* s = static_cast<PaperSelectorScreen*>(w);
    QStringList out{QString::number(s->selector().programOption())};
    for (int item = 0; item < 10; ++item)
        out << QString::number(s->selector().layoutOf(item));
    return out.join(QLatin1Char(' '));
}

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
         Calibration_Install(*f.app.dm);
         f.owned = std::make_unique<CalibrationDialog>(*f.app.dm, nullptr,
                                                       QStringList{QStringLiteral("Fake")});
         f.owned->show();
         QApplication::processEvents();
         return f.owned.get();
     },
     noChoices},
};

// The checkable controls a user can reach on the opened screen, by name.
QStringList checkables(QWidget* screen, const char* within) {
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
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        if (!a || !a->actionInterface() ||
            !a->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::toggleAction()))
            return {QStringLiteral("no toggle action on ") + name};
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    QApplication::processEvents();
    return QStringList{row.choices(f, screen)} + shown(screen);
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
        EXPECT_FALSE(names.isEmpty());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(name.isEmpty()) << "every checkable control has a name";
            EXPECT_EQ(after(row, name, false).join(QLatin1Char('\n')).toStdString(),
                      after(row, name, true).join(QLatin1Char('\n')).toStdString());
        }
    }
}
