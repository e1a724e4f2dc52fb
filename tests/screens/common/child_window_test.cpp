#include "screens/common/child_window.h"

#include <gtest/gtest.h>
#include <QApplication>

TEST(ChildWindow, ClosingAfterItsOpenerIsGoneShowsNothingAgain) {
    auto* opener = new QWidget;
    ChildWindow child(opener);
    child.open();
    EXPECT_FALSE(opener->isVisible());
    delete opener; // e.g. the screen that opened it was closed first
    QApplication::processEvents();
    EXPECT_EQ(child.opener(), nullptr);
    int closed = 0;
    QObject::connect(&child, &ChildWindow::closed, [&] { ++closed; });
    child.close();
    EXPECT_EQ(closed, 1);
}
