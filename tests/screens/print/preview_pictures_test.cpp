// Both previews of a four-up invitation sheet as the user sees them; with
// ORVELLA_SCREENSHOT_DIR set, their pictures are saved there to be looked at.
#include "screens/print/full_preview_dialog.h"
#include "screens/print/sheet_preview_widget.h"

#include "preview_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QVBoxLayout>

namespace {
void save(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
} // namespace

TEST(PreviewPictures, AFourUpInvitationSheetInBothPreviews) {
    const Layout layout = invitationLayout();
    const std::vector<TypesetLayout> cards(
        4, invitationWording(layout, QStringLiteral("Anna Weber & Benjamin Hartley")));
    for (const TypesetLayout& card : cards)
        ASSERT_TRUE(card.fits());

    // The small preview at its own size, in a box of the print screen's grey.
    QWidget box;
    QVBoxLayout* column = new QVBoxLayout(&box);
    SheetPreviewWidget* small = new SheetPreviewWidget(&box);
    column->addWidget(small, 0, Qt::AlignCenter);
    SheetSpec sheetSpec = invitationSheet(layout);
    sheetSpec.frames = true;
    small->setSheet(sheetSpec, cards);
    box.show();
    QApplication::processEvents();
    const DeviceResolution logical = DeviceResolution::of(*small);
    EXPECT_NEAR(small->sheetRect().width(), 3.4 * logical.dpiX(), 1.0);
    EXPECT_NEAR(small->sheetRect().height(), 4.4 * logical.dpiY(), 1.0);
    save(box, QStringLiteral("sheet_preview"));

    FullPreviewDialog full(nullptr, invitationSheet(layout), cards);
    full.show();
    full.setWindowState(Qt::WindowNoState);
    full.resize(1400, 1400);
    QApplication::processEvents();
    const QImage frameless = full.grab().toImage();
    EXPECT_EQ(frameless.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(frameless.pixelColor(full.pictureRect().topLeft() + QPoint(2, 2)), QColor(Qt::white));
    save(full, QStringLiteral("full_preview"));
    sendKey(&full, Qt::Key_F);
    save(full, QStringLiteral("full_preview_frames"));
}
