/*
 * Builds the location entry page. On one side are two frames of four boxes, one for the event's
 * location and one for the reception's. On the other side are guidance notes with worked examples.
 * The event frame's boxes start at field WL0 and the reception frame's at RL0. The reception frame
 * is built every time but shown only when the event type has a reception. store writes the boxes
 * back as two blocks and skips the reception block when that frame is hidden.
 */
#include "screens/event/locations_screen.h"

#include "event/data_entry.h"
#include "platform/help_file.h"
#include "state/data_module.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

LocationsScreen::LocationsScreen(DataModule& dm, QWidget* opener)
    : DataEntryWindow(dm, opener, usageLogLabel(), HelpContext::Locations) {
    setObjectName(QStringLiteral("data_loc"));
    // One caption per box, in box order. Both frames use the same list.
    const QStringList captions = {QStringLiteral("Location Name"), QStringLiteral("Room"),
                                  QStringLiteral("Street"), QStringLiteral("City, State")};

    const BoxesAndGuidance page = makeBoxesAndGuidance();
    // The title puts the event type's name in front of the word Location. A type named "Wedding"
    // gives "Wedding Location".
    auto* eventFrame = makeFourBoxFrame(
        QStringLiteral("frame_WL"), dm_.eventType.name + QStringLiteral(" Location"),
        QStringLiteral("t_WL"), captions, EventField::WL0, eventBoxes_);
    receptionFrame_ =
        makeFourBoxFrame(QStringLiteral("frame_RL"), QStringLiteral("Reception Location"),
                         QStringLiteral("t_RL"), captions, EventField::RL0, receptionBoxes_);
    // The frame is hidden rather than left out, so its boxes exist even when unused. store checks
    // the same condition before writing them.
    receptionFrame_->setVisible(dm_.eventType.hasReception());
    page.boxes->addWidget(eventFrame);
    page.boxes->addWidget(receptionFrame_);

    QWidget* guide = page.guide;
    QVBoxLayout* g = page.notes;
    // Each note is followed by an example that shows that many lines: two, then three, then four.
    g->addWidget(makeNote(QStringLiteral("When the location is very well known, use two lines "
                                         "as . . ."),
                          guide));
    g->addWidget(makeExample(
        {QStringLiteral("St. Patricks Cathedral"), QStringLiteral("Ourtown, State")}, guide));
    g->addSpacing(6);
    g->addWidget(makeNote(QStringLiteral("Three line locations are commonly used . . ."), guide));
    g->addWidget(
        makeExample({QStringLiteral("Fieldcrest Country Club"),
                     QStringLiteral("21 Garden Ridge Road"), QStringLiteral("Ourtown, State")},
                    guide));
    g->addSpacing(6);
    g->addWidget(makeNote(QStringLiteral("Use a four line address only when you have no other "
                                         "choice . . ."),
                          guide));
    g->addWidget(
        makeExample({QStringLiteral("First Church of the Bible"), QStringLiteral("Wedding Chapel"),
                     QStringLiteral("One Main Street"), QStringLiteral("Ourtown, State")},
                    guide));
    g->addSpacing(6);
    g->addWidget(makeNote(QStringLiteral("Locations are printed on Ensemble Papers not "
                                         "Envelopes, therefor . . ."),
                          guide));
    // This note and the zip note are indented 24 so they read as points under the note before
    // them.
    auto* state = makeNote(QStringLiteral("Spell out the State. For example, New York. Never "
                                          "abbreviate, NY!"),
                           guide);
    state->setIndent(24);
    g->addWidget(state);
    auto* zip = makeNote(QStringLiteral("Do not include the postal zip code!"), guide);
    zip->setIndent(24);
    g->addWidget(zip);
    g->addSpacing(6);
    g->addWidget(makeNote(QStringLiteral("When the location is the same as the Host's home, you "
                                         "may leave the 'Location Name' blank or you can "
                                         "substitute the words 'at our home', or 'at my home'."),
                          guide));
    g->addSpacing(6);
    g->addWidget(makeNote(QStringLiteral("The location may be unusual, e.g., a yacht. You may "
                                         "enter 'aboard the yacht \"Jolly Roger\"' on the name "
                                         "line. Then add 'Pier 2' and 'Mariners Yacht Club' on "
                                         "additional lines."),
                          guide));
    // This is called only after both the boxes and the notes are in place.
    finishBoxesAndGuidance(page);
}

void LocationsScreen::store() {
    // The fifth lines are not on this screen and stay as they were read; a hidden
    // frame keeps its fields exactly as stored.
    storeBlock(dm_.event, EventField::WL0, textsOf(eventBoxes_));
    if (dm_.eventType.hasReception())
        storeBlock(dm_.event, EventField::RL0, textsOf(receptionBoxes_));
}
