#pragma once

#include "state/usage_log.h"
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

// The user's choices per ensemble item, kept between visits in the event's ensemble
// file. The ensemble configuration fills `WordingState::selections` when it loads and
// writes them back when `WordingState::selectionsChanged` is called.
struct WordingSelections {
    // 0 the item's custom wording, 1 to w a library wording.
    std::array<int, kWordingItemCount> wordingNumber{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int addInNumber = -1; // invitations: -1 none, 0 custom, 1 to r a library add-in
    // Invitations (0) and announcements (1): -1 none, 0 custom, 1 to f a library footnote.
    std::array<int, 2> leftFootnote{-1, -1};
    std::array<int, 2> rightFootnote{-1, -1};
    bool operator==(const WordingSelections&) const = default;
};

// What the tag checks found in a wording's lines.
struct TagCheckResult {
    int guestNameLines = 0;      // lines with [GRN]
    int tableLines = 0;          // lines with [GTN]
    int individualNameLines = 0; // lines with [GIN], or a first line "INDIVIDUAL NAME CARDS"
    bool personalised() const {
        return guestNameLines > 0 || tableLines > 0 || individualNameLines > 0;
    }
    // [GRN] and [GIN] together: printing is disabled and the box shows a warning text.
    bool improper() const { return guestNameLines > 0 && individualNameLines > 0; }
};

// Counts the personalising tags without a word to the user.
TagCheckResult personalisingTagCount(const WordingLines& lines);
// Counts the personalising tags and warns about repeated or mixed ones.
TagCheckResult Wording_TagChecks(const WordingLines& lines, Ui& ui);
inline constexpr const char* kImproperTagsText = "IMPROPER USE OF TAGS";

// The wording as Set_Wording composed it.
struct ShownWording {
    WordingLines lines;      // with their tags: what WordingFile_Write keeps
    WordingLines out;        // substituted (the same as lines in edit mode)
    int lineSlots = 0;       // lines before substitution, for the typesetting
    QStringList left, right; // footnotes, substituted unless in edit mode
    TagCheckResult checks;
    QString boxText() const; // the wording box's text: the lines joined with CR LF
};

// The wording screen's state for the current item during one visit.
struct WordingState {
    int item = 0;
    bool ready = false;        // the screen has finished opening
    bool editMode = false;     // tags are shown, not substituted
    bool edited = false;       // the user changed the text in this visit
    bool tagsDisabled = false; // "Disable TAGS": the values replace the tags
    QStringList editedText;    // the edited wording's lines

    WordingFileData file; // every item's custom wording and footnotes, as in the file
    // The current item's working copies of its custom wording and footnotes.
    WordingLines custom;
    QStringList customLeft, customRight;
    // The settings of the shown lines by position, and the custom wording's own.
    WordingLines shownSettings;
    WordingLines customSettings;

    // Libraries of the current item and type; entry 0 is named "Custom".
    QVector<LibraryEntry> wordings;
    int addInCount = -1; // -1: the type has no add-ins
    QVector<LibraryEntry> addIns;
    int footnoteCount = -1; // -1: no footnotes
    QVector<LibraryEntry> footnotes;

    // The current choices of this visit.
    int wordingNumber = 1;
    int addInNumber = -1;
    int leftFootnote = -1;
    int rightFootnote = -1;

    WordingSelections selections;
    std::function<void()> selectionsChanged;

    ShownWording shown;
    // This visit of the wording screen, begun when the wording file is read; the screen
    // ends it when it returns or prints.
    UsageLogVisit visit;
    // Individual names of place-card printing, for [GIN]; empty in the wording screen.
    QStringList individualNames;
    int individualPosition = 0;

    int libraryWordingCount() const { return int(wordings.size()) - 1; }
};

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
