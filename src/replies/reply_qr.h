#pragma once

#include "platform/canvas.h"
#include "replies/reply_book.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QRect>
#include <QString>
#include <vector>

// The reply QR code of a respond card: a ready-made reply e-mail to the hosts, printed
// where it scans from paper. Error correction level M (15% of the symbol may be lost to a
// smudge or a fold), modules of 20 twips (1/72 inch, 0.35 mm: about four dots of a
// 300 dpi printer, well above what a phone camera resolves at reading distance) and the
// standard quiet zone of four modules all round.

inline constexpr int kQrModuleTwips = 20;
inline constexpr int kQrQuietModules = 4;
// How far the code's quiet zone stays from the card's edges.
inline constexpr int kQrCardInset = 144;
// The room kept between the code and any line of the wording.
inline constexpr int kQrWordingGap = 72;
// How far the code moves in from a corner at a time, looking for room inside a border.
inline constexpr int kQrCornerStep = 36;

struct QrSymbol {
    int width = 0;                   // modules across (and down)
    std::vector<unsigned char> dark; // row by row, 1 for a dark module

    bool isDark(int x, int y) const { return dark[std::size_t(y * width + x)] != 0; }
    // The side of the code with its quiet zone, in twips.
    int sideTwips() const { return (width + 2 * kQrQuietModules) * kQrModuleTwips; }
};

// The symbol for the bytes; nothing when they do not fit a QR code.
std::optional<QrSymbol> encodeQr(const QByteArray& data);

// Draws the code with its quiet zone's top-left corner at the point: the dark modules as
// one filled shape, so that no seam shows between neighbours.
void drawQr(Canvas& canvas, const QrSymbol& symbol, QPoint at);

// Why the address cannot receive replies ("there is no reply address" ...); empty when it
// looks like an e-mail address.
QString replyAddressProblem(const QString& email);

// The mailto: link of a guest's reply: the hosts' address, the subject "Reply " + code and
// a short body the guest completes (yes or no, the number attending, the meal choice when
// the card asks for one).
QString replyMailto(const ReplySettings& settings, const QString& code);

// A corner of the card (bottom right first, then bottom left, top right, top left) where a
// square of the side lies inside the card's inset, clear of every taken box and of ink,
// moved in from the corner as far as needed but not past the card's middle; nothing when
// no corner is free.
std::optional<QRect> freeCorner(QSize card, int side, const std::vector<QRect>& taken,
                                const std::function<bool(const QRect&)>& inkIn);
