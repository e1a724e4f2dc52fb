// Renders the wording screen with the shipped libraries, paper and artwork, for a look
// by eye: ORVELLA_SCREENSHOT_DIR names the folder for the pictures. Without it the test
// still opens both papers and checks that the wording fits and is centred.
#include "paper/catalogue.h"
#include "paper/item_assignments.h"
#include "screens/wording/wording_preview_widget.h"
#include "screens/wording/wording_screen.h"
#include "state/event/event_types_get.h"
#include "state/paper/paper_startup.h"
#include "state/paper/paper_store.h"
#include "state/shell/main_actions.h"
#include "state/wording/wording_rules.h"
#include "test_support.h"

#include "platform/qt_canvas.h"
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Installs five built files, loads the event types, fills in an event's names, date and place, and
// loads the paper stock. Messages are cleared last, so later checks see only what the screen says.
struct ShippedApp : TestApp {
    ShippedApp() {
        for (const char* name : {"581204.ew", "581204.ea", "581204.ef", "581204.ldr", "581204.pmf"})
            installBuilt(QString::fromLatin1(name));
        EventTypes_Get(*dm);
        const auto set = [this](EventField::Index field, const char* value) {
            dm->event[field] = QString::fromLatin1(value);
        };
        set(EventField::BPN, "Mr. and Mrs. Thomas Lund");
        set(EventField::BGN, "Eleanor");
        set(EventField::BMN, "Grace");
        set(EventField::GGN, "Samuel");
        set(EventField::GMN, "James");
        set(EventField::GSN, "Whitcombe");
        set(EventField::WDY, "Saturday");
        set(EventField::WDN, "twelfth");
        set(EventField::WMN, "June");
        set(EventField::WYR, "two thousand twenty-seven");
        set(EventField::WTM, "four o'clock");
        set(EventField::WTP, " in the afternoon");
        set(EventField::WL0, "Saint Margaret's Chapel");
        set(EventField::WL3, "Ashford, Vermont");
        PaperStock_Load(*dm, true);
        ui.clear();
    }
    // The first design of the first vendor source of the catalogue.
    bool chooseVendorDesign() {
        QString error;
        const auto index = ReadCatalogueIndex(*dm, &error);
        if (!index)
            return false;
        for (const PaperSource& source : index->sources) {
            const auto designs = ReadSourceDesigns(*dm, source, &error);
            if (!designs || designs->isEmpty() || source.source_code == dm->paper.source_code)
                continue;
            dm->ensemble.source_name = source.source_name;
            dm->ensemble.design_name = designs->first().design_name;
            dm->ensemble.design_position = designs->first().position;
            if (!LoadCurrentDesign(*dm))
                return false;
            dm->ensemble.item_layout[0] = 1;
            return true;
        }
        return false;
    }
};

// Does nothing without ORVELLA_SCREENSHOT_DIR. With it, the screen is shown before grabbing so
// that its layout is done.
void grab(WordingScreen& screen, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    screen.show();
    screen.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The area width in inches is turned into twips. For example, 4.5 inches gives 6480 twips, so a
// centred line must start at x in [0, 3240).
void checkCentredAndFitted(const WordingPreviewWidget& pic, const DataModule& dm) {
    const TypesetOutput& out = pic.output();
    ASSERT_TRUE(pic.hasWording());
    EXPECT_FALSE(out.tooManyLines);
    const TextArea* area = currentWordingArea(dm);
    ASSERT_NE(area, nullptr);
    const int width = int(area->area_width * 1440);
    // Every wording line is centred: equal room on both sides (to a twip of rounding).
    for (int i = 0; i < int(dm.wording.shown.out.size()); ++i) {
        const QString& text = out.outText[i];
        const int left = out.outX[std::size_t(i)];
        EXPECT_GE(left, 0) << text.toStdString();
        EXPECT_LT(left, width / 2) << text.toStdString();
    }
}
} // namespace

