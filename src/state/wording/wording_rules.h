#pragma once

#include "paper/paper_design.h"
#include "state/wording/wording_session.h"

#include <QString>

class DataModule;
class Ui;

// The rules of the wording screen that need no window: its labels and title, the
// questions and checks it runs before it saves, and the lettering font's advice.

// The window title for the current wording state.
QString wordingWindowTitle(const DataModule& dm);

// The "WORDING ERROR" question when the typesetting did not fit. True when the user
// wants to stay and edit (the screen then neither saves nor leaves).
bool WordingError_Ask(Ui& ui, bool tooManyLines, bool lineTooWide);

// Place cards with a personalised wording: every invited guest must be printable. False
// after the warning about the first guest that is not; the print screen does not open.
// A wording with the individual name ([GIN], or the name-card heading) checks each
// guest's individual names against the attending count; any other checks the tables.
bool PlaceCard_GuestCheck(const DataModule& dm);

// The lettering font dialog's answers: a size other than 8 and a bold or italic style
// get their advice.
void LetteringFont_Advise(Ui& ui, int pointSize, bool bold, bool italic);
// The colour to store for the one chosen (0xRRGGBB): white cannot show and becomes
// black; a nearly white one is kept after a note.
qint32 LetteringColor_Accept(Ui& ui, qint32 chosen);
inline constexpr qint32 kWhiteColor = 16777215;
inline constexpr qint32 kNearWhiteAbove = 15999999;

// Inserting [GRN] where [GIN] is (or the reverse) is refused with a message; true when
// the tag may go in. texts: the boxes the item's test looks at.
bool PersonalisingTag_MayInsert(Ui& ui, const QString& code, const QStringList& texts);
// Why; the title names the tag that the name-card option calls for.
void PlaceCardMixedTags_Tell(Ui& ui, bool nameCards);

struct TypesetInput;
// What the typesetting engine needs for the shown wording: its substituted lines and
// settings, the footnotes, the ensemble's lettering, the item's mode, the current
// layout's wording area and its artwork (painted from the prepared image container).
TypesetInput wordingTypesetInput(const DataModule& dm);
// The wording area of the current layout and area, or nothing when the item has no paper.
const TextArea* currentWordingArea(const DataModule& dm);
// Without a wording area (no paper, or an empty layout slot) there is nothing to size the
// preview by: false after telling the user to choose the ensemble's paper stock.
bool PaperLayout_Assigned(const DataModule& dm);
