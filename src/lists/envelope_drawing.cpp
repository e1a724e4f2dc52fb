/*
 * Works out where each address line sits on an envelope and draws it, either upright or placed on
 * a fed Letter page. envelopeBlocks picks the blocks for the print item and layout. layoutEnvelope
 * then sizes the font and places every line of each block in twips from the envelope's top-left
 * corner. drawEnvelope draws those lines, plus the optional outline and flap guides.
 * drawEnvelopeOnPage finds the envelope's spot through envelopeOnPage and, when the envelope is
 * wide, draws through a turned canvas, so one layout serves both orientations.
 */
#include "lists/envelope_drawing.h"

#include "lists/text_fit.h"
#include "platform/twips.h"
#include "print/transform_canvas.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReferenceTwips = 4608;     // 3.2 inches: base size of an upright envelope
constexpr int kWideReferenceTwips = 5328; // 3.7 inches: a wide envelope's larger text
// This is the step of the indented style: each line sits 115.2 twips (0.08 inch) further right
// than the one above, rounded per line.
constexpr double kIndentTwips = 115.2;
constexpr int kCornerTwips = 432; // the return address's corner inset
constexpr int kFlapAddressTop = 144;
// Sets how far down the flap's point reaches; when drawn, it is capped at the envelope's height.
constexpr int kFlapDepth = 3024;
const QColor kGuideGrey(192, 192, 192);

int twipsOf(double inches) {
    // Rounds to the nearest twip: at 1440 per inch, 4.125 inches gives 5940.
    return int(std::lround(inches * kTwipsPerInch));
}

const QStringList& linesOf(const EnvelopeContent& content, EnvelopeBlock::Content which) {
    switch (which) {
    case EnvelopeBlock::ReturnAddress:
        return content.returnAddress;
    case EnvelopeBlock::InnerName:
        return content.innerName;
    case EnvelopeBlock::GuestAddress:
        break;
    }
    return content.guestAddress;
}

void drawFlap(Canvas& canvas, const EnvelopeSpec& envelope, QPoint origin) {
    const QSize size = envelope.sizeTwips();
    const int w = size.width();
    // The flap's tip never goes below the envelope's bottom edge: on a 2-inch (2880-twip) envelope
    // the depth is 2880, not 3024.
    const int depth = std::min(kFlapDepth, size.height());
    const PenSpec pen{kGuideGrey};
    auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.drawLine(origin + QPoint(x1, y1), origin + QPoint(x2, y2), pen);
    };
    // Style 2 bends each side at a point one inch down and 144 twips in before meeting at the
    // centre tip. Style 3 is a flat-bottomed flap inset 288 twips. Any other value, 1 included,
    // draws a plain V.
    switch (envelope.flapStyle) {
    case 2:
        line(0, 0, 144, 1440);
        line(144, 1440, w / 2, depth);
        line(w, 0, w - 144, 1440);
        line(w - 144, 1440, w / 2, depth);
        break;
    case 3:
        line(0, 0, 288, depth);
        line(w, 0, w - 288, depth);
        line(288, depth, w - 288, depth);
        break;
    default:
        line(0, 0, w / 2, depth);
        line(w, 0, w / 2, depth);
        break;
    }
}
} // namespace

bool isWideEnvelope(double widthInches) {
    // The small margin keeps an envelope of exactly 8.5 inches, or one stored as 8.5004, upright;
    // 8.6 inches counts as wide.
    return widthInches > kWideEnvelopeInches + 0.0009;
}

QSize EnvelopeSpec::sizeTwips() const {
    return QSize(twipsOf(widthInches), twipsOf(heightInches));
}

FontSpec envelopeFont(const EnvelopeSpec& envelope) {
    FontSpec font = envelope.font;
    // Only bold and italic are cleared, and only for wide envelopes; every other font setting
    // passes through unchanged.
    if (envelope.wide()) {
        font.bold = false;
        font.italic = false;
    }
    return font;
}

bool envelopeIsSameForAll(EnvelopeItem item) {
    return item == EnvelopeItem::Respond;
}
bool envelopeNeedsGuests(EnvelopeItem item) {
    return !envelopeIsSameForAll(item);
}

