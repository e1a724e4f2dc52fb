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
