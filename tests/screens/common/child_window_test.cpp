#include "screens/common/child_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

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

// Under a window manager (the test runs there too, see under_window_manager.sh) a window
// placed by its frame before it has one can land a title bar higher at each opening; most
// screens take their size from their layout as they are first shown.
TEST(ChildWindow, OpeningAndClosingAgainAndAgainLeavesTheWindowsWhereTheyWere) {
    for (const bool sizedByLayout : {false, true}) {
        SCOPED_TRACE(sizedByLayout ? "sized by its layout" : "sized before opening");
        QWidget opener;
        opener.setWindowTitle(QStringLiteral("Opener"));
        opener.resize(400, 300);
        opener.move(120, 100);
        opener.show();
        settle();
        const QPoint start = opener.geometry().topLeft();
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            auto* child = new ChildWindow(&opener);
            child->setWindowTitle(QStringLiteral("Child"));
            if (sizedByLayout) {
                auto* content = new QLabel(QStringLiteral("Content"));
                content->setMinimumSize(300, 200);
                (new QVBoxLayout(child))->addWidget(content);
            } else {
                child->resize(400, 300);
            }
            child->open();
            settle();
            EXPECT_EQ(child->geometry().topLeft(), start) << "the child takes its opener's place";
            child->close();
            settle();
            EXPECT_EQ(opener.geometry().topLeft(), start) << "and gives it back unmoved";
        }
    }
}
