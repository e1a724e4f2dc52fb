#pragma once

#include "guests/guest_list.h"
#include "lists/envelope_drawing.h"
#include "lists/label_sheet.h"
#include "platform/canvas.h"
#include "platform/text_measure.h"
#include "print/personalise.h"
#include "print/sheet_drawing.h"

#include <functional>
#include <QSize>
#include <QString>
#include <vector>

// A check of a whole personalised run (place cards, envelopes, address labels) before it
// prints: every guest it will print is measured and laid out by the same routines the run
// uses, and what would come out wrong is listed. Nothing is drawn and nothing changes.

// What can be wrong with one guest's card, envelope or label, in the order they are listed.
enum class RunProblemKind {
    DoesNotFit,        // a name or line wider than its room, or more lines than fit
    TooSmall,          // it fits only below a legible size
    IncompleteAddress, // no street line, or no city line
    MissingGlyph,      // a character the lettering's font cannot draw
    EmptyName,         // nothing to print as the name
    Duplicate,         // the same name and address as a guest before
    NoTable,           // a table-numbered card without a table number
};
inline constexpr int kRunProblemKindCount = 7;

// "Names that do not fit", ... : the heading of a kind's group.
QString runProblemHeading(RunProblemKind kind);

struct RunProblem {
    RunProblemKind kind = RunProblemKind::DoesNotFit;
    int guest = 0;  // the guest's number in the guest list (from 1)
    QString who;    // the guest as the list names them
    QString detail; // what is wrong, in words ("“Mr. and Mrs. ...” is set at 6.2 points")

    bool operator==(const RunProblem&) const = default;
};

struct RunProblemGroup {
    RunProblemKind kind = RunProblemKind::DoesNotFit;
    std::vector<RunProblem> problems;
};

struct RunCheck {
    QString runName;  // "Place Cards", "Invitation Envelopes", "Address Labels"
    QString itemNoun; // "card", "envelope", "label": one printed piece
    int checked = 0;  // pieces checked
    QString failure;  // the run cannot print at all (a font that cannot be measured ...)
    std::vector<RunProblem> problems; // in run order; grouped by kind for showing
    // The piece (index into the run's order) set in the tightest room: the longest name's
    // card, the envelope or label whose lines came out smallest. -1 when none.
    int tightest = -1;

    bool clean() const { return failure.isEmpty() && problems.empty(); }
    std::vector<RunProblemGroup> groups() const;
    int count(RunProblemKind kind) const;
};

// The check as text, one problem a line under its kind's heading with the count; the
// command line prints it.
QString runCheckText(const RunCheck& check);

// Below this a name or address line is hard to read in print.
inline constexpr double kLegiblePoints = 8.0;

// The guest a piece of a run is printed for: its number and, for place cards by
// individual name, the name on the card.
struct RunGuest {
    int guest = 0; // from 1
    QString individualName;
};

// The entries (from 1) of a personalised print list that the next run prints: ALL NAMES
// from the list's position to its end, ONE SHEET the entries chosen in its boxes.
std::vector<int> runEntries(const PrintList& list);

// Place cards (or any personalised ensemble item) of the print list's entries, typeset
// as the print job typesets them at the face's calibrated size.
RunCheck checkPersonalisedCards(const PersonalWording& wording, const PrintList& list,
                                const std::vector<int>& entries, const QString& itemName,
                                TextMeasure& measure);

// Envelopes of the given guests (numbers from 1) laid out as the envelope run lays them.
RunCheck checkEnvelopes(const EnvelopeSpec& envelope, const QStringList& returnAddress,
                        const GuestList& guests, const std::vector<int>& numbers,
                        const QString& runName, Canvas& measure);

// Addressee labels of the given guests on the run's sheet, fitted as the sheet fits them.
// The run's addressees are ignored: they are built from the guests.
RunCheck checkLabels(const LabelRun& run, const GuestList& guests, const std::vector<int>& numbers,
                     Canvas& measure);

// The return address on a sheet of return-address labels, fitted as the sheet fits it.
RunCheck checkReturnLabels(const LabelRun& run, Canvas& measure);

// A picture of one piece as it prints, drawn by the run's own drawing routine with its
// top-left corner at origin.
struct RunPreview {
    QSize sizeTwips;
    std::function<void(Canvas&, QPoint origin)> draw;
    QString caption; // whose piece it is
    bool valid() const { return sizeTwips.isValid() && !sizeTwips.isEmpty() && bool(draw); }
};

RunPreview placeCardPreview(const SheetSpec& sheet, const TypesetLayout& card,
                            const QString& caption);
RunPreview envelopePreview(const EnvelopeSpec& envelope, const EnvelopeContent& content,
                           const QString& caption);
RunPreview labelPreview(const LabelRun& run, const QStringList& lines, const QString& caption);
