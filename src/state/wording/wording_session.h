#pragma once

#include "state/usage_log.h"
#include "state/wording_state.h"
#include "wording/tags.h"
#include "wording/wording_file.h"
#include "wording/wording_library.h"
#include "wording/wording_line.h"

#include <array>
#include <functional>
#include <QString>
#include <QStringList>
#include <QVector>

class DataModule;
class Ui;

// Counts the personalising tags without a word to the user.
TagCheckResult personalisingTagCount(const WordingLines& lines);
// Counts the personalising tags and warns about repeated or mixed ones.
TagCheckResult Wording_TagChecks(const WordingLines& lines, Ui& ui);
inline constexpr const char* kImproperTagsText = "IMPROPER USE OF TAGS";

// The sources of the tags: the event record, the guest list and the individual names.
TagSources tagSources(const DataModule& dm);

// Opens the wording of an item: its library wordings, add-ins and footnotes, the event's
// wording file, and the saved choices. False when a library ended the application.
bool WordingSession_Open(DataModule& dm, int item);

bool WordingLibrary_Read(DataModule& dm);
bool AddInLibrary_Read(DataModule& dm);
bool FootnoteLibrary_Read(DataModule& dm);
// Reads the event's wording file and takes the item's custom wording as the working
// copy. Returns the outcome; on Failed wording 1 is selected.
WordingFileOutcome WordingFile_Read(DataModule& dm);
// A new event starts with its own custom wordings file (the placeholders), so that a
// missing one later is a real loss. Leaves a file that is there alone; false when it
// cannot be written.
bool WordingFile_Begin(DataModule& dm);
// Keeps the shown wording as the item's custom wording, rewrites the wording file and
// stores the choices. False when the file could not be written (the user is told).
bool WordingFile_Write(DataModule& dm);

// Browsing: a library wording resets the shown settings, the custom wording restores its
// own and drops the add-in; each forgets an edited text.
void Wording_Select(DataModule& dm, int number);
void AddIn_Select(DataModule& dm, int number);
void Footnote_Select(DataModule& dm, int side, int number);

// The shown wording substituted for guest n (the print job calls it per print position,
// after setting the individual names and the position): also kept as shown.out.
const WordingLines& Wording_Substitute(DataModule& dm, int guestNumber);
// Substitutes the left (0) or right (1) shown footnote in place; its tags are gone after.
const QStringList& Footnote_Substitute(DataModule& dm, int side);

// The texts of the wording box and the two footnote boxes.
struct WordingBoxes {
    QString wording;
    QString left;
    QString right;
};
// Splits a box's text at its line ends; a final line end is followed by one more line.
QStringList splitBoxLines(const QString& text);
// Leaving edit mode: a changed wording becomes the edited wording (and drops the add-in);
// on invitations and announcements a changed, non-empty footnote box becomes that side's
// custom footnote. Call Set_Wording afterwards.
void Wording_LeaveEditMode(DataModule& dm, const WordingBoxes& now, const WordingBoxes& remembered);

// Composes the shown wording: the selected or edited lines, the add-in after a "-" line,
// the footnotes; runs the tag checks and, unless in edit mode, the substitution.
const ShownWording& Set_Wording(DataModule& dm);