std::vector<EnvelopeBlock> envelopeBlocks(const EnvelopeSpec& envelope) {
    const QSize size = envelope.sizeTwips();
    const int midX = size.width() / 2;
    const int midY = size.height() / 2;
    const EnvelopeBlock corner{EnvelopeBlock::ReturnAddress, QPoint(kCornerTwips, kCornerTwips),
                               false, false, 0.5};
    const bool choosesLayout =
        envelope.item == EnvelopeItem::Invitation || envelope.item == EnvelopeItem::Announcement;
    // A Respond envelope gets a single return address block, centred across the width and
    // vertically on the envelope, limited to half its width.
    if (envelope.item == EnvelopeItem::Respond)
        return {{EnvelopeBlock::ReturnAddress, QPoint(midX, 0), true, true, 0.5}};
    // Only invitations and announcements honour the layout setting. Every other item falls through
    // to the guest address plus the corner return address.
    if (choosesLayout) {
        switch (envelope.layout) {
        case EnvelopeLayout::FrontAddresseeOnly:
            return {{EnvelopeBlock::GuestAddress, QPoint(midX, 0), true, true, 0.7}};
        case EnvelopeLayout::FlapReturnAddress:
            return {
                {EnvelopeBlock::ReturnAddress, QPoint(midX, kFlapAddressTop), true, false, 0.5}};
        case EnvelopeLayout::InnerEnvelope:
            return {{EnvelopeBlock::InnerName, QPoint(midX, midY), true, false, 0.7}};
        case EnvelopeLayout::FrontWithReturn:
            break;
        }
    }
    // The default layout puts the guest address centred on the envelope's middle, within 70% of
    // its width. The return address has its top-left corner at the 432-twip inset and is limited
    // to half the width.
    return {{EnvelopeBlock::GuestAddress, QPoint(midX, midY), true, false, 0.7}, corner};
}

std::vector<PlacedLine> layoutEnvelope(Canvas& measure, const EnvelopeSpec& envelope,
                                       const EnvelopeContent& content, Diagnostics& diagnostics) {
    const QSize size = envelope.sizeTwips();
    // A zero size, as from an unmeasured custom paper, gives no layout: it is reported and nothing
    // is placed.
    if (size.width() <= 0 || size.height() <= 0) {
        diagnostics.add(Diagnostic{
            QStringLiteral("The envelope has no size: measure it in the custom paper editor."),
            QStringLiteral("ENVELOPES"),
            {},
            0,
            {},
            DiagnosticLevel::Error});
        return {};
    }
    const FontSpec font = envelopeFont(envelope);
    // The reference length is 5328 twips for a wide envelope and 4608 otherwise. The result is
    // tested as optional, and an empty result means the font could not be measured.
    const auto base =
        baseFontSize(measure, font, envelope.wide() ? kWideReferenceTwips : kReferenceTwips);
    if (!base) {
        diagnostics.add(Diagnostic{
            QStringLiteral("The font \"%1\" cannot be measured; the envelopes cannot be printed.")
                .arg(font.name),
            QStringLiteral("ENVELOPES"),
            {},
            0,
            font.name,
            DiagnosticLevel::Error});
        return {};
    }
    // An inner envelope on an invitation or announcement is always centred, whatever style was
    // chosen; every other case uses the envelope's own style.
    const AddressStyle style = envelope.item != EnvelopeItem::Respond &&
                                       (envelope.item == EnvelopeItem::Invitation ||
                                        envelope.item == EnvelopeItem::Announcement) &&
                                       envelope.layout == EnvelopeLayout::InnerEnvelope
                                   ? AddressStyle::Centered
                                   : envelope.style;
    // A turned envelope's indented block starts its first line at the margin.
    const int firstIndent = envelope.wide() ? 0 : 1;
    std::vector<PlacedLine> placed;
    for (const EnvelopeBlock& block : envelopeBlocks(envelope)) {
        const QStringList& lines = linesOf(content, block.content);
        // An empty block, such as a guest with no address lines, is skipped before max_element,
        // which needs at least one width.
        if (lines.isEmpty())
            continue;
        // For example, a 9.5-inch envelope is 13680 twips wide, so a 0.7 block may span 9576 twips
        // and a 0.5 return address 6840.
        const int limit = int(size.width() * block.widthLimit);
        const double points = shrinkToWidth(measure, font, *base, lines, limit);
        std::vector<int> widths;
        for (const QString& line : lines)
            widths.push_back(measure.textWidth(line));
        const int longest = *std::max_element(widths.begin(), widths.end());
        const int lineHeight = measure.textHeight();
        const int blockHeight = lineHeight * int(lines.size());
        // Vertical centring uses the whole envelope height and ignores the anchor: four 300-twip
        // lines on a 5940-twip envelope start at (5940 - 1200) / 2 = 2370.
        const int top =
            block.centredVertically ? (size.height() - blockHeight) / 2 : block.anchor.y();
        // A centred block puts the middle of its longest line on the anchor. centre is the axis on
        // which the Centered style lines up each line.
        const int left = block.centredOnAnchor ? block.anchor.x() - longest / 2 : block.anchor.x();
        const int centre = left + longest / 2;
        for (int i = 0; i < lines.size(); ++i) {
            int x = left;
            // With the Indented style, an upright envelope steps the first line in by 115 twips
            // and the second by 230. On a turned envelope firstIndent is 0, so the lines sit at
            // left, +115 and +230 (115.2 × 2 = 230.4, rounded).
            if (style == AddressStyle::Centered)
                x = centre - widths[i] / 2;
            else if (style == AddressStyle::Indented)
                x = left + int(std::lround(kIndentTwips * (i + firstIndent)));
            // Each line carries its block's point size and width limit, so the drawing can set the
            // font line by line.
            placed.push_back(PlacedLine{lines[i], QPoint(x, top + lineHeight * i), points,
                                        block.content, widths[i], lineHeight, limit});
        }
    }
    return placed;
}