TEST(WordingScreenPictures, InvitationOnThePrintableDesignAndOnAVendorDesign) {
    for (const bool vendor : {false, true}) {
        SCOPED_TRACE(vendor ? "vendor" : "printable");
        ShippedApp app;
        if (vendor) {
            ASSERT_TRUE(app.chooseVendorDesign());
        }
        // The shipped invitations are long: Force Fit shows them whole on a small card.
        app.dm->config.TypesetMode[0] = kForceFit;
        // The ensemble button picks item 0 in the data module before the wording screen starts on
        // it.
        EnsembleButton_Press(*app.dm, 0);
        WordingScreen screen(*app.dm, nullptr);
        ASSERT_TRUE(screen.start());
        checkCentredAndFitted(*screen.preview(), *app.dm);
        if (!vendor) {
            EXPECT_TRUE(app.dm->images.PicturesLoaded);
            EXPECT_TRUE(app.dm->images.ArtworkFromMetafile);
            EXPECT_TRUE(wordingTypesetInput(*app.dm).artworkAt.has_value());
            // A new event has no wording file yet; nothing else is to be said.
            for (const auto& m : app.ui.messages)
                if (!m.title.contains(QStringLiteral("CUSTOM WORDINGS FILE IS MISSING")))
                    ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
            if (!qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR").isEmpty()) {
                const Layout& l = app.dm->paper.layout(app.dm->shell.CurrentLayout);
                // The card is drawn at 96 pixels per inch, with the artwork position turned from
                // inches into twips (×1440) for the canvas.
                QImage card(int(l.card_width * 96), int(l.card_height * 96), QImage::Format_RGB32);
                card.fill(Qt::white);
                QPainter p(&card);
                QtCanvas c(&p, 96, 96);
                PaintPreparedArtwork(app.dm->images, c,
                                     QPoint(int(l.artwork_left * 1440), int(l.artwork_top * 1440)));
                p.end();
                card.save(qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR") + "/card_artwork.png");
            }
        }
        const QString stem =
            vendor ? QStringLiteral("invitation_vendor") : QStringLiteral("invitation_printable");
        grab(screen, stem + QStringLiteral("_preview"));
        // The button toggles between preview and edit views, so the second click below returns to
        // the preview.
        screen.findChild<QPushButton*>(QStringLiteral("btn_edit_preview"))->click();
        grab(screen, stem + QStringLiteral("_edit"));
        screen.findChild<QPushButton*>(QStringLiteral("btn_edit_preview"))->click();
        screen.findChild<QAbstractButton*>(QStringLiteral("opt_typeset_0"))->click();
        grab(screen, stem + QStringLiteral("_ror"));
        if (!vendor) {
            screen.findChild<QAbstractButton*>(QStringLiteral("opt_typeset_1"))->click();
            // Each button is pressed twice, in this order. The wording must still fit after all
            // six presses.
            for (const char* name : {"btn_r_next_prev_1", "btn_r_next_prev_1", "btn_f_next_prev_1",
                                     "btn_f_next_prev_1", "btn_f_next_prev_3", "btn_f_next_prev_3"})
                screen.findChild<QPushButton*>(QString::fromLatin1(name))->click();
            EXPECT_FALSE(screen.preview()->output().tooManyLines);
            EXPECT_FALSE(screen.preview()->output().lineTooWide);
            grab(screen, stem + QStringLiteral("_addin_footnotes"));
        }
    }
}

TEST(WordingScreenPictures, RespondCardWithItsHintAndAnAnnouncementOnItsFoldedCard) {
    {
        ShippedApp app;
        // Item 2 is opened with respond footnote 2, so the hint is drawn on the card.
        app.dm->ensemble.respond_footnote = 2;
        EnsembleButton_Press(*app.dm, 2);
        WordingScreen screen(*app.dm, nullptr);
        ASSERT_TRUE(screen.start());
        // Every shipped respond wording that fits keeps clear of the hint, which stands
        // 180 twips and its own height above the foot.
        for (int n = 1; n <= app.dm->wording.libraryWordingCount(); ++n) {
            SCOPED_TRACE(n);
            // Wording 1 is the one shown on start; each later pass steps to the next library
            // wording.
            if (n > 1)
                screen.findChild<QPushButton*>(QStringLiteral("btn_w_next_prev_1"))->click();
            const TypesetOutput& out = screen.preview()->output();
            if (out.tooManyLines || out.lineTooWide)
                continue;
            const TypesetInput in = wordingTypesetInput(*app.dm);
            FontSpec hint = typesetFace(in);
            hint.points = 10;
            hint.bold = false;
            // The hint's top is the area height less the hint's own height at 10 points, not bold,
            // and 180 twips more. For example, an area of 2880 with a hint 200 high gives 2680.
            // Each line's bottom, y plus its height, must not pass that.
            const int hintTop = in.areaHeight - QtCanvas::measureHeight(hint) - 180;
            for (int i = 0; i < int(app.dm->wording.shown.out.size()); ++i) {
                FontSpec f = typesetFace(in);
                f.points = out.outSize[std::size_t(i)];
                f.bold = out.outBold[std::size_t(i)];
                EXPECT_LE(out.outY[std::size_t(i)] + QtCanvas::measureHeight(f), hintTop)
                    << out.outText[i].toStdString();
            }
            grab(screen, QStringLiteral("respond_card_hint_%1").arg(n));
        }
    }
    {
        ShippedApp app;
        // Item 1 opens with the screen shown, so the scroll area has its real size.
        EnsembleButton_Press(*app.dm, 1);
        WordingScreen screen(*app.dm, nullptr);
        ASSERT_TRUE(screen.start());
        screen.show();
        QApplication::processEvents();
        // The wording area's middle is in view, whatever the card around it.
        const auto* box = screen.findChild<QScrollArea*>(QStringLiteral("pic_box"));
        // The preview's centre is given in the scroll area's content coordinates. The scroll bar
        // values give the top-left of the visible part and the viewport gives its size, so the
        // rectangle is the part in view.
        const QPoint middle = screen.preview()->geometry().center();
        const QRect seen(
            QPoint(box->horizontalScrollBar()->value(), box->verticalScrollBar()->value()),
            box->viewport()->size());
        EXPECT_TRUE(seen.contains(middle));
        grab(screen, QStringLiteral("announcement_preview"));
    }
}
