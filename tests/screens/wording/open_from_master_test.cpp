/*
 * Presses the main screen's fourth ensemble button, btn_doit_3. The test checks that the data
 * module's current item is 3, its layout is taken from ensemble.item_layout[3] and its area is 1,
 * that a WordingScreen for a Reception Card replaces the hidden main screen, and that the wording
 * screen's Return brings the main screen back.
 */
#include "screens/common/help_window.h"
#include "screens/shell/master_screen.h"
#include "screens/wording/wording_screen.h"
#include "shell/config.h"
#include "state/config_store.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>

TEST(WordingScreenFromMaster, AnEnsembleButtonOpensTheWordingOfItsItemInPlaceOfTheMainScreen) {
    TestApp app;
    app.prepareWeddingStart();
    HelpWindow help;
    MasterScreen master(*app.dm, help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();

    master.findChild<QPushButton*>(QStringLiteral("btn_doit_3"))->click();
    EXPECT_EQ(app.dm->shell.CurrentItem, 3);
    EXPECT_EQ(app.dm->shell.CurrentLayout, app.dm->ensemble.item_layout[3]);
    EXPECT_EQ(app.dm->shell.CurrentArea, 1);
    WordingScreen* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frm_paper") && w->isVisible())
            screen = qobject_cast<WordingScreen*>(w);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(master.isVisible());
    EXPECT_TRUE(screen->windowTitle().startsWith(QStringLiteral("Reception Card")));

    app.ui.answerNext(MsgAnswer::No); // should the wording not fit, leave anyway
    screen->findChild<QPushButton*>(QStringLiteral("btn_return"))->click();
    EXPECT_TRUE(master.isVisible());
}
