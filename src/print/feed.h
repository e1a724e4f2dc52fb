#pragma once

#include "paper/paper_design.h"
#include "platform/printer.h"

// How a sheet goes through a portrait Letter printer. Every layout is drawn in sheet
// coordinates as the sheet is read; the feed decides how those reach the device.

// Measured paper sizes are stored in single precision: sizes closer than this (inches)
// are the same size, as the custom paper editor treats them.
inline constexpr double kSizeToleranceInches = 0.0009;
bool sameInches(double a, double b);

// The turn applied to the drawing of a sheet on its way to the device (counter-clockwise
// as seen on the page).
enum class SheetTurn { Upright = 0, Turn90 = 90, Turn180 = 180, Turn270 = 270 };

// The feed values of a layout, recomputed before every sheet.
struct FeedEvaluation {
    bool letterPortrait = false;  // exactly 8.5 by 11
    bool letterLandscape = false; // exactly 11 by 8.5
    bool nonLetterSheet = false;
    bool wideSheet = false;   // wider than 8.5 inches: fed turned by a quarter
    bool squareSheet = false; // as wide as high
    bool feedOptionsShown = false;
    int orientationMode = 1; // 1 portrait, 0 landscape
    PageOrientation orientation = PageOrientation::Portrait;
    // Inches that centre the sheet across the printer's page with Center Feed: measured
    // across the feed, which is the sheet's height for a sheet fed turned.
    double centerFeedOffset = 0;
};

inline constexpr int kNormalFeed = 0;
inline constexpr int kCenterFeed = 1;

FeedEvaluation evaluateFeed(const Layout& layout, int feedPosition, int printerPageWidthTwips);

// The vendor marks paper that goes in the other way round "(feed reversed)".
bool isFeedReversed(const QString& layoutName);

// A tent-fold place card: the same wording on both faces, the second upside down.
bool isTwoFacePlaceCard(int item, const Layout& layout);

// The turn for a sheet: a wide sheet goes in by a quarter turn (three quarters when
// reversed); a reversed sheet otherwise upside down. A tent card sheet is never turned
// upside down: its two faces already read both ways.
SheetTurn chooseSheetTurn(const FeedEvaluation& feed, bool feedReversed, int item,
                          const Layout& layout);

// The Feed Options panel's offset (inches) for a non-Letter sheet: Center Feed centres the
// sheet across the printer's page, by its extent across the feed (the height of a sheet
// fed turned by a quarter).
double feedOffsetFor(int feedPosition, bool nonLetterSheet, int printerPageWidthTwips,
                     const Layout& layout);
