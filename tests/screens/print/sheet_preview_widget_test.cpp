/*
 * Checks SheetPreviewWidget against reference drawings. For boxes of several shapes, the shown
 * sheet must match referenceSheet pixel for pixel at the widget's own resolution: upright, with no
 * device offset and no test print, whatever the print path set. Other tests cover the empty states
 * after clear() or with a sizeless sheet, the size hint rule, and which clicks and keys emit
 * activated.
 */
#include "screens/print/sheet_preview_widget.h"

#include "preview_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {
// Shared by every test; fourInvitations copies one typeset wording four times, one for each card
// on this layout.
const Layout kInvitation = invitationLayout();

std::vector<TypesetLayout> fourInvitations() {
    const TypesetLayout words = invitationWording(kInvitation, QStringLiteral("Anna & Ben"));
    return std::vector<TypesetLayout>(4, words);
}
} // namespace

TEST(SheetPreview, ShowsTheSheetFittedAndCentredAsTheSheetDrawingDrawsItUpright) {
    const std::vector<TypesetLayout> words = fourInvitations();
    struct Case {
        const char* name;
        QSize widget;
        bool withWording;
    };
    const Case cases[] = {
        {"a wide box: the height decides", QSize(500, 300), true},
        {"a tall box: the width decides", QSize(200, 600), true},
        {"no wording: frames alone", QSize(300, 380), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetPreviewWidget w;
        w.resize(c.widget);
        // What the print path sets is not for the preview: it shows the sheet as read.
        SheetSpec sheetSpec = invitationSheet(kInvitation);
        sheetSpec.frames = true;
        sheetSpec.turn = SheetTurn::Turn90;
        sheetSpec.deviceOffset = QPoint(-360, -240);
        sheetSpec.testPrint = true;
        w.setSheet(sheetSpec, c.withWording ? words : std::vector<TypesetLayout>{});
        ASSERT_TRUE(w.resolution().has_value());
        const DeviceResolution res = *w.resolution();
        const QRect sheet = w.sheetRect();

        // Aspect kept, filling one side within the margins, centred.
        EXPECT_DOUBLE_EQ(res.dpiX(), res.dpiY());
        EXPECT_TRUE(QRect(QPoint(0, 0), c.widget).contains(sheet));
        // Within 8 pixels of the box on at least one side, the same allowance the size hint adds.
        EXPECT_TRUE(c.widget.width() - sheet.width() <= 8 ||
                    c.widget.height() - sheet.height() <= 8);
        // QRect::right() is left + width - 1, hence the - 1 when measuring the right-hand gap.
        EXPECT_LE(std::abs(sheet.left() - (c.widget.width() - 1 - sheet.right())), 1);
        EXPECT_LE(std::abs(sheet.top() - (c.widget.height() - 1 - sheet.bottom())), 1);

        SheetSpec upright = sheetSpec;
        upright.turn = SheetTurn::Upright;
        upright.deviceOffset = QPoint();
        upright.testPrint = false;
        // Without wording every card pointer stays null, so the reference holds only the frames,
        // which stay on from sheetSpec.
        std::vector<const TypesetLayout*> cards(4, nullptr);
        if (c.withWording)
            for (std::size_t k = 0; k < 4; ++k)
                cards[k] = &words[k];
        const QImage expected = referenceSheet(upright, cards, res);
        ASSERT_EQ(expected.size(), sheet.size());
        // Cropped to the sheet and converted to RGB32 so the compare sees only the sheet in the
        // same format as the reference.
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(sheet);
        EXPECT_EQ(shown, expected);
        // Real lettering, not only frames: much more ink with the wording.
        EXPECT_GT(darkPixels(shown), c.withWording ? 2000 : 100);

        // The border lies just outside the sheet.
        const QImage whole = w.grab().toImage();
        // The pixel just left of the sheet must be the mid-grey border.
        EXPECT_EQ(whole.pixelColor(sheet.left() - 1, sheet.center().y()), QColor(128, 128, 128));
    }
}

TEST(SheetPreview, ClearedItShowsNoSheet) {
    SheetPreviewWidget w;
    w.resize(300, 380);
    w.setSheet(invitationSheet(kInvitation), fourInvitations());
    ASSERT_TRUE(w.hasSheet());
    w.clear();
    EXPECT_FALSE(w.hasSheet());
    EXPECT_TRUE(w.sheetRect().isEmpty());
    EXPECT_FALSE(w.resolution().has_value());
    // A sheet without a size shows nothing either, rather than dividing by zero.
    w.setSheet(SheetSpec{}, {});
    EXPECT_TRUE(w.sheetRect().isEmpty());
    // Painting still produces an image.
    EXPECT_FALSE(w.grab().isNull());
}

// 8.5 by 11 at 0.4 gives 3.4 by 4.4. 10 by 7 gives 4.0 by 2.8. For 11 by 17, 0.4 would make the
// long side 6.8, so it is held to 4.4 and the short side becomes 11 × 4.4 / 17, about 2.85. Each
// side then gets 8 pixels more.
TEST(SheetPreview, ItsSizeIsTheSheetAtFourTenthsOrItsLongSideAtFourPointFourInches) {
    struct Case {
        double w, h;
        double shownW, shownH; // inches
    };
    const Case cases[] = {{8.5, 11, 3.4, 4.4}, {10, 7, 4.0, 2.8}, {11, 17, 11 * 4.4 / 17, 4.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SheetPreviewWidget w;
        w.setSheet(invitationSheet(invitationLayout(c.w, c.h, 1, 1)), {});
        const DeviceResolution res = DeviceResolution::of(w);
        EXPECT_EQ(w.sizeHint(), QSize(int(std::lround(c.shownW * res.dpiX())) + 8,
                                      int(std::lround(c.shownH * res.dpiY())) + 8));
    }
}

TEST(SheetPreview, AClickEnterOrSpaceAsksForTheFullPreview) {
    SheetPreviewWidget w;
    EXPECT_EQ(w.objectName(), QStringLiteral("pic_preview"));
    const QString guide = QStringLiteral("PREVIEW is a guide to show WHERE the Wording prints");
    EXPECT_EQ(w.toolTip(), guide);
    EXPECT_EQ(w.accessibleName(), guide);
    EXPECT_EQ(w.focusPolicy(), Qt::StrongFocus);
    w.resize(300, 380);
    w.setSheet(invitationSheet(kInvitation), fourInvitations());
    int asked = 0;
    QObject::connect(&w, &SheetPreviewWidget::activated, [&asked] { ++asked; });
    struct Case {
        const char* name;
        std::function<void()> act;
        int asks;
    };
    // Taken after the resize so the clicks land on the sheet.
    const QPoint middle = w.rect().center();
    const Case cases[] = {
        {"left click", [&] { click(&w, middle, Qt::LeftButton); }, 1},
        {"right click", [&] { click(&w, middle, Qt::RightButton); }, 0},
        {"Enter", [&] { sendKey(&w, Qt::Key_Return); }, 1},
        {"keypad Enter", [&] { sendKey(&w, Qt::Key_Enter); }, 1},
        {"Space", [&] { sendKey(&w, Qt::Key_Space); }, 1},
        {"another key", [&] { sendKey(&w, Qt::Key_A); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case so each count covers one action.
        asked = 0;
        c.act();
        EXPECT_EQ(asked, c.asks);
    }
}
