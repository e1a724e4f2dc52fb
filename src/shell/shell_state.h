#pragma once

#include "event/event_type.h"
#include "paper/item_assignments.h"

#include <array>
#include <optional>
#include <QString>

// What the main screen's data and ensemble buttons show; computed by core from the
// event type and the paper assignment, applied by the screen.
struct MainButtonState {
    bool visible = true;
    bool enabled = true;
    QString caption;
};

struct MainButtons {
    std::array<MainButtonState, 5> main;  // btn_main(0..4)
    std::array<MainButtonState, 11> doit; // btn_doit(0..10)
    bool eventSelectorVisible = true;     // btn_event and its line
    QString eventFrameCaption;            // "Wedding . . ."
};

struct ShellState {
    int CurrentItem = 0;
    int CurrentLayout = 0;
    int CurrentArea = 1;
    int ReportKind = 0;
    bool PaperStockFailed = false;
    bool TourRunning = false;
    int TourStep = 0;
    QString HelpFileName;
    QString PaperStockName; // the current paper stock, shown in the main title
    QString ItemName;       // the wording screen's item, singular ("Invitation")
    bool IsNTFamily = true;
    QString EventSuffix;
    QString TypeCode;
    // A run without a window answers "fill the empty labels with the return address" from
    // its arguments instead of asking.
    std::optional<bool> FillBlankLabelsAnswer;
    bool PlaceCardListEnabled = false; // the guest list holds individual names
    // Taken from the paper and the ensemble configuration whenever the buttons update.
    std::array<ItemAssignment, 10> itemAssignments{};
    MainButtons buttons;
};
