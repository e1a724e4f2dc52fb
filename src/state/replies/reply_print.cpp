/*
 * Puts a reply QR code on each respond card, in a corner clear of the wording and the artwork.
 * ReplyQr_Prepare checks the reply address, gives the codes, draws the art once at a coarse
 * resolution and installs a card mark. For each guest, the mark encodes the code once (cached),
 * works out the wording's line boxes and asks freeCorner for a corner where neither lines nor ink
 * lie. ReplyQr_Wanted reads the event's QR switch from the reply book, and ReplyQr_Choose sets it.
 */
#include "state/replies/reply_print.h"

#include "platform/qt_canvas.h"
#include "platform/text_files.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "replies/reply_file.h"
#include "replies/reply_qr.h"
#include "state/data_module.h"
#include "state/replies/reply_store.h"
#include "typeset/typeset_layout.h"

#include <map>
#include <memory>
#include <QImage>
#include <QPainter>

namespace {
// The art is looked at this coarsely: a module is far larger than a dot of it.
constexpr double kInkDpi = 72.0;

// The card size in twips; card_width and card_height are in inches.
QSize cardSize(const Layout& layout) {
    return TwipSize{Twips::fromInches(layout.card_width), Twips::fromInches(layout.card_height)}
        .toQSize();
}

// The top-left of the first area in twips, or the origin when the layout has no area; the
// wording's lines are placed from this corner.
QPoint areaCorner(const Layout& layout) {
    if (layout.areas.isEmpty())
        return {};
    return TwipPoint{Twips::fromInches(layout.areas[0].area_left),
                     Twips::fromInches(layout.areas[0].area_top)}
        .toQPoint();
}

// The art drawn on a blank card as it prints; nothing when there is no art.
std::shared_ptr<QImage> artImage(const Layout& layout,
                                 const std::function<void(Canvas&, QPoint)>& drawArtwork) {
    if (!layout.hasArtwork() || !drawArtwork)
        return nullptr;
    const QSize card = cardSize(layout);
    // Twips become pixels at kInkDpi/1440 each, plus one pixel to cover the truncation: a 5-inch
    // card is 7200 twips, which is 360 pixels, so the image is 361 wide.
    auto image =
        std::make_shared<QImage>(int(card.width() * kInkDpi / 1440) + 1,
                                 int(card.height() * kInkDpi / 1440) + 1, QImage::Format_ARGB32);
    // White is the background that inkIn treats as clear.
    image->fill(Qt::white);
    QPainter painter(image.get());
    QtCanvas canvas(&painter, kInkDpi, kInkDpi);
    const TwipPoint art{Twips::fromInches(layout.artwork_left),
                        Twips::fromInches(layout.artwork_top)};
    drawArtwork(canvas, art.toQPoint());
    return image;
}

bool inkIn(const QImage& image, const QRect& twips) {
    const double k = kInkDpi / 1440;
    // The box is scaled to pixels the same way as the image and clipped to it. A box wholly off
    // the image gives an empty rectangle, the loops do not run, and no ink is found.
    const QRect px = QRect(int(twips.left() * k), int(twips.top() * k), int(twips.width() * k) + 1,
                           int(twips.height() * k) + 1)
                         .intersected(image.rect());
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (qGray(image.pixel(x, y)) < 240)
                return true;
    return false;
}

// The boxes the wording's lines take on the card.
std::vector<QRect> lineBoxes(const TypesetLayout& wording, QPoint area) {
    std::vector<QRect> out;
    for (const TypesetLine& line : wording.lines) {
        // Each line's box is 1.25 times its point size, at 20 twips a point: a 12-point line is
        // 240 × 1.25 = 300 twips tall.
        const int height = int(line.font.points * 20 * 1.25);
        // The area corner is added so each box is in card coordinates, the same ones freeCorner
        // and the art image use.
        out.push_back(QRect(area + line.topLeft.toQPoint(), QSize(line.width.count(), height)));
    }
    return out;
}

void tell(DataModule& dm, const QString& why) {
    dm.ui.message(
        QStringLiteral("The respond cards print without their reply QR code: %1.").arg(why),
        QStringLiteral("REPLY QR CODE"), MsgIcon::Exclamation, MsgButtons::Ok);
}
} // namespace

