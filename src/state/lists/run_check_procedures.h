#pragma once

#include "lists/run_check.h"

#include <optional>
#include <QTextStream>
#include <vector>

class DataModule;

// A run's check with the picture of its tightest piece, for the problem list.
struct RunCheckView {
    RunCheck check;
    RunPreview preview;
};

// The personalised cards of the print paper screen's run as it would start now: ALL NAMES
// from the list's position, or the ONE SHEET choices. With entries given, those entries
// (from 1) of the print list instead. Clean, with nothing checked, for a plain wording.
RunCheckView PersonalisedRun_Check(DataModule& dm);
RunCheckView PersonalisedRun_Check(DataModule& dm, const std::vector<int>& entries);

// Envelopes of a print item (0 to 6) in a layout for the selected guests (numbers from 1),
// as the list print screen prints them.
RunCheckView EnvelopeRun_Check(DataModule& dm, int printItem, EnvelopeLayout layout,
                               const std::vector<int>& guests);

// Addressee labels on a sheet for the selected guests (numbers from 1).
RunCheckView LabelRun_Check(DataModule& dm, const LabelTemplate& sheet,
                            const std::vector<int>& guests);

// The command line's check of the loaded event: WHAT is "place-cards" (the place cards'
// wording over the guests who come), "envelopes" (invitation envelopes, front with the
// return address, for the invited guests) or "labels" (addressee labels on the first
// label sheet, for the invited guests). With guests given (a list read from a file),
// every one of them instead of the event's list. Prints the check to out; returns 0 when
// nothing was found, 1 when a problem was, 2 for an unknown WHAT (with the words known).
int runCheckCommand(DataModule& dm, const QString& what,
                    const std::optional<std::vector<GuestRecord>>& guests, QTextStream& out);
