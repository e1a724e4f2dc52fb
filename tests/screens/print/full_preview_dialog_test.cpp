/*
 * Drives the full-size preview dialog over a 10 by 7 inch sheet of two typeset cards. It checks
 * how the real-size resolution is chosen from the screen's densities, where the picture opens and
 * recentres, and which inputs redraw it. It also checks how the right-button drag, the wheel and
 * the arrow keys move the paper within bounds, and which inputs close the dialog. The Preview
 * fixture sends mouse, wheel and key events to the picture widget, found by object name. Tests
 * read the picture's rectangle and a render counter to tell moving apart from redrawing.
 */
#include "screens/print/full_preview_dialog.h"

#include "preview_fixtures.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QWheelEvent>

namespace {
// A 10 by 7 inch sheet of two 5 by 7 cards.
const Layout kWide = invitationLayout(10, 7, 1, 2);

// cards is declared before dialog, so it is built first and holds both typeset cards when the
// dialog is constructed from it.
struct Preview {
    std::vector<TypesetLayout> cards{invitationWording(kWide, QStringLiteral("Anna & Ben")),
                                     invitationWording(kWide, QStringLiteral("Cara & Dan"))};
    FullPreviewDialog dialog{nullptr, invitationSheet(kWide), cards};

    Preview() {
        dialog.show();
        QApplication::processEvents();
    }
    // The picture widget that receives the mouse and wheel events.
    QWidget* picture() { return dialog.findChild<QWidget*>(QStringLiteral("PicPreview")); }
    // A window larger than the sheet, so that it can be centred whole.
    void resizeTo(QSize size) {
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(size);
        QApplication::processEvents();
    }
    // Where a centred picture's top-left should be: centred across, and centred down then raised
    // by 250 twips converted to pixels.
    QPoint centred() const {
        const QRect r = dialog.pictureRect();
        return QPoint((dialog.width() - r.width()) / 2,
                      (dialog.height() - r.height()) / 2 -
                          dialog.resolution().toPixelsY(Twips(250)));
    }
    // One inch, 1440 twips, in pixels on each axis.
    int inchX() const { return dialog.resolution().toPixelsX(Twips(1440)); }
    int inchY() const { return dialog.resolution().toPixelsY(Twips(1440)); }
    // Presses the right button at (40, 40) on the picture, moves in four quarter steps of by, then
    // releases at the full offset.
    void rightDrag(QPoint by) {
        QWidget* pic = picture();
        const QPoint from(40, 40);
        sendMouse(pic, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
        // The picture moves under the pointer: positions in its own coordinates change.
        const QPoint global = pic->mapToGlobal(from);
        for (int step = 1; step <= 4; ++step) {
            // Each target is fixed in global coordinates and mapped back into the picture, which
            // has moved by then. For example, with by (-30, 20), step 2 aims 15 pixels left and 10
            // down of the press point.
            const QPoint at = pic->mapFromGlobal(global + by * step / 4);
            sendMouse(pic, QEvent::MouseMove, at, Qt::NoButton, Qt::RightButton);
        }
        sendMouse(pic, QEvent::MouseButtonRelease, pic->mapFromGlobal(global + by), Qt::RightButton,
                  Qt::NoButton);
    }
    // Sends one wheel event with the given angle delta and no pixel delta at the centre of the
    // picture rectangle.
    void wheel(QPoint angle, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at(dialog.pictureRect().center());
        QWheelEvent event(at, dialog.mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture(), &event);
    }
    // Grabs the picture and converts it to RGB32 so it compares equal with a reference image.
    QImage shown() { return picture()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};
} // namespace

// Both physical densities are used when plausible. When either is zero or absurd, the logical
// densities are used for both axes, and when those are zero too, 96 for both.
TEST(FullPreview, RealSizeUsesTheScreensPhysicalDensityUnlessItIsMissingOrAbsurd) {
    struct Case {
        const char* name;
        double physX, physY, logX, logY;
        double dpiX, dpiY;
    };
    const Case cases[] = {
        {"physical", 108.8, 109.2, 96, 96, 108.8, 109.2},
        {"a dense laptop panel", 276, 276, 192, 192, 276, 276},
        {"no physical size reported", 0, 0, 96, 96, 96, 96},
        {"one axis missing", 110, 0, 120, 120, 120, 120},
        {"an absurd size", 5000, 5000, 96, 96, 96, 96},
        {"nothing plausible at all", 0, 0, 0, 0, 96, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceResolution r =
            FullPreviewDialog::realSizeResolution(c.physX, c.physY, c.logX, c.logY);
        EXPECT_DOUBLE_EQ(r.dpiX(), c.dpiX);
        EXPECT_DOUBLE_EQ(r.dpiY(), c.dpiY);
    }
    // The offscreen screen reports a physical density that differs from its logical one.
    Preview p;
    const QScreen* screen = p.dialog.screen();
    ASSERT_NE(screen, nullptr);
    // Guards the last check: with equal densities it could not tell physical from logical.
    ASSERT_NE(screen->physicalDotsPerInchX(), screen->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(p.dialog.resolution().dpiX(), screen->physicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(p.dialog.resolution().dpiY(), screen->physicalDotsPerInchY());
}

TEST(FullPreview, ATenBySevenSheetOpensAtRealSizeCentredAboveTheMiddle) {
    Preview p;
    EXPECT_EQ(p.dialog.objectName(), QStringLiteral("frm_preview"));
    EXPECT_EQ(p.dialog.windowTitle(),
              QStringLiteral("LEFT CLICK Paper or PRESS Esc KEY to CLOSE (RIGHT CLICK and DRAG "
                             "Paper to MOVE)  (PRESS F Key to Toggle Wording Frames)"));
    EXPECT_TRUE(p.dialog.isModal());
    EXPECT_TRUE(p.dialog.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p.dialog.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(p.dialog.framesShown());
    // 14400 by 10080 twips is the 10 by 7 inch sheet; the picture must be exactly that size at the
    // chosen resolution.
    const QSize real = p.dialog.resolution().toPixels(TwipSize{Twips(14400), Twips(10080)});
    EXPECT_EQ(p.dialog.pictureRect().size(), real);
    EXPECT_EQ(p.dialog.pictureRect().topLeft(), p.centred());

    // A resize centres it again the same way, without drawing it again.
    for (QSize window : {QSize(1600, 1200), QSize(1300, 900)}) {
        SCOPED_TRACE(window.width());
        p.resizeTo(window);
        EXPECT_EQ(p.dialog.size(), window);
        EXPECT_EQ(p.dialog.pictureRect().topLeft(), p.centred());
        EXPECT_EQ(p.dialog.pictureRect().size(), real);
    }
    // Two resizes leave the render count at 1: recentring only moves the existing picture.
    EXPECT_EQ(p.dialog.renderCount(), 1);
}

TEST(FullPreview, FTogglesTheFramesAndOnlyOpeningAndFDrawTheSheet) {
    Preview p;
    p.resizeTo(QSize(1600, 1200));
    ASSERT_EQ(p.dialog.renderCount(), 1);
    const QImage plain = p.shown();
    SheetSpec upright = invitationSheet(kWide);
    // The first render must match, pixel for pixel, a reference sheet drawn from the same cards at
    // the same resolution.
    EXPECT_EQ(plain, referenceSheet(upright, {&p.cards[0], &p.cards[1]}, p.dialog.resolution()));
    // More than 2000 dark pixels shows real lettering rather than a blank sheet.
    EXPECT_GT(darkPixels(plain), 2000) << "real lettering";

    sendKey(&p.dialog, Qt::Key_F);
    EXPECT_TRUE(p.dialog.framesShown());
    EXPECT_EQ(p.dialog.renderCount(), 2);
    upright.frames = true;
    EXPECT_EQ(p.shown(),
              referenceSheet(upright, {&p.cards[0], &p.cards[1]}, p.dialog.resolution()));

    // Moving the paper does not draw it.
    const QPoint before = p.dialog.pictureRect().topLeft();
    // A drag, a wheel notch and an arrow key move the paper but leave the render count at 2.
    p.rightDrag(QPoint(-30, 20));
    p.wheel(QPoint(0, -120));
    sendKey(&p.dialog, Qt::Key_Down);
    EXPECT_NE(p.dialog.pictureRect().topLeft(), before);
    EXPECT_EQ(p.dialog.renderCount(), 2);

    sendKey(&p.dialog, Qt::Key_F);
    EXPECT_FALSE(p.dialog.framesShown());
    EXPECT_EQ(p.dialog.renderCount(), 3);
    // Turning frames off again redraws to exactly the first image.
    EXPECT_EQ(p.shown(), plain);
}

TEST(FullPreview, TheRightButtonWheelAndArrowKeysMoveThePaper) {
    // One Preview serves all cases, so each measures the move from where the previous case left
    // the paper.
    Preview p;
    p.resizeTo(QSize(1600, 1200));
    const DeviceResolution res = p.dialog.resolution();
    // Half an inch is 720 twips. Per the cases, a wheel notch of 120 moves half an inch and an
    // arrow key a whole inch.
    const int halfInchX = res.toPixelsX(Twips(720));
    const int halfInchY = res.toPixelsY(Twips(720));
    struct Case {
        const char* name;
        std::function<void()> act;
        QPoint moved; // pixels
    };
    const Case cases[] = {
        {"a right drag half an inch left", [&] { p.rightDrag(QPoint(-halfInchX, 0)); },
         QPoint(-halfInchX, 0)},
        {"a right drag down and right", [&] { p.rightDrag(QPoint(45, 30)); }, QPoint(45, 30)},
        {"the wheel turned back a notch", [&] { p.wheel(QPoint(0, -120)); }, QPoint(0, -halfInchY)},
        {"the wheel with Shift", [&] { p.wheel(QPoint(0, 240), Qt::ShiftModifier); },
         QPoint(2 * halfInchX, 0)},
        {"a sideways wheel", [&] { p.wheel(QPoint(-120, 0)); }, QPoint(-halfInchX, 0)},
        {"the Left arrow", [&] { sendKey(&p.dialog, Qt::Key_Left); }, QPoint(-p.inchX(), 0)},
        {"the Right arrow", [&] { sendKey(&p.dialog, Qt::Key_Right); }, QPoint(p.inchX(), 0)},
        {"the Up arrow", [&] { sendKey(&p.dialog, Qt::Key_Up); }, QPoint(0, -p.inchY())},
        {"the Down arrow", [&] { sendKey(&p.dialog, Qt::Key_Down); }, QPoint(0, p.inchY())},
        {"a right click without moving", [&] { p.rightDrag(QPoint()); }, QPoint()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint before = p.dialog.pictureRect().topLeft();
        c.act();
        EXPECT_EQ(p.dialog.pictureRect().topLeft() - before, c.moved);
        // No case may close the dialog, including a right press and release on the paper without
        // moving.
        EXPECT_TRUE(p.dialog.isVisible());
    }
    // Half an inch of pointer is 720 twips of paper.
    EXPECT_EQ(res.fromPixelsX(halfInchX), Twips(720));
    // None of the moves redrew the sheet.
    EXPECT_EQ(p.dialog.renderCount(), 1);
}

TEST(FullPreview, AtLeastAnInchOfThePaperStaysInTheWindow) {
    Preview p;
    p.resizeTo(QSize(1600, 1200));
    const QRect window = p.dialog.rect();
    struct Case {
        const char* name;
        QPoint drag;
        std::function<int(const QRect& shown)> onScreen; // of the paper, in pixels
        int inch;
    };
    const Case cases[] = {
        {"far left", QPoint(-5000, 0), [](const QRect& r) { return r.right() + 1; }, p.inchX()},
        {"far right", QPoint(5000, 0), [&](const QRect& r) { return window.width() - r.left(); },
         p.inchX()},
        {"far up", QPoint(0, -5000), [](const QRect& r) { return r.bottom() + 1; }, p.inchY()},
        {"far down", QPoint(0, 5000), [&](const QRect& r) { return window.height() - r.top(); },
         p.inchY()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the centred position.
        p.resizeTo(QSize(1600, 1200)); // centred again
        p.rightDrag(c.drag);
        // After a 5000-pixel drag exactly one inch of paper stays visible. For far left, right() +
        // 1 is the width still inside the window's left edge.
        EXPECT_EQ(c.onScreen(p.dialog.pictureRect()), c.inch);
        // The wheel and the keys keep to the same bound.
        for (int i = 0; i < 30; ++i)
            p.wheel(-c.drag / 5000 * 120, Qt::NoModifier);
        EXPECT_GE(c.onScreen(p.dialog.pictureRect()), c.inch);
    }
}

// Each case uses a fresh Preview, resized so the paper lies clear of the (5, 5) point that the
// clicks beside it use.
TEST(FullPreview, EscALeftClickOnThePaperOrAClickBesideItCloses) {
    struct Case {
        const char* name;
        std::function<void(Preview&)> act;
        bool closes;
    };
    const Case cases[] = {
        {"Esc", [](Preview& p) { sendKey(&p.dialog, Qt::Key_Escape); }, true},
        {"Esc with the frames on",
         [](Preview& p) {
             sendKey(&p.dialog, Qt::Key_F);
             sendKey(&p.dialog, Qt::Key_Escape);
         },
         true},
        {"a left click on the paper",
         [](Preview& p) {
             click(p.picture(), {30, 30}, Qt::LeftButton);
         },
         true},
        {"a left click beside it",
         [](Preview& p) {
             click(&p.dialog, {5, 5}, Qt::LeftButton);
         },
         true},
        {"a right click beside it",
         [](Preview& p) {
             click(&p.dialog, {5, 5}, Qt::RightButton);
         },
         true},
        {"a right click on the paper",
         [](Preview& p) {
             click(p.picture(), {30, 30}, Qt::RightButton);
         },
         false},
        {"Enter", [](Preview& p) { sendKey(&p.dialog, Qt::Key_Return); }, false},
        {"another key", [](Preview& p) { sendKey(&p.dialog, Qt::Key_A); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.resizeTo(QSize(1600, 1200)); // the paper away from the corner
        c.act(p);
        // Closing is seen as the dialog being hidden.
        EXPECT_EQ(!p.dialog.isVisible(), c.closes);
    }
}
