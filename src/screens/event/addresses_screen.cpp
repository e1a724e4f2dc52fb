/*
 * Builds the addresses data-entry screen on the shared two-column page. It holds a four-box
 * return-address frame, a four-box post-event frame that shows only when the event type's
 * AtHomeSwitch is nonzero, and a replies frame with an e-mail address and a phone number. Guidance
 * notes and examples fill the right-hand column. Address boxes start from the event record's
 * fields at IR0 and AH0, and the reply settings are read from the reply book when the frame is
 * built. On close, store() writes the reply settings, then the address boxes back into the record.
 */
#include "screens/event/addresses_screen.h"

#include "event/data_entry.h"
#include "platform/help_file.h"
#include "state/data_module.h"
#include "state/replies/reply_store.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// makeBoxesAndGuidance must come first because it installs the window's root layout.
// finishBoxesAndGuidance comes last because it sets a minimum width on every box already made, the
// reply boxes included.
AddressesScreen::AddressesScreen(DataModule& dm, QWidget* opener)
    : DataEntryWindow(dm, opener, usageLogLabel(), HelpContext::Addresses) {
    setObjectName(QStringLiteral("data_adr"));
    const QStringList captions = {QStringLiteral("Name"), QStringLiteral("Apartment / Box / Route"),
                                  QStringLiteral("Street"), QStringLiteral("City, State Zipcode")};

    const BoxesAndGuidance page = makeBoxesAndGuidance();
    auto* returnFrame =
        makeFourBoxFrame(QStringLiteral("frame_IRA"), QString(), QStringLiteral("t_IRA"), captions,
                         EventField::IR0, returnBoxes_);
    returnFrame->setTitle(QStringLiteral("Return Address"));
    atHomeFrame_ =
        makeFourBoxFrame(QStringLiteral("frame_AHA"), QStringLiteral("Post Event or New Address"),
                         QStringLiteral("t_AHA"), captions, EventField::AH0, atHomeBoxes_);
    // The frame is hidden rather than left out, so its boxes exist and hold the stored values.
    atHomeFrame_->setVisible(dm_.eventType.AtHomeSwitch != 0);
    page.boxes->addWidget(returnFrame);
    page.boxes->addWidget(atHomeFrame_);
    page.boxes->addWidget(makeReplyFrame());

    QWidget* guide = page.guide;
    QVBoxLayout* g = page.notes;
    auto* heading = makeNote(QStringLiteral("Envelope Return Addresses for . . ."), guide);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    g->addWidget(heading);
    g->addWidget(makeNote(QStringLiteral("Invitations, Announcements, Respond Cards, Thank You, "
                                         "Informal Personal Notes, and At Home Cards."),
                          guide));
    g->addSpacing(8);
    g->addWidget(makeExample({QStringLiteral("Miss Jane Bride"), QStringLiteral("One Main Street"),
                              QStringLiteral("Mytown, ST 12345")},
                             guide));
    g->addSpacing(8);
    g->addWidget(
        makeExample({QStringLiteral("Mr. and Mrs. Just Married"), QStringLiteral("Apartment 2"),
                     QStringLiteral("1234 East Main Street"), QStringLiteral("Ourtown, ST 12345")},
                    guide));
    g->addSpacing(8);
    g->addWidget(makeNote(QStringLiteral("Use conventional addressing including abbreviated state "
                                         "and Zip Code."),
                          guide));
    finishBoxesAndGuidance(page);
}

QGroupBox* AddressesScreen::makeReplyFrame() {
    // The whole settings are kept so that store() changes only the e-mail and the phone and writes
    // the remaining settings back as read.
    replySettings_ = ReplyBook_Read(dm_).settings;
    auto* frame = new QGroupBox(QStringLiteral("Replies"), this);
    frame->setObjectName(QStringLiteral("frame_reply"));
    auto* v = new QVBoxLayout(frame);
    v->setSpacing(1);
    // Each box goes above its caption, and the caption is made the box's buddy.
    const auto add = [&](const QString& name, const QString& text, const QString& caption) {
        QLineEdit* box = makeEntry(name, text, frame);
        auto* cap = new QLabel(caption, frame);
        cap->setBuddy(box);
        v->addWidget(box);
        v->addWidget(cap);
        return box;
    };
    replyEmail_ = add(QStringLiteral("t_reply_email"), replySettings_.email,
                      QStringLiteral("Reply E-mail Address (for the respond cards' QR code)"));
    v->addSpacing(5);
    replyPhone_ = add(QStringLiteral("t_reply_phone"), replySettings_.phone,
                      QStringLiteral("Phone for Text Replies (optional)"));
    return frame;
}

void AddressesScreen::store() {
    ReplySettings settings = replySettings_;
    // Surrounding spaces are trimmed before saving; the address boxes are stored untrimmed.
    settings.email = replyEmail_->text().trimmed();
    settings.phone = replyPhone_->text().trimmed();
    ReplySettings_Put(dm_, settings);
    // The fifth lines are not on this screen and stay as they were read; a hidden
    // frame keeps its fields exactly as stored.
    storeBlock(dm_.event, EventField::IR0, textsOf(returnBoxes_));
    // Same test as the frame's visibility, so the fields of a hidden frame are never overwritten.
    if (dm_.eventType.AtHomeSwitch != 0)
        storeBlock(dm_.event, EventField::AH0, textsOf(atHomeBoxes_));
}
