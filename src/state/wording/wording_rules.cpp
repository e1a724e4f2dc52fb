/*
 * Gathers the wording screen's checks and messages that need the data module or the Ui. This
 * covers the window title built from the wording state, and the questions and warnings about line
 * fit, font, colour and personalising tags. It also covers the guest-list checks that must pass
 * before personalised place cards print. Finally, it builds the typesetting engine's input from
 * the shown wording, the ensemble's lettering and the current paper layout's wording area. A false
 * return from a check means the user has been told what to correct.
 */
#include "state/wording/wording_rules.h"

#include "platform/num_text.h"
#include "platform/text_files.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "typeset/typeset_engine.h"

#include <cmath>
#include <QRegularExpression>

// The parts are joined with single spaces, for example the item name, "Wording Number 3
// PERSONALIZED with Guest Name", "with Reception 2" and "Left Footnote 1". An edited or
// tag-disabled wording always reads CUSTOM WORDING, even when a library number is selected.
QString wordingWindowTitle(const DataModule& dm) {
    const WordingState& st = dm.wording;
    QStringList parts;
    parts << itemName(st.item);
    QString wording = st.wordingNumber <= 0 || st.edited || st.tagsDisabled
                          ? QStringLiteral("CUSTOM WORDING")
                          : QStringLiteral("Wording Number %1").arg(st.wordingNumber);
    // The personalisation words come from the tag checks stored with the shown wording, so they
    // match the last composed text.
    const TagCheckResult& c = st.shown.checks;
    if (c.personalised()) {
        wording += QStringLiteral(" PERSONALIZED with");
        if (c.guestNameLines > 0)
            wording += QStringLiteral(" Guest Name");
        if (c.tableLines > 0)
            wording += QStringLiteral(" Table Number");
        if (c.individualNameLines > 0)
            wording += QStringLiteral(" Individual Name");
    }
    parts << wording;
    // A negative add-in number adds nothing and 0 is the custom one. The word becomes Reception
    // when the event type has a reception.
    if (st.item == kInvitationsItem && st.addInNumber >= 0) {
        const bool reception = dm.eventType.hasReception();
        if (st.addInNumber == 0)
            parts << (reception ? QStringLiteral("with Custom Reception")
                                : QStringLiteral("with Custom Add-In"));
        else
            parts << (reception ? QStringLiteral("with Reception %1")
                                : QStringLiteral("with  Add-In %1"))
                         .arg(st.addInNumber);
    }
    // Each footnote side follows the same rule: a negative number adds nothing and 0 is custom.
    if (itemHasFootnotes(st.item)) {
        if (st.leftFootnote == 0)
            parts << QStringLiteral("Custom Left Footnote");
        else if (st.leftFootnote > 0)
            parts << QStringLiteral("Left Footnote %1").arg(st.leftFootnote);
        if (st.rightFootnote == 0)
            parts << QStringLiteral("Custom Right Footnote");
        else if (st.rightFootnote > 0)
            parts << QStringLiteral("Right Footnote %1").arg(st.rightFootnote);
    }
    return parts.join(QLatin1Char(' '));
}

// Returns true only when there is a fit problem and the user answers Yes; with no problem no
// dialog is shown.
bool WordingError_Ask(Ui& ui, bool tooManyLines, bool lineTooWide) {
    if (!tooManyLines && !lineTooWide)
        return false;
    QString text;
    if (tooManyLines)
        text += QStringLiteral("There are too many lines in the wording.") + kCr;
    if (lineTooWide)
        text += QStringLiteral("At least one line is too wide.") + kCr;
    text += QStringLiteral("Do you want to EDIT the wording before leaving?");
    return ui.message(text, QStringLiteral("WORDING ERROR"), MsgIcon::Critical,
                      MsgButtons::YesNo) == MsgAnswer::Yes;
}

