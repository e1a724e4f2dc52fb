#pragma once

#include "platform/diagnostics.h"
#include "typeset/typeset_layout.h"
#include "wording/tags.h"
#include "wording/wording_line.h"

#include <array>
#include <functional>
#include <QStringList>
#include <QVector>

// The guests a personalised print runs over, and where it stands.
enum class SmartPrintMode { AllNames, OneSheet };

inline constexpr int kSmartPrintBoxes = 10;

struct PrintList {
    QVector<int> guests; // guest numbers in print order (the owners, for individual names)
    QStringList names;   // individual names, aligned with guests, for [GIN] wordings
    int position = 1;    // 1-based entry of the next card (ALL NAMES)
    SmartPrintMode mode = SmartPrintMode::AllNames;
    // ONE SHEET: the entry (1-based) chosen for card k, 0 when nothing was chosen.
    std::array<int, kSmartPrintBoxes> selection{};

    int count() const { return int(guests.size()); }
};

// What card k of a sheet prints.
struct CardEntry {
    enum class Kind { End, Empty, Entry };
    Kind kind = Kind::End;
    int entry = 0; // 1-based position in the list, with Kind::Entry
};

// The next card's entry: ALL NAMES takes the entry at the list's position and moves on,
// ending once the list is used up (checked before the list is read); ONE SHEET takes the
// card's selection box, at most ten cards.
CardEntry nextCardEntry(PrintList& list, int cardIndex);

// A wording is printed per guest when it holds a guest's name, individual name or table.
bool isPersonalisedWording(const WordingLines& lines, const QStringList& leftFootnote,
                           const QStringList& rightFootnote);

// The wording of a print run with its tags, and how it is typeset.
struct PersonalWording {
    TypesetInput input; // font, mode, area, item; its lines are replaced per card
    WordingLines lines; // with their tags
    QStringList leftFootnote, rightFootnote; // with their tags
    TagSources sources;                      // event and guest list
    // Drawn on each card after its wording, in card coordinates, for the card's guest (a
    // reply code's QR symbol); false when it found no place, which the run tells once
    // (with a count) as markProblem.
    std::function<bool(Canvas& card, const TypesetLayout& wording, int guest)> cardMark;
    Diagnostic markProblem;
};

// Fills the wording for one entry of the list and typesets it at the job's calibrated
// size. What substitution finds wrong is added to diagnostics.
TypesetLayout personaliseCard(const PersonalWording& wording, const PrintList& list, int entry,
                              double calibratedSize, TextMeasure& measure,
                              Diagnostics& diagnostics);

// Whom the card of one entry is for, as a run's report names them: the individual name,
// else the guest's name, else "Guest n".
QString cardSubject(const PersonalWording& wording, const PrintList& list, int entry);
