#include "print/sheet_drawing.h"

#include "paper/card_placement.h"
#include "platform/twips.h"
#include "print/sheet_marks.h"
#include "print/transform_canvas.h"

namespace {
constexpr int kFrameInset = 180; // the dashed frame inside the wording frame
constexpr int kFoldDash = 60;    // a fold mark's dashes and the gaps between them
const QColor kLineBoxGrey(192, 192, 192);

QRect areaRect(const TextArea& area) {
    return TwipRect{{Twips::fromInches(area.area_left), Twips::fromInches(area.area_top)},
                    {Twips::fromInches(area.area_width), Twips::fromInches(area.area_height)}}
        .toQRect();
}

// The sheet in sheet coordinates, turned for the feed and moved onto the device.
TransformCanvas sheetCanvas(Canvas& device, const SheetSpec& sheetSpec) {
    const QRect onDevice = sheetOnDevice(sheetSpec);
    return TransformCanvas::turnedInto(device, int(sheetSpec.turn), onDevice);
}

// The wording frame and a frame an eighth of an inch inside it: dashed on a test print,
// red on the screen's previews.
void drawFrames(Canvas& canvas, const QRect& frame, bool testPrint) {
    canvas.drawRect(frame, PenSpec{});
    canvas.drawRect(frame.adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset),
                    testPrint ? PenSpec{Qt::black, 0, LineStyle::Dash} : PenSpec{Qt::red});
}

// The second face of a tent card: text area 2, as wide as the wording area.
QRect secondFace(const Layout& layout) {
    const QRect first = areaRect(layout.areas[0]);
    const QRect second = areaRect(layout.areas[1]);
    return QRect(first.left(), second.top(), first.width(), second.height());
}

void drawWording(Canvas& card, const QRect& area, const TypesetLayout& wording, bool frames) {
    TransformCanvas inArea(card, 0, area.topLeft());
    drawTypesetLayout(inArea, wording);
    drawRespondHint(inArea, wording);
    if (!frames)
        return;
    // Each line's box (its width as set, its height in its own size and weight): what the
    // lines take of the area.
    for (const TypesetLine& line : wording.lines) {
        inArea.setFont(line.font);
        inArea.drawRect(
            QRect(line.topLeft.toQPoint(), QSize(line.width.count(), inArea.textHeight())),
            PenSpec{kLineBoxGrey});
    }
}

QRect artworkRect(const Layout& layout) {
    return TwipRect{
        {Twips::fromInches(layout.artwork_left), Twips::fromInches(layout.artwork_top)},
        {Twips::fromInches(layout.artwork_width), Twips::fromInches(layout.artwork_height)}}
        .toQRect();
}

// A box of a tent card's first face turned half a turn about the middle of the fold: where
// it lands on the second face.
QRect turnedAboutFold(const QRect& box, QSize card) {
    return QRect(
        QPoint(card.width() - box.x() - box.width(), card.height() - box.y() - box.height()),
        box.size());
}

void drawArtwork(Canvas& card, const SheetSpec& sheetSpec, QSize cardSize, bool tent) {
    const Layout& layout = sheetSpec.layout;
    if (!layout.hasArtwork())
        return;
    const QRect art = artworkRect(layout);
    if (sheetSpec.drawArtwork) {
        sheetSpec.drawArtwork(card, art.topLeft());
        // Guests across the table see the second face: the same design, upright for them.
        if (tent) {
            TransformCanvas turned =
                TransformCanvas::turnedInto(card, 180, turnedAboutFold(art, cardSize));
            sheetSpec.drawArtwork(turned, QPoint(0, 0));
        }
    }
    if (sheetSpec.frames) {
        card.drawRect(art, PenSpec{});
        if (tent)
            card.drawRect(turnedAboutFold(art, cardSize), PenSpec{});
    }
}

void drawCard(Canvas& sheet, const SheetSpec& sheetSpec, const QRect& cardRect,
              const TypesetLayout* wording, std::size_t k) {
    TransformCanvas card(sheet, 0, cardRect.topLeft());
    const Layout& layout = sheetSpec.layout;
    const bool tent = isTwoFacePlaceCard(sheetSpec.item, layout);
    const QRect area = layout.areas.isEmpty() ? QRect() : areaRect(layout.areas[0]);
    if (sheetSpec.testPrint)
        card.drawRect(QRect(QPoint(0, 0), cardRect.size()), PenSpec{});
    if (sheetSpec.testPrint || sheetSpec.frames) {
        drawFrames(card, area, sheetSpec.testPrint);
        if (tent)
            drawFrames(card, secondFace(layout), sheetSpec.testPrint);
    }
    drawArtwork(card, sheetSpec, cardRect.size(), tent);
    if (!wording)
        return;
    card.setTextTransparent(true);
    drawWording(card, area, *wording, sheetSpec.frames);
    if (sheetSpec.drawOnCard)
        sheetSpec.drawOnCard(card, k);
    if (tent && sheetSpec.nameOnBothFaces) {
        // The same wording upside down in the second face, so that it reads upright from
        // the other side of the folded card.
        const QRect face = secondFace(layout);
        TransformCanvas turned = TransformCanvas::turnedInto(
            card, 180, QRect(face.topLeft(), QSize(area.width(), face.height())));
        drawWording(turned, QRect(QPoint(0, 0), area.size()), *wording, sheetSpec.frames);
    }
}

