#pragma once

#include "guests/guest_record.h"

#include <array>
#include <vector>

// Room for 1000 guests; the manager stops adding at 999.
inline constexpr int kGuestListCapacity = 1000;
inline constexpr int kGuestAddLimit = 999;

// The counts that print quantities, reports and the manager show, always over the
// whole list.
struct GuestCounts {
    std::array<int, 4> byStatus{}; // indexed by GuestStatus
    int friendsOfBride = 0;
    int friendsOfGroom = 0;
    int weddingParty = 0;
    int responsesReceived = 0;
    int giftsReceived = 0;
    int thankYousSent = 0;
    int attendingEvent = 0;     // sum over every guest, whatever the status
    int attendingReception = 0; // likewise
};

// The event's guest (or mailing) list, shared by every screen. Guests are numbered
// from 1, as the screens and reports show them.
struct GuestList {
    std::vector<GuestRecord> records; // guest n is records[n - 1]
    int current_guest = 1;            // the record the manager shows
    int indv_names_total = 0;         // individual names over the list, as last read or written
    // The guest list file as it was when a read last had to report trouble; the same
    // unchanged file is not reported again.
    QString reportedTrouble;

    int guest_count() const { return int(records.size()); }
    GuestRecord& guest(int n) { return records.at(std::size_t(n - 1)); }
    const GuestRecord& guest(int n) const { return records.at(std::size_t(n - 1)); }

    GuestCounts counts() const;
    int countWithStatus(int status) const;
    // Removes guest n; the guests after it move down one place.
    void removeGuest(int n);
};

// The first guest, from 1, whose full name contains the text exactly (case matters);
// 0 when none does.
int GuestList_Find(const GuestList& list, const QString& text);
