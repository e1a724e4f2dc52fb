/*
 * Draws three printouts on a canvas in sheet twips: a half-size paper sample, a paged thumbnail
 * catalogue and a test print of a layout's dimensions. Text is laid out with Lines, which keeps a
 * running height and steps it by the canvas's current text height. Each text block therefore sets
 * its own start with setY, and the font chosen before a line decides the step. Pictures come from
 * PicturePainter callbacks given target rectangles, and inches become twips at 1440 per inch.
 * drawDimensionsTest takes its card rectangles from placeCards and returns them.
 */
#include "print/paper_printouts.h"

#include "paper/card_placement.h"

#include <cmath>
#include <QStringList>

namespace {
const QColor kLightGrey(192, 192, 192);
constexpr int kTwipsPerInch = 1440;

FontSpec arial(double points, bool bold = false) {
    FontSpec f;
    f.name = QStringLiteral("Arial");
    f.points = points;
    f.bold = bold;
    return f;
}

PenSpec pen(int width, QColor color = Qt::black, LineStyle style = LineStyle::Solid) {
    PenSpec p;
    p.color = color;
    p.widthTwips = width;
    p.style = style;
    return p;
}

// Rounds to the nearest twip; for example, the thumbnail column width of 1.875 inches is 2700
// twips.
int twips(double inches) {
    return int(std::lround(inches * kTwipsPerInch));
}

// Lines printed one below the other from a starting height.
class Lines {
public:
    Lines(Canvas& c, int y) : c_(c), y_(y) {}
    // Centres across the whole page width measured from x = 0, then moves down one line.
    void centred(const QString& text, int pageWidth) {
        c_.drawText(QPoint((pageWidth - c_.textWidth(text)) / 2, y_), text);
        next();
    }
    // Empty text is not drawn but still moves down a line, so an empty string gives a blank line.
    void at(int x, const QString& text) {
        if (!text.isEmpty())
            c_.drawText(QPoint(x, y_), text);
        next();
    }
    // Does not move down, so several labels can share one line before next() is called.
    void centredOn(int x, const QString& text) {
        c_.drawText(QPoint(x - c_.textWidth(text) / 2, y_), text);
    }
    void next() { y_ += c_.textHeight(); }
    int y() const { return y_; }
    void setY(int y) { y_ = y; }

private:
    Canvas& c_;
    int y_;
};

// Drawn in this order: a grey shadow 144 twips (0.1 inch) down and right, then a white fill that
// covers the part of the shadow under the card, then the card's black border.
void cardFigure(Canvas& c, const QRect& card) {
    c.drawRect(card.translated(144, 144), pen(0, kLightGrey), kLightGrey);
    c.drawRect(card, pen(0, Qt::white), QColor(Qt::white));
    c.drawRect(card, pen(6));
}

// The artwork box at half size in the card figure. A box measured on a larger card (a
// folded sheet, say) is shrunk with its position until it lies inside the figure, so
// that it never spills over the explanations or the other card.
void paintHalfSize(Canvas& c, const PicturePainter& paint, const QRect& card, const QRectF& box,
                   const QSizeF& natural) {
    if (!paint || box.width() <= 0 || box.height() <= 0)
        return;
    // 720 twips per inch is half size. Example: on a card 3960 twips wide, a box whose right edge
    // is at 6 inches would reach 4320, so the scale drops to 3960 / 6 = 660 and the box's right
    // edge lands on the card's edge.
    double scale = 720;
    if (box.right() > 0 && 720 * box.right() > card.width())
        scale = std::min(scale, card.width() / box.right());
    if (box.bottom() > 0 && 720 * box.bottom() > card.height())
        scale = std::min(scale, card.height() / box.bottom());
    QRect target(card.left() + int(std::lround(scale * box.left())),
                 card.top() + int(std::lround(scale * box.top())),
                 int(std::lround(scale * box.width())), int(std::lround(scale * box.height())));
    // With a known natural size, the picture is scaled to the largest size of its own shape that
    // fits the target, and centred in it.
    if (natural.width() > 0 && natural.height() > 0) {
        const QSize kept = natural.scaled(QSizeF(target.size()), Qt::KeepAspectRatio).toSize();
        target = QRect(target.left() + (target.width() - kept.width()) / 2,
                       target.top() + (target.height() - kept.height()) / 2, kept.width(),
                       kept.height());
    }
    paint(c, target);
}

// Words of a text in lines no wider than width.
QStringList wrapped(Canvas& c, const QString& text, int width) {
    // A single word wider than the limit gets its own line and is not broken. Runs of spaces
    // collapse because empty parts are skipped.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && c.textWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // Empty or all-blank text still yields one empty line, so callers always get at least one
    // line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

void diagram(Canvas& c, int left, int kind) {
    // Twips per inch of the drawing: an 11 inch sheet comes out about 2160 twips wide, which fits
    // the 2520 twip spacing between the diagrams' left edges.
    constexpr double scale = 1440 * 0.1363698;
    const int top = 10800;
    const QRect sheet(left, top, int(std::lround(11 * scale)), int(std::lround(8.5 * scale)));
    c.drawRect(sheet, pen(6));
    auto px = [&](double in) { return left + int(std::lround(in * scale)); };
    auto py = [&](double in) { return top + int(std::lround(in * scale)); };
    // Fold lines are thin and grey and stay within the sheet.
    auto fold = [&](bool vertical) {
        if (vertical)
            c.drawLine(QPoint(px(5.5), py(0)), QPoint(px(5.5), py(8.5)), pen(1, kLightGrey));
        else
            c.drawLine(QPoint(px(0), py(4.25)), QPoint(px(11), py(4.25)), pen(1, kLightGrey));
    };
    // Cut lines are thicker and black, and run 100 twips past both edges of the sheet.
    auto cut = [&](bool vertical) {
        if (vertical)
            c.drawLine(QPoint(px(5.5), py(0) - 100), QPoint(px(5.5), py(8.5) + 100), pen(3));
        else
            c.drawLine(QPoint(px(0) - 100, py(4.25)), QPoint(px(11) + 100, py(4.25)), pen(3));
    };
    // Each face is 4.3 inches wide, at (x, y) inches on the sheet, h inches high.
    auto face = [&](double x, double y, double h) {
        c.drawRect(QRect(QPoint(px(x), py(y)), QPoint(px(x + 4.3), py(y + h))), pen(1));
    };
    // The kinds match labelDiagrams' columns: 0 folds in half with one face, 1 cuts in half with
    // two faces, 2 cuts vertically and folds across with the two lower faces, and any other kind
    // cuts both ways with four faces.
    switch (kind) {
    case 0:
        fold(true);
        face(6.1, 0.6, 7.3);
        break;
    case 1:
        cut(true);
        face(6.1, 0.6, 7.3);
        face(0.6, 0.6, 7.3);
        break;
    case 2:
        cut(true);
        fold(false);
        face(6.1, 4.85, 3.05);
        face(0.6, 4.85, 3.05);
        break;
    default:
        cut(true);
        cut(false);
        for (double x : {0.6, 6.1})
            for (double y : {0.6, 4.85})
                face(x, y, 3.05);
        break;
    }
}

// What the two cards of a wide design are for, beside them.
void explainWideCards(Canvas& c, Lines& lines) {
    c.setFont(arial(8.5, true));
    // The heights match the tops of the wide figures (large card at 1440, small at 6048). Each
    // text column starts right of its figure: 7560 after the large card's edge at 7128, and 5400
    // after the small card's edge at 4968.
    lines.setY(1440);
    lines.at(7560, QStringLiteral("Large Formal (1-Up) and Traditional (2-Up)"));
    c.setFont(arial(8.5));
    // The step after the bold heading leaves a blank line before the body.
    lines.next();
    for (const char* t : {"The large card can be printed as a 1-up Formal",
                          "(folding) card and as a 2-up Traditional (non-",
                          "folding) card. In this latter case, you will be",
                          "cutting the paper stock exactly in half."})
        lines.at(7560, QString::fromLatin1(t));
    c.setFont(arial(8.5, true));
    lines.setY(6048);
    lines.at(5400, QStringLiteral("Small Formal (2-Up) and Traditional (4-Up)"));
    c.setFont(arial(8.5));
    lines.next();
    for (const char* t :
         {"The small card can be printed as a 2-up Formal (folding) card",
          "and as a 4-up Traditional (non-folding) card. In the former",
          "case, you will be cutting the paper stock once vertically, then",
          "folding the 2 cards. In the latter case, you will be cutting",
          "the paper stock both vertically and horizontally to make the", "four cards."})
        lines.at(5400, QString::fromLatin1(t));
}

// What the two cards of a tall design are for, beside and below them.
void explainTallCards(Canvas& c, Lines& lines) {
    // The large card's text starts at x 5760, right of the tall large figure (which ends at 5400).
    // The small card's text starts at y 5760, below the small figure (which ends at 5220).
    lines.setY(7560);
    for (const char* t : {"The figure to the left shows you the large card which can be",
                          "printed as a 1-up Formal (folding) card and as a 2-up Traditional",
                          "(non-folding) card. In this latter case, you will be cutting the",
                          "paper stock exactly in half."})
        lines.at(5760, QString::fromLatin1(t));
    lines.setY(5760);
    for (const char* t : {"The figure above shows you the small card which can be printed",
                          "as a 2-up Formal (folding) card and as a 4-up Traditional",
                          "(non-folding) card. In the former case, you will be cutting the",
                          "paper stock once vertically then folding the 2 cards. In the latter",
                          "case, you will be cutting the paper stock both vertically and",
                          "horizontally to make the four cards."})
        lines.at(6480, QString::fromLatin1(t));
    c.setFont(arial(8.5, true));
    lines.setY(8496);
    // The captions are centred on the figures: 3420 is the middle of the large card (1440 + 1980),
    // and 8820 the middle of the small one (6840 + 1980). Each sits just below its figure's bottom
    // edge.
    lines.centredOn(3420, QStringLiteral("Large Formal (1-Up) and Traditional (2-Up)"));
    lines.setY(5472);
    lines.centredOn(8820, QStringLiteral("Small Formal (2-Up) and Traditional (4-Up)"));
    // Leaves the regular font set, as it was on entry.
    c.setFont(arial(8.5));
}

// Paper grain and pre-creased stock, below the figures.
void adviseOnGrain(Canvas& c, Lines& lines) {
    // The bold font is left set, so the diagram labels drawn afterwards are also bold.
    c.setFont(arial(8.5, true));
    lines.setY(9720);
    for (const char* t :
         {"When you are purchasing the paper stock that you intend to fold, you should "
          "understand what is meant by 'paper grain'.",
          "If you attempt to fold the stock AGAINST the grain, you will not get a good, smooth "
          "fold. This is especially true ",
          "as the weight of the paper increases. A paper with 'long grain' runs the length of "
          "the 11 inch dimension.",
          "",
          "You can purchase 8 1/2 by 11 paper stock that is pre-creased for folding. Press the "
          "F1 key (HELP) for paper vendors."})
        lines.at(1224, QString::fromLatin1(t));
}

// What each of the four cut and fold diagrams makes, below it.
void labelDiagrams(Lines& lines) {
    lines.setY(12672);
    // Each centre is a diagram's left edge plus half its width of about 2160 twips, for example
    // 1260 + 1080 = 2340.
    const int centres[4] = {2340, 4860, 7380, 9900};
    const char* const first[4] = {"Formal (1-Up)", "Traditional (2-Up)", "Formal (2-Up)",
                                  "Traditional (4-Up)"};
    const char* const second[4] = {"Fold in Half", "Cut in Half", "Cut in Half and Fold",
                                   "Cut in Quarters"};
    for (int k = 0; k < 4; ++k)
        lines.centredOn(centres[k], QString::fromLatin1(first[k]));
    lines.next();
    for (int k = 0; k < 4; ++k)
        lines.centredOn(centres[k], QString::fromLatin1(second[k]));
    lines.next();
    // The third row labels only the two folding diagrams.
    lines.centredOn(2340, QStringLiteral("Use Short Grain Stock"));
    lines.centredOn(7380, QStringLiteral("Use Long Grain Stock"));
}
} // namespace

void drawPaperSample(Canvas& c, const PaperSampleInput& in) {
    c.setTextTransparent(true);
    c.setFont(arial(12, true));
    Lines lines(c, 432);
    lines.centred(QStringLiteral("Ensemble Paper Sample"), in.pageWidth);
    lines.centred(in.designText, in.pageWidth);
    c.setFont(arial(10));
    lines.centred(QStringLiteral("(Printed at 50% Actual Size)"), in.pageWidth);
    c.setFont(arial(8.5));

    // Half size in twips: the large card is 8.5 by 5.5 inches (6120 by 3960), the small card 5.5
    // by 4.25 (3960 by 3060). Tall designs use the same cards stood upright, side by side.
    const QRect large = in.wide ? QRect(1008, 1440, 6120, 3960) : QRect(1440, 2160, 3960, 6120);
    const QRect small = in.wide ? QRect(1008, 6048, 3960, 3060) : QRect(6840, 2160, 3960, 3060);
    // The figures are drawn before the artwork so that the pictures sit on the white cards.
    cardFigure(c, large);
    cardFigure(c, small);

    if (in.wide)
        explainWideCards(c, lines);
    else
        explainTallCards(c, lines);

    paintHalfSize(c, in.largeArtwork, large, in.largeBox, in.largeNatural);
    paintHalfSize(c, in.smallArtwork, small, in.smallBox, in.smallNatural);
    const int lefts[4] = {1260, 3780, 6300, 8820};
    for (int k = 0; k < 4; ++k)
        diagram(c, lefts[k], k);
    // Runs after the explanations because it resets the running height to its own fixed position.
    adviseOnGrain(c, lines);
    labelDiagrams(lines);
}

int drawThumbnailCatalogue(Canvas& c, const ThumbnailCatalogueInput& in) {
    c.setTextTransparent(true);
    const int count = int(in.designs.size());
    // The page count is the number of designs divided by 16, rounded up, with at least one page;
    // so an empty list still prints one header page.
    const int pages = std::max(1, (count + kThumbnailsPerPage - 1) / kThumbnailsPerPage);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            c.newPage();
        c.setFont(arial(12));
        Lines header(c, 432);
        header.centred(QStringLiteral("Ensemble Paper Thumbnails"), in.pageWidth);
        header.centred(in.sourceLine, in.pageWidth);
        // The disclaimer appears only from the second page on.
        if (page > 0) {
            c.setFont(arial(10));
            header.centred(
                QStringLiteral("(Illustration artwork and color do not represent Vendor's "
                               "quality)"),
                in.pageWidth);
        }
        c.setFont(arial(8));
        for (int k = 0; k < kThumbnailsPerPage; ++k) {
            const int at = page * kThumbnailsPerPage + k;
            if (at >= count)
                break;
            const ThumbnailEntry& d = in.designs[size_t(at)];
            // A four by four grid. Example: k = 5 is row 1, column 1, so rowTop = twips(3.3) =
            // 4752 and colLeft = twips(2.375) = 3420.
            const int rowTop = twips(1 + 2.3 * (k / 4));
            const int colLeft = twips(0.5 + 1.875 * (k % 4));
            const int colWidth = 2700;
            auto centredInColumn = [&](Lines& l, const QString& text) {
                c.drawText(QPoint(colLeft + (colWidth - c.textWidth(text)) / 2, l.y()), text);
                l.next();
            };
            if (d.picture) {
                // The sample is drawn at 18% and centred in the 1.875 inch column. An 8.5 by 11
                // sample gives a frame of 1.53 by 1.98 inches, starting 0.1725 inch (248 twips)
                // into the column.
                const double w = 0.18 * d.sample.width(), h = 0.18 * d.sample.height();
                const int x = colLeft + twips((1.875 - w) / 2);
                const QRect frame(x, rowTop, twips(w), twips(h));
                c.drawRect(frame, pen(0));
                const QRectF& b = d.pictureBox;
                d.picture(c, QRect(x + twips(0.18 * b.left()), rowTop + twips(0.18 * b.top()),
                                   twips(0.18 * b.width()), twips(0.18 * b.height())));
                // The text starts 72 twips (0.05 inch) below the frame.
                Lines l(c, rowTop + twips(h) + 72);
                centredInColumn(l, d.name);
                for (const QString& line : wrapped(c, d.description, colWidth - 120))
                    centredInColumn(l, line);
            } else {
                Lines l(c, rowTop + 778 + 72);
                centredInColumn(l, d.name);
                for (const QString& line : wrapped(c, d.description, colWidth - 120))
                    centredInColumn(l, line);
                centredInColumn(l, QStringLiteral("Picture not Available"));
            }
        }
    }
    return pages;
}

