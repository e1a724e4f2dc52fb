#pragma once

#include "guests/guest_list.h"

#include <array>
#include <QString>
#include <vector>

// The six printouts of the list print screen, by the main screen button that opens it.
enum class ReportKind {
    MailingList = 0,
    PlaceCardList = 1,
    EnvelopesLabels = 2,
    Wordings = 3,
    Information = 4,
    Totals = 5,
};
inline constexpr int kReportKindCount = 6;

// The print items of the envelopes and labels printout.
struct EnvelopeLabelItem {
    const char* entry;         // "Invitation Envelope"
    const char* noLayoutEntry; // what the entry reads when its paper has no layout
    int ensembleItem;          // whose layout gives the envelope; -1 for labels
    const char* firstOption;   // the first selection option's caption
    bool isLabel() const { return ensembleItem < 0; }
};
inline constexpr int kEnvelopeLabelItemCount = 9;
inline constexpr int kAddresseeLabels = 7;
inline constexpr int kReturnAddressLabels = 8;
inline constexpr int kRespondEnvelope = 2;
const std::array<EnvelopeLabelItem, kEnvelopeLabelItemCount>& envelopeLabelItems();

// The second option's caption: "All Guests", or "Reception Only Guests" for the respond
// envelope when some guest is Reception Only.
QString secondOptionCaption(const GuestList& guests, int printItem);

// The guests (numbers from 1, in list order) a print item addresses with the first
// (option 0) or the second option.
std::vector<int> selectGuests(const GuestList& guests, int printItem, int option);

// The count label of a selection: "No Guests", "1 Guest" or " n Guests".
QString selectionCountText(int selected);
// The count label of a paged printout: " 1 Page", " n Pages", or that nothing is there.
QString pageCountText(int pages);