bool ReplyQr_Wanted(const DataModule& dm, int item) {
    if (item != kRespondCardItem)
        return false;
    // The file is read and parsed directly rather than through ReplyBook_Read, so this check shows
    // nothing to the user.
    const auto text = readTextFile(replyBookPath(dm), kMaxReplyFileBytes);
    return text && parseReplyFile(*text).book.settings.qrOnRespondCards;
}

bool ReplyQr_Prepare(DataModule& dm, const Layout& layout,
                     const std::function<void(Canvas&, QPoint)>& drawArtwork,
                     PersonalWording& wording, bool tellUser) {
    const ReplySettings settings = ReplyBook_Read(dm).settings;
    // Without a usable reply address the cards print plain. The address is checked before any
    // codes are given, so no codes are saved for a run that will not carry them.
    if (const QString why = replyAddressProblem(settings.email); !why.isEmpty()) {
        if (tellUser)
            tell(dm, why);
        return false;
    }
    QStringList codes;
    if (!ReplyCodes_Give(dm, &codes)) {
        if (tellUser)
            tell(dm, QStringLiteral("the guests' reply codes could not be saved"));
        return false;
    }
    wording.sources.replyCodes = codes;
    // The art is drawn once here and shared by every card's mark.
    const std::shared_ptr<QImage> art = artImage(layout, drawArtwork);
    const QSize card = cardSize(layout);
    const QPoint area = areaCorner(layout);
    // A per-guest cache held by a shared_ptr, so every copy of the mark shares it. A guest whose
    // code fails to encode is kept as an empty optional and is not encoded again.
    auto symbols = std::make_shared<std::map<int, std::optional<QrSymbol>>>();
    wording.cardMark = [=](Canvas& canvas, const TypesetLayout& set, int guest) {
        // Guests count from 1. A guest past the end of the codes, or without a code, gets no mark.
        const QString code = codes.value(guest - 1);
        if (code.isEmpty())
            return false;
        auto it = symbols->find(guest);
        if (it == symbols->end())
            it = symbols->emplace(guest, encodeQr(replyMailto(settings, code).toUtf8())).first;
        if (!it->second)
            return false;
        // With no art nothing counts as ink, so only the wording's lines rule out a corner.
        const auto ink = [&art](const QRect& box) { return art && inkIn(*art, box); };
        const auto corner = freeCorner(card, it->second->sideTwips(), lineBoxes(set, area), ink);
        // With no clear corner the mark returns false and the card prints without the code.
        if (!corner)
            return false;
        drawQr(canvas, *it->second, corner->topLeft());
        return true;
    };
    // The warning covers both ways the mark returns false without drawing: no clear corner, and no
    // code.
    wording.markProblem = Diagnostic{
        QStringLiteral("The reply QR code finds no corner of the card clear of the wording "
                       "and the art (or the guest has no name, and so no reply code): those "
                       "cards printed without it.\r\nA shorter wording, or a smaller lettering "
                       "size, leaves room for it."),
        QStringLiteral("REPLY QR CODE"),
        {},
        0,
        {},
        DiagnosticLevel::Warning};
    return true;
}

void ReplyQr_Choose(DataModule& dm, bool qrOnRespondCards, bool askMeal) {
    ReplySettings settings = ReplyBook_Read(dm).settings;
    // True only when the switch goes from off to on, so the address reminder appears once, when
    // the switch is first set.
    const bool turnedOn = qrOnRespondCards && !settings.qrOnRespondCards;
    settings.qrOnRespondCards = qrOnRespondCards;
    settings.askMeal = askMeal;
    // A failed save, or a switch that was not just turned on, ends here without the reminder.
    if (!ReplySettings_Put(dm, settings) || !turnedOn)
        return;
    if (const QString why = replyAddressProblem(settings.email); !why.isEmpty())
        dm.ui.message(QStringLiteral("Before printing: %1.").arg(why),
                      QStringLiteral("REPLY QR CODE"), MsgIcon::Information, MsgButtons::Ok);
}
