/*
 * Builds and places a respond card's reply QR code, with all measures in twips. The ready-made
 * mailto: reply can be encoded into a module matrix copied out of libqrencode, and that matrix is
 * painted as one black shape over a white square that includes the quiet zone, at a corner chosen
 * to stay clear of the wording and of any ink.
 */
#include "replies/reply_qr.h"

#include <QPainterPath>
#include <QRegularExpression>
#include <qrencode.h>

std::optional<QrSymbol> encodeQr(const QByteArray& data) {
    // Version 0 lets libqrencode pick the smallest symbol version that holds the data at level M;
    // the call returns null when none does.
    QRcode* code = QRcode_encodeData(int(data.size()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return std::nullopt;
    QrSymbol symbol;
    symbol.width = code->width;
    // The matrix is width by width modules, stored row by row, so index y * width + x matches
    // QrSymbol::isDark.
    symbol.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < symbol.dark.size(); ++i)
        symbol.dark[i] = code->data[i] & 1; // the lowest bit is the module's colour
    QRcode_free(code);
    return symbol;
}

void drawQr(Canvas& canvas, const QrSymbol& symbol, QPoint at) {
    QPainterPath path;
    // Winding fill keeps the overlapping strips of neighbouring rows filled where an odd-even rule
    // would punch them out.
    path.setFillRule(Qt::WindingFill);
    const QPoint origin = at + QPoint(kQrQuietModules, kQrQuietModules) * kQrModuleTwips;
    for (int y = 0; y < symbol.width; ++y) {
        int x = 0;
        while (x < symbol.width) {
            if (!symbol.isDark(x, y)) {
                ++x;
                continue;
            }
            // Consecutive dark modules in a row become a single rectangle; for example, modules 3
            // to 7 give one strip 100 twips wide.
            const int start = x;
            while (x < symbol.width && symbol.isDark(x, y))
                ++x;
            // Runs overlap their neighbours below by a hair, so no white line can show
            // between rows once the device rounds them.
            path.addRect(origin.x() + start * kQrModuleTwips, origin.y() + y * kQrModuleTwips,
                         (x - start) * kQrModuleTwips, kQrModuleTwips + 1);
        }
    }
    // For a 21-module symbol the side is (21 + 8) * 20 = 580 twips; the white square under the
    // dark shape covers the quiet zone too.
    const int side = symbol.sideTwips();
    canvas.drawRect(QRect(at, QSize(side, side)), PenSpec{Qt::white}, QColor(Qt::white));
    canvas.drawPath(path, std::nullopt, QColor(Qt::black));
}

QString replyAddressProblem(const QString& email) {
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (email.trimmed().isEmpty())
        return QStringLiteral("there is no reply e-mail address: enter it with the event's "
                              "addresses");
    if (!shape.match(email.trimmed()).hasMatch())
        return QStringLiteral("the reply address \"%1\" is not an e-mail address").arg(email);
    return {};
}

namespace {
// Percent-encoding for a mailto: header value: what a query may hold stays, the rest
// (blanks, line ends, "&", "=", "#", "%", letters beyond ASCII) is encoded.
QString encodeValue(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!$'()*+,;:@/?"));
}
} // namespace

QString replyMailto(const ReplySettings& settings, const QString& code) {
    QString body = QStringLiteral("Yes or no: \r\nNumber: \r\n");
    if (settings.askMeal)
        body += QStringLiteral("Meal: \r\n");
    // The blank in "Reply " becomes %20 and the body's CRLF line ends become %0D%0A; the address
    // itself is only trimmed.
    return QStringLiteral("mailto:") + settings.email.trimmed() + QStringLiteral("?subject=") +
           encodeValue(QStringLiteral("Reply ") + code) + QStringLiteral("&body=") +
           encodeValue(body);
}

std::optional<QRect> freeCorner(QSize card, int side, const std::vector<QRect>& taken,
                                const std::function<bool(const QRect&)>& inkIn) {
    const int right = card.width() - kQrCardInset - side;
    const int bottom = card.height() - kQrCardInset - side;
    if (right < kQrCardInset || bottom < kQrCardInset)
        return std::nullopt;
    const struct {
        QPoint at;
        QPoint inward;
    } corners[] = {{{right, bottom}, {-1, -1}},
                   {{kQrCardInset, bottom}, {1, -1}},
                   {{right, kQrCardInset}, {-1, 1}},
                   {{kQrCardInset, kQrCardInset}, {1, 1}}};
    const auto clear = [&](const QRect& box) {
        // Taken boxes are tested against the square grown by the wording gap on every side; ink is
        // tested on the square itself, and only when a test was given.
        const QRect kept =
            box.adjusted(-kQrWordingGap, -kQrWordingGap, kQrWordingGap, kQrWordingGap);
        return std::none_of(taken.begin(), taken.end(),
                            [&](const QRect& t) { return t.intersects(kept); }) &&
               !(inkIn && inkIn(box));
    };
    // A border drawn round the card is stepped over: the code moves in from the corners, a
    // step at a time for all four, never past the card's middle.
    for (int step = 0;; step += kQrCornerStep) {
        bool inside = false;
        for (const auto& c : corners) {
            const QRect box(c.at + c.inward * step, QSize(side, side));
            // A moved box must stay on its corner's side of the card's middle, while step 0 tries
            // every corner. On a card 2000 wide with a side of 580, bottom right starts at x 1276
            // and may move 7 steps to 1024; step 8 would reach 988, past 1000.
            const bool inHalf = (c.inward.x() < 0 ? box.left() >= card.width() / 2
                                                  : box.right() <= card.width() / 2 || step == 0) &&
                                (c.inward.y() < 0 ? box.top() >= card.height() / 2
                                                  : box.bottom() <= card.height() / 2 || step == 0);
            if (!inHalf && step > 0)
                continue;
            inside = true;
            if (clear(box))
                return box;
        }
        // Once no corner may move further the search ends, so the loop always finishes.
        if (!inside)
            return std::nullopt;
    }
}