void drawEnvelope(Canvas& canvas, const EnvelopeSpec& envelope, const EnvelopeContent& content,
                  QPoint origin, Diagnostics& diagnostics) {
    // Layout measures on the very canvas that draws. When layout fails there are no lines, but the
    // outline and flap guides still draw.
    const std::vector<PlacedLine> lines = layoutEnvelope(canvas, envelope, content, diagnostics);
    if (envelope.testPrint)
        canvas.drawRect(QRect(origin, envelope.sizeTwips()), PenSpec{Qt::black});
    // The flap outline is drawn only in the flap return-address layout, and only for invitations
    // and announcements.
    if (envelope.guides && envelope.layout == EnvelopeLayout::FlapReturnAddress &&
        (envelope.item == EnvelopeItem::Invitation || envelope.item == EnvelopeItem::Announcement))
        drawFlap(canvas, envelope, origin);
    canvas.setTextTransparent(true);
    FontSpec font = envelopeFont(envelope);
    for (const PlacedLine& line : lines) {
        // Lines of different blocks may be shrunk to different sizes, so the font is set again
        // before each line.
        font.points = line.points;
        canvas.setFont(font);
        canvas.drawText(origin + line.at, line.text);
    }
}

QRect envelopeOnPage(const EnvelopeSpec& envelope, int feedPosition, QSize pageTwips) {
    const QSize size = envelope.sizeTwips();
    // Fed turned, the envelope's height runs across the page.
    const QSize onPage = envelope.wide() ? size.transposed() : size;
    // With a 12240-twip page and a 6.5-inch (9360-twip) envelope, spare is 2880. Position 1 puts
    // the envelope at 1440, position 2 at 2880, and any other value leaves it at 0.
    const int spare = pageTwips.width() - onPage.width();
    int x = 0;
    if (feedPosition == 1)
        x = spare / 2;
    else if (feedPosition == 2)
        x = spare;
    return QRect(QPoint(x, 0), onPage);
}

void drawEnvelopeOnPage(Canvas& canvas, const EnvelopeSpec& envelope,
                        const EnvelopeContent& content, int feedPosition, QSize pageTwips,
                        QPoint printerShift, Diagnostics& diagnostics) {
    // The printer's shift moves the whole envelope, so it is applied after the envelope has been
    // placed on the page.
    const QRect place = envelopeOnPage(envelope, feedPosition, pageTwips).translated(printerShift);
    if (!envelope.wide()) {
        drawEnvelope(canvas, envelope, content, place.topLeft(), diagnostics);
        return;
    }
    // A quarter turn counter-clockwise: the top edge at the left, the text running up.
    TransformCanvas turned = TransformCanvas::turnedInto(canvas, 90, place);
    // The envelope is drawn at the turned canvas's own origin, and the transform carries it into
    // the placed rectangle.
    drawEnvelope(turned, envelope, content, QPoint(0, 0), diagnostics);
}