// Hairlines at the cuts, short dashes at the folds.
void drawMarks(Canvas& sheet, const SheetSpec& sheetSpec) {
    const SheetMarks marks = sheetMarks(sheetSpec.item, sheetSpec.layout);
    for (const QLine& trim : marks.trim)
        sheet.drawLine(trim.p1(), trim.p2(), PenSpec{});
    for (const QLine& fold : marks.fold) {
        const QPoint step =
            (fold.p2() - fold.p1()) / std::max(1, (fold.p2() - fold.p1()).manhattanLength());
        const int length = (fold.p2() - fold.p1()).manhattanLength();
        for (int at = 0; at < length; at += 2 * kFoldDash)
            sheet.drawLine(fold.p1() + step * at,
                           fold.p1() + step * std::min(length, at + kFoldDash), PenSpec{});
    }
}

void drawFooter(Canvas& device, Canvas& sheet, const SheetSpec& sheetSpec) {
    const QStringList lines{
        QStringLiteral("PAPER STOCK: ") + sheetSpec.layout.layout_name + QLatin1Char(' ') +
            sheetSpec.itemName + QStringLiteral(" > ") + sheetSpec.designDescription,
        QStringLiteral("(Paper Name, Wording Frames, and Page Border do not print when"),
        QStringLiteral("you press the regular Print button. A TestPrint is a guide!)")};
    // The footer starts at the sheet's own corner: the sheet's place on the device
    // already holds the Center Feed offset. A sheet fed upside down still carries its
    // footer as the printer hands it out; the quarter-turned sheets carry it along their
    // top edge as read.
    Canvas& canvas = sheetSpec.turn == SheetTurn::Turn180 ? device : sheet;
    const QPoint origin = sheetSpec.turn == SheetTurn::Turn180 ? sheetSpec.deviceOffset : QPoint();
    canvas.setFont(FontSpec{QStringLiteral("Arial"), 8.0, false, false, Qt::black});
    const int step = canvas.textHeight();
    for (int i = 0; i < lines.size(); ++i)
        canvas.drawText(origin + QPoint(0, i * step), lines[i], 0, TextAlign::Left);
}
} // namespace

std::vector<QRect> sheetCards(const Layout& layout) {
    const CardPlacement placement = placeCards(layout);
    return std::vector<QRect>(placement.cards.begin(), placement.cards.end());
}

QRect sheetOnDevice(const SheetSpec& sheetSpec) {
    const QSize sheet = TwipSize{Twips::fromInches(sheetSpec.layout.sheet_width),
                                 Twips::fromInches(sheetSpec.layout.sheet_height)}
                            .toQSize();
    const bool quarter =
        sheetSpec.turn == SheetTurn::Turn90 || sheetSpec.turn == SheetTurn::Turn270;
    return QRect(sheetSpec.deviceOffset, quarter ? sheet.transposed() : sheet);
}

void drawSheet(Canvas& device, const SheetSpec& sheetSpec,
               const std::vector<const TypesetLayout*>& cards) {
    TransformCanvas sheet = sheetCanvas(device, sheetSpec);
    const std::vector<QRect> rects = sheetCards(sheetSpec.layout);
    for (std::size_t k = 0; k < rects.size() && k < cards.size(); ++k)
        drawCard(sheet, sheetSpec, rects[k], cards[k], k);
    if (sheetSpec.marks)
        drawMarks(sheet, sheetSpec);
    if (sheetSpec.testPrint)
        drawFooter(device, sheet, sheetSpec);
}

void checkSheetFitsPaper(const SheetSpec& sheetSpec, const QRect& paperOnDevice,
                         Diagnostics& diagnostics) {
    // What prints are the cards: a sheet larger than the page is fine while they fit.
    const QTransform toDevice = quarterTurnInto(int(sheetSpec.turn), sheetOnDevice(sheetSpec));
    int outside = 0;
    for (const QRect& card : sheetCards(sheetSpec.layout)) {
        const QPoint a = toDevice.map(card.topLeft());
        const QPoint b = toDevice.map(card.topLeft() + QPoint(card.width(), card.height()));
        const QPoint paperEnd =
            paperOnDevice.topLeft() + QPoint(paperOnDevice.width(), paperOnDevice.height());
        if (std::min(a.x(), b.x()) < paperOnDevice.left() ||
            std::min(a.y(), b.y()) < paperOnDevice.top() || std::max(a.x(), b.x()) > paperEnd.x() ||
            std::max(a.y(), b.y()) > paperEnd.y())
            ++outside;
    }
    if (outside == 0)
        return;
    diagnostics.add(Diagnostic{
        QStringLiteral("%1 of the %2 cards on this sheet would fall partly outside the "
                       "printer's Letter page as the sheet is fed, and would be cut off.\r\n"
                       "Check the paper stock's layout and the Feed Options.")
            .arg(outside)
            .arg(sheetCards(sheetSpec.layout).size()),
        QStringLiteral("SHEET LARGER THAN THE PRINTER PAGE"),
        {},
        0,
        sheetSpec.layout.layout_name,
        DiagnosticLevel::Error});
}