std::vector<QRect> drawDimensionsTest(Canvas& c, const DimensionsTestInput& in) {
    // Every card uses the first text area, or a default TextArea when the layout has none.
    const CardPlacement placed = placeCards(in.layout, in.extraX);
    std::vector<QRect> cards(placed.cards.begin(), placed.cards.end());
    c.setTextTransparent(true);
    const TextArea area = in.layout.areas.isEmpty() ? TextArea{} : in.layout.areas.first();
    const Layout& l = in.layout;
    for (const QRect& card : cards) {
        c.drawRect(card, pen(0));
        const QRect wording(card.left() + twips(area.area_left), card.top() + twips(area.area_top),
                            twips(area.area_width), twips(area.area_height));
        c.drawRect(wording, pen(0));
        // The dotted rectangle is the wording area inset by 180 twips (1/8 inch) on every side.
        // The title and footnote labels are placed against it.
        const QRect dotted = wording.adjusted(180, 180, -180, -180);
        c.drawRect(dotted, pen(0, Qt::black, LineStyle::Dot));
        // Artwork is drawn only when a painter is given and the layout has artwork with a positive
        // width and height.
        if (in.artwork && l.hasArtwork() && l.artwork_width > 0 && l.artwork_height > 0)
            in.artwork(c,
                       QRect(card.left() + twips(l.artwork_left), card.top() + twips(l.artwork_top),
                             twips(l.artwork_width), twips(l.artwork_height)));
        c.setFont(arial(10));
        const QString title = QStringLiteral("WORDING AREA");
        c.drawText(QPoint(dotted.center().x() - c.textWidth(title) / 2, dotted.top()), title);
        const int bottom = dotted.bottom() - c.textHeight();
        c.drawText(QPoint(dotted.left(), bottom), QStringLiteral("FOOTNOTE LEFT"));
        const QString right = QStringLiteral("FOOTNOTE RIGHT");
        c.drawText(QPoint(dotted.right() - c.textWidth(right), bottom), right);

        const int column = dotted.left() + 180;
        Lines lines(c, dotted.top() + 720);
        auto value = [&](const QString& label, double inches) {
            c.drawText(QPoint(column, lines.y()), label);
            // Without a formatter, values print with two decimals, for example 8.5 as "8.50".
            const QString v = in.format ? in.format(inches) : QString::number(inches, 'f', 2);
            c.drawText(QPoint(column + 2520 - c.textWidth(v), lines.y()), v);
            lines.next();
        };
        value(QStringLiteral("Stock Width: "), l.sheet_width);
        value(QStringLiteral("Stock Height: "), l.sheet_height);
        lines.next();
        value(QStringLiteral("Wording Left: "), area.area_left);
        value(QStringLiteral("Wording Top: "), area.area_top);
        value(QStringLiteral("Wording Width: "), area.area_width);
        value(QStringLiteral("Wording Height: "), area.area_height);
        lines.next();
        value(QStringLiteral("Envelope Width: "), l.envelope_width);
        value(QStringLiteral("Envelope Height: "), l.envelope_height);
        if (l.hasArtwork()) {
            lines.next();
            lines.at(column, QStringLiteral("Artwork: ") + in.artworkName);
            value(QStringLiteral("Artwork Left: "), l.artwork_left);
            value(QStringLiteral("Artwork Top: "), l.artwork_top);
            value(QStringLiteral("Artwork Width: "), l.artwork_width);
            value(QStringLiteral("Artwork Height: "), l.artwork_height);
        }
    }
    // The paper and slot lines are drawn once, after all the cards, at the printer's printable
    // corner.
    c.setFont(arial(10));
    Lines head(c, in.printableCorner.y());
    head.at(in.printableCorner.x(), in.paperLine);
    head.at(in.printableCorner.x(), in.slotName);
    return cards;
}
