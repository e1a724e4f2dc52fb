/*
 * Checks the lettering dialog with two stationery faces. The dialog lists the faces with a sample
 * of the card's wording, marks the face that matches the initial font, returns the chosen face as
 * a QFont on accept, and disables a face withheld for the card's item. A second test replaces the
 * dialog's all-fonts chooser so a font can be taken from outside the list.
 */
#include "screens/wording/lettering_dialog.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>

namespace {
// The second face carries the pair (6, reason). placeCard(6) builds a card with item 6, which is
// the case that withholds that face.
StationeryFaces faces() {
    StationeryFaces f;
    f.faces.push_back({QStringLiteral("chancery"),
                       QStringLiteral("Z003"),
                       false,
                       true,
                       QStringLiteral("Chancery"),
                       QStringLiteral("For names"),
                       {}});
    f.faces.push_back({QStringLiteral("schoolbook"),
                       QStringLiteral("C059"),
                       false,
                       false,
                       QStringLiteral("Schoolbook Roman"),
                       QStringLiteral("Quiet and plain"),
                       {{6, QStringLiteral("a guest's long name is too wide")}}});
    return f;
}

// Two wording lines in a 3 by 1.5 inch area, which is 4320 by 2160 twips at 1440 twips per inch;
// only the item number differs between calls.
TypesetInput placeCard(int item) {
    TypesetInput in = wording({QStringLiteral("Eléonore Dvořák"), QStringLiteral("Table 4")},
                              Twips::fromInches(3).count(), Twips::fromInches(1.5).count());
    in.item = item;
    return in;
}

// Counts pixels darker than mid-grey (gray value under 128).
int inkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}
} // namespace

TEST(LetteringDialog, OffersTheStationeryFacesFirstEachShowingTheWording) {
    QFont initial(QStringLiteral("C059"));
    LetteringDialog dialog(nullptr, faces(), placeCard(0), initial);
    QListWidget* list = dialog.faceList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Chancery\nFor names")));
    EXPECT_FALSE(list->item(0)->icon().isNull());
    // The initial font's family C059 is the second face's family, so row 1 is the current row.
    EXPECT_EQ(list->currentRow(), 1) << "the ensemble's own face is the one marked";
    // The sample is the wording set in the face: the faces ink it differently.
    const QImage a = letteringSample(placeCard(0), faces().faces[0], 48);
    const QImage b = letteringSample(placeCard(0), faces().faces[1], 48);
    EXPECT_GT(inkPixels(a), 0);
    EXPECT_NE(a, b);

    list->setCurrentRow(0);
    dialog.accept();
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(dialog.chosen()->family(), QStringLiteral("Z003"));
    EXPECT_TRUE(dialog.chosen()->italic());
    // The size must be 8 points.
    EXPECT_EQ(dialog.chosen()->pointSize(), 8) << "no size for the typesetting to warn about";
}

TEST(LetteringDialog, AFaceWithheldForTheCardCannotBeTakenAndAllFontsStayOpen) {
    LetteringDialog dialog(nullptr, faces(), placeCard(6), QFont(QStringLiteral("Z003")));
    QListWidgetItem* withheld = dialog.faceList()->item(1);
    EXPECT_FALSE(withheld->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(withheld->toolTip().contains(QStringLiteral("too wide")));
    dialog.faceList()->setCurrentRow(1);
    dialog.accept();
    // The withheld row can be made current, but accepting it must choose nothing.
    EXPECT_FALSE(dialog.chosen().has_value());

    QFont any(QStringLiteral("DejaVu Sans"));
    // The chooser is replaced so that no real font dialog opens; it returns DejaVu Sans whatever
    // font it is given.
    dialog.chooseAnyFont = [any](const QFont&) { return std::optional<QFont>(any); };
    dialog.findChild<QPushButton*>(QStringLiteral("cmd_allfonts"))->click();
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(dialog.chosen()->family(), QStringLiteral("DejaVu Sans"));
}
