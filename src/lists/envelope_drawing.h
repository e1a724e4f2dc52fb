#pragma once

#include "lists/address_lines.h"
#include "platform/canvas.h"
#include "platform/diagnostics.h"

#include <QRect>
#include <QStringList>
#include <vector>

// The envelope print items, in the order the list print screen offers them.
enum class EnvelopeItem {
    Invitation = 0,
    Announcement = 1,
    Respond = 2,
    Reception = 3,
    ThankYou = 4,
    Informal = 5,
    AtHome = 6,
};

// Where the addresses go on an invitation's or announcement's envelope.
enum class EnvelopeLayout {
    FrontWithReturn = 0,
    FrontAddresseeOnly = 1,
    FlapReturnAddress = 2,
    InnerEnvelope = 3,
};

// Envelopes wider than a Letter page is wide go through the printer turned.
inline constexpr double kWideEnvelopeInches = 8.5;
bool isWideEnvelope(double widthInches);

// One envelope's size and what goes on it, the same for every guest of a run.
struct EnvelopeSpec {
    double widthInches = 0;
    double heightInches = 0;
    int flapStyle = 1; // 1, 2 or 3: the flap's shape, drawn on previews of the flap layout
    EnvelopeItem item = EnvelopeItem::Invitation;
    EnvelopeLayout layout = EnvelopeLayout::FrontWithReturn;
    AddressStyle style = AddressStyle::Block;
    FontSpec font;

    bool guides = false;    // previews: the flap's outline
    bool testPrint = false; // the envelope's outline

    bool wide() const { return isWideEnvelope(widthInches); }
    QSize sizeTwips() const;
};

// What one guest's envelope carries; each list is closed up.
struct EnvelopeContent {
    QStringList guestAddress;
    QStringList returnAddress;
    QStringList innerName;
};

// One address block of an envelope: what it holds and where it goes, in twips from the
// envelope's top-left corner.
struct EnvelopeBlock {
    enum Content { GuestAddress, ReturnAddress, InnerName };
    Content content = GuestAddress;
    QPoint anchor;
    bool centredOnAnchor = true;    // else the block's left edge is at the anchor
    bool centredVertically = false; // else the anchor is the block's top
    double widthLimit = 0.7;        // of the envelope's width
};
std::vector<EnvelopeBlock> envelopeBlocks(const EnvelopeSpec& envelope);

// Every guest's envelope of a Respond card is addressed to the hosts: one page.
bool envelopeIsSameForAll(EnvelopeItem item);
// A Respond envelope carries the hosts' address; the others the guest's.
bool envelopeNeedsGuests(EnvelopeItem item);

// The face an envelope's lines are set in: a turned envelope keeps the plain face of the
// lettering.
FontSpec envelopeFont(const EnvelopeSpec& envelope);

// A line of text placed on the envelope (twips from its top-left corner).
struct PlacedLine {
    QString text;
    QPoint at;
    double points = 0;
    EnvelopeBlock::Content block = EnvelopeBlock::GuestAddress;
    int width = 0;      // twips, at its size
    int height = 0;     // one line's height at its size
    int limitTwips = 0; // the block's widest line must stay narrower than this
};

// Lays the blocks out in the canvas's measurements. A font the canvas cannot measure or
// an envelope without size is reported and gives no lines.
std::vector<PlacedLine> layoutEnvelope(Canvas& measure, const EnvelopeSpec& envelope,
                                       const EnvelopeContent& content, Diagnostics& diagnostics);

// Draws one envelope with its top-left corner at origin, upright: the preview and the
// printing of envelopes up to 8.5 inches wide.
void drawEnvelope(Canvas& canvas, const EnvelopeSpec& envelope, const EnvelopeContent& content,
                  QPoint origin, Diagnostics& diagnostics);

// The page an envelope is printed on as it is fed: portrait Letter.
inline constexpr QSize kFedEnvelopePage{12240, 15840};

// Where the envelope lies on a portrait Letter page as fed (twips, before the printer's
// shift): upright against the left edge, centred, or against the right; a wide envelope
// turned a quarter with its top edge at the left, placed across the page the same way.
// feedPosition 0 against the edge, 1 centred, 2 the far edge.
QRect envelopeOnPage(const EnvelopeSpec& envelope, int feedPosition, QSize pageTwips);

// Draws one envelope on a portrait page as it is fed (turned when wide), at its place on
// the page moved by the printer's shift.
void drawEnvelopeOnPage(Canvas& canvas, const EnvelopeSpec& envelope,
                        const EnvelopeContent& content, int feedPosition, QSize pageTwips,
                        QPoint printerShift, Diagnostics& diagnostics);