namespace {
// These closing lines are shared by the messages of both guest checks.
const QString kClosingAdvice =
    QStringLiteral("You must return to the Guest List and correct this") + kCr +
    QStringLiteral("OR you should select a Place Card wording") + kCr +
    QStringLiteral("that uses handwritten information.");

QString guestOfCount(int n, int count) {
    return numText(qint64(n)) + QStringLiteral(" of ") + numText(qint64(count));
}

// Name cards print one card per individual name: every attending person of an invited
// guest needs one.
bool nameCardCheck(const DataModule& dm) {
    const GuestList& list = dm.guests;
    // With the reception counted apart, the reception attendance is compared; otherwise the event
    // attendance is.
    const bool receptionApart = dm.eventType.countsReceptionApart();
    // Guests are numbered from 1 and only invited ones are checked. The first failing guest gets
    // one message and ends the check.
    for (int n = 1; n <= list.guest_count(); ++n) {
        const GuestRecord& g = list.guest(n);
        if (g.status != GuestStatus::Invited)
            continue;
        const int attending = receptionApart ? g.attending_reception : g.attending_event;
        int names = 0;
        // Blank or whitespace-only names do not count. Attending 2 with the names "Ann" and " "
        // counts 1 and fails the match.
        for (const QString& name : g.individualNames())
            names += name.trimmed().isEmpty() ? 0 : 1;
        QString problem;
        // A guest attending 0 with no names passes, but attending 0 with one name fails the count
        // match.
        if (attending > 0 && names == 0)
            problem = QStringLiteral("You have not provided an Individual Name!");
        else if (names != attending)
            problem = receptionApart
                          ? QStringLiteral("The Individual Name Count does not match the "
                                           "attending Reception Count!")
                          : QStringLiteral("The Individual Name Count does not match the "
                                           "attending ") +
                                dm.eventType.name + QStringLiteral(" Count!");
        if (problem.isEmpty())
            continue;
        dm.ui.message(g.full_name + QStringLiteral(" is INVITED") + kCr + problem + kCr +
                          kClosingAdvice,
                      QStringLiteral("INDIVIDUAL NAME CARDS for GUEST ") +
                          guestOfCount(n, list.guest_count()),
                      MsgIcon::Exclamation);
        return false;
    }
    return true;
}
} // namespace

