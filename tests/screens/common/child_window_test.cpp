#include "screens/common/child_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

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

namespace {
// Lets the window system (and a window manager, where there is one) place the windows.
void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}
} // namespace

TEST(ChildWindow, OpeningAndClosingAgainAndAgainLeavesTheWindowsWhereTheyWere) {
    QWidget opener;
    opener.setWindowTitle(QStringLiteral("Opener"));
    opener.resize(400, 300);
    opener.move(200, 200);
    opener.show();
    settle();
    const QPoint start = opener.geometry().topLeft();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto* child = new ChildWindow(&opener);
        child->setWindowTitle(QStringLiteral("Child"));
        child->resize(400, 300);
        child->open();
        settle();
        EXPECT_EQ(child->geometry().topLeft(), start) << "the child takes its opener's place";
        child->close();
        settle();
        EXPECT_EQ(opener.geometry().topLeft(), start) << "and gives it back unmoved";
    }
}