bool PlaceCard_GuestCheck(const DataModule& dm) {
    const WordingState& st = dm.wording;
    // Only personalised place-card wordings depend on guest data; every other wording passes at
    // once.
    if (st.item != kPlaceCardsItem || !st.shown.checks.personalised())
        return true;
    // A wording with the individual name prints name cards, which need names, not tables.
    if (st.shown.checks.individualNameLines > 0)
        return nameCardCheck(dm);
    const GuestList& list = dm.guests;
    const bool receptionApart = dm.eventType.countsReceptionApart();
    const QString noTable = QStringLiteral("You have not assigned this Guest a Table Number!");
    for (int n = 1; n <= list.guest_count(); ++n) {
        const GuestRecord& g = list.guest(n);
        if (g.status != GuestStatus::Invited)
            continue;
        QStringList lines{g.full_name + QStringLiteral(" is INVITED")};
        bool stop = false;
        // With the reception apart, only guests attending the reception need a table. The response
        // and attendance lines give context, but only a missing table stops. Otherwise, attendance
        // at the event decides.
        if (receptionApart) {
            if (g.response_received == 1)
                lines << QStringLiteral("You have marked this Guest as Response Received!");
            if (g.attending_reception > 0) {
                lines << QStringLiteral("You have counted this Guest as attending the Reception!");
                if (g.table_nr.trimmed().isEmpty()) {
                    lines << noTable;
                    stop = true;
                }
            }
        } else if (g.attending_event > 0 && g.table_nr.trimmed().isEmpty()) {
            lines << noTable;
            stop = true;
        }
        // A guest whose table is present passes, and any context lines gathered for it are
        // dropped.
        if (!stop)
            continue;
        lines << kClosingAdvice;
        dm.ui.message(lines.join(kCr),
                      QStringLiteral("PLACE CARD for GUEST ") + guestOfCount(n, list.guest_count()),
                      MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void LetteringFont_Advise(Ui& ui, int pointSize, bool bold, bool italic) {
    // Any size other than 8 brings up the notice that the chosen size is not used.
    if (pointSize != 8)
        ui.message(
            QStringLiteral("Your font size selection is not used. Instead, the font size") + kCr +
                QStringLiteral("is automatically calculated to fit in the allowable "
                               "wording") +
                kCr + QStringLiteral("area for the paper stock you are using.") + kCr + kCr +
                QStringLiteral("You can press the F1 Key for more information!") + kCr + kCr +
                QStringLiteral("Read the topic 'ROR Uzararo VS Force Fit' for details."),
            QStringLiteral("FONT SIZE IS CALCULATED AUTOMATICALLY"), MsgIcon::Information);
    // Either style on its own is enough to bring up the warning.
    if (bold || italic)
        ui.message(
            QStringLiteral("You should not select either the Bold or Italic font style") + kCr +
                QStringLiteral("unless the Font itself is available in that style. Attempting") +
                kCr + QStringLiteral("to force this will not produce correct typesetting.") + kCr +
                kCr + QStringLiteral("Certain quality fonts that have a Bold or Italic font") +
                kCr + QStringLiteral("can be selected if they are on the font list as such.") +
                kCr + kCr +
                QStringLiteral("If you wish to try to use these settings, PLEASE PROOF your") +
                kCr + QStringLiteral("wording using the TESTPRINT feature to make sure it is") +
                kCr + QStringLiteral("PERFECTLY centered. If not, remove the Bold or Italic") +
                kCr + QStringLiteral("setting or select a different font!") + kCr + kCr +
                QStringLiteral("(Certain fonts display well but do not print accurately!)"),
            QStringLiteral("PRECISION TYPESETTING WARNING"), MsgIcon::Information);
}

qint32 LetteringColor_Accept(Ui& ui, qint32 chosen) {
    const QString title = QStringLiteral("WHITE FONT CANNOT DISPLAY OR PRINT");
    // Pure white returns 0, which the message calls black. A colour strictly between
    // kNearWhiteAbove and white is kept with a warning.
    if (chosen == kWhiteColor) {
        ui.message(QStringLiteral("You have selected a Font Color of WHITE.") + kCr +
                       QStringLiteral("Color is reset to BLACK. Reselect your Color!"),
                   title, MsgIcon::Exclamation);
        return 0;
    }
    if (chosen > kNearWhiteAbove && chosen < kWhiteColor)
        ui.message(QStringLiteral("You have selected a Font Color of nearly WHITE.") + kCr +
                       QStringLiteral("You may wish to reselect your Color!"),
                   title, MsgIcon::Information);
    return chosen;
}

bool PersonalisingTag_MayInsert(Ui& ui, const QString& code, const QStringList& texts) {
    // Only GRN and GIN exclude each other; any other tag code may always be inserted.
    const bool guestName = code == QLatin1String("GRN");
    if (!guestName && code != QLatin1String("GIN"))
        return true;
    const QString other = guestName ? QStringLiteral("[GIN]") : QStringLiteral("[GRN]");
    // Inserting is refused when any text already holds the other tag in brackets, for example
    // inserting GRN into a text containing "[GIN]".
    for (const QString& t : texts) {
        if (!t.contains(other))
            continue;
        ui.message((guestName ? QStringLiteral("You already have the Individual Name Tag [GIN] "
                                               "in the Wording.")
                              : QStringLiteral("You already have the Guest Name Tag [GRN] in "
                                               "the Wording.")) +
                       kCr + QStringLiteral("You cannot have both the Guest Name [GRN] and") + kCr +
                       QStringLiteral("Individual Name [GIN] in the same Wording."),
                   guestName ? QStringLiteral("INDIVIDUAL NAME PERSONALIZATION ACTIVE")
                             : QStringLiteral("GUEST NAME PERSONALIZATION ACTIVE"),
                   MsgIcon::Information);
        return false;
    }
    return true;
}

void PlaceCardMixedTags_Tell(Ui& ui, bool nameCards) {
    ui.message(QStringLiteral("You can have only one TAG of either type in a wording!") + kCr +
                   QStringLiteral("[GRN] tag (Guest Name) mixed with [GIN] tag (Individual "
                                  "Name)"),
               nameCards ? QStringLiteral("INDIVIDUAL NAME CARDS USE [GIN] TAG")
                         : QStringLiteral("PLACE CARDS USE [GRN] TAG"),
               MsgIcon::Critical);
}

const TextArea* currentWordingArea(const DataModule& dm) {
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    // CurrentArea counts from 1, so 0, a value past the layout's areas, or an empty layout gives
    // null.
    const int index = dm.shell.CurrentArea - 1;
    if (layout.isEmpty() || index < 0 || index >= layout.area_count())
        return nullptr;
    return &layout.areas[index];
}

bool PaperLayout_Assigned(const DataModule& dm) {
    // Without a wording area the paper stock counts as not chosen, and the user is asked to select
    // one.
    if (currentWordingArea(dm))
        return true;
    dm.ui.message(QStringLiteral("You need to select your Ensemble Paper Stock!"),
                  QStringLiteral("PAPER LAYOUT NOT ASSIGNED"), MsgIcon::Exclamation);
    return false;
}

TypesetInput wordingTypesetInput(const DataModule& dm) {
    const WordingState& st = dm.wording;
    TypesetInput in;
    in.item = st.item;
    in.lineText = wordingTexts(st.shown.out);
    in.lineSlots = st.shown.lineSlots;
    for (const WordingLine& l : st.shown.out) {
        in.lineScale << l.size;
        in.lineWeight << l.bold;
    }
    in.leftFootnote = st.shown.left;
    in.rightFootnote = st.shown.right;
    // The item is clamped into the config table's range before it indexes the typesetting mode.
    const std::size_t item = std::size_t(std::clamp(st.item, 0, kWordingItemCount - 1));
    in.mode =
        dm.config.TypesetMode[item] == kForceFit ? TypesetMode::ForceFit : TypesetMode::RorUzararo;
    {
        // The calibrated size stays; the lettering comes from the ensemble.
        const double points = in.letteringFont.points;
        in.letteringFont = ensembleLettering(dm.ensemble);
        in.letteringFont.points = points;
    }
    in.respondFootnote = dm.ensemble.respond_footnote;

    const TextArea* area = currentWordingArea(dm);
    // Without a wording area the input keeps its default area size and has no artwork.
    if (!area)
        return in;
    // Area and artwork positions are held in inches and converted to twips here.
    const auto twips = [](float inches) { return Twips::fromInches(inches).count(); };
    in.areaWidth = twips(area->area_width);
    in.areaHeight = twips(area->area_height);
    const Layout& layout = dm.paper.layout(dm.shell.CurrentLayout);
    const ImageContainer& images = dm.images;
    // Artwork is drawn only when the layout has a place for it and pictures were loaded from a
    // file or a metafile.
    if (layout.hasArtwork() && images.PicturesLoaded &&
        (images.ArtworkFromFile || images.ArtworkFromMetafile)) {
        // The artwork's place on the card, seen from the wording area's corner.
        in.artworkAt = QPoint(twips(layout.artwork_left - area->area_left),
                              twips(layout.artwork_top - area->area_top));
        // The lambda holds a reference to dm.images, so the input must not outlive the data
        // module.
        in.drawArtwork = [&images](Canvas& canvas, QPoint at) {
            PaintPreparedArtwork(images, canvas, at);
        };
    }
    return in;
}
