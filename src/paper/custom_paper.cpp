/*
 * Holds the custom paper editor's rules as free functions over Layout and CustomPaper: nine
 * predefined shapes, a standard four-slot set, conversion and display of lengths, and the limits
 * on typed and stepped values. Typed values go through applyTypedValues, which clamps them and
 * reports whether any value was replaced, while spinStep refuses a step that breaks a limit and
 * leaves the layout untouched. Both read the current boxes through itemValues and write wording or
 * artwork through storeBox. Each sheet size these functions set is followed by followSheet, so the
 * card stays the sheet less its gaps. customDesignToSave turns the edited set into the record to
 * save, and envelopeCheck compares each slot's envelope with its folded sheet.
 */
#include "paper/custom_paper.h"

#include "paper/design_record.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace {
// Tolerance in inches so float rounding neither fails a limit check nor counts as a changed value.
constexpr double kEps = 1e-6;

// One predefined shape: the sheet size, the wording box as left, top, width and height, the
// envelope size and the fold.
struct ShapeRow {
    const char* name;
    double sheetW, sheetH, left, top, width, height, envW, envH;
    StockType stock;
};
// Indexed by the 0-based shape number; for example shape 1, "Tall BiFold", has a 10 by 7 sheet
// with wording at 5.5, 0.5 sized 4 by 6.
const ShapeRow kShapes[kShapeCount] = {
    {"Tall NonFold", 5, 7, 0.5, 0.5, 4, 6, 7.25, 5.25, StockType::NonFold},
    {"Tall BiFold", 10, 7, 5.5, 0.5, 4, 6, 7.25, 5.25, StockType::BiFold},
    {"Tall TriFold", 12, 7, 8.5, 0.5, 3, 6, 7.25, 4.25, StockType::TriFold},
    {"Wide NonFold", 7, 5, 0.5, 0.5, 6, 4, 7.25, 5.25, StockType::NonFold},
    {"Wide BiFold", 5, 7, 0.5, 4, 4, 2.5, 7.25, 3.75, StockType::BiFold},
    {"Wide TriFold", 8.5, 12, 0.5, 8.5, 7.5, 3, 8.75, 4.25, StockType::TriFold},
    {"Square NonFold", 7, 7, 0.5, 0.5, 6, 6, 7.25, 7.25, StockType::NonFold},
    {"Square BiFold", 14, 7, 7.5, 0.5, 6, 6, 7.25, 7.25, StockType::BiFold},
    {"Square TriFold", 12, 4, 8.5, 0.5, 3, 3, 7.25, 7.25, StockType::TriFold},
};

// Slot n is kSlotNames[n - 1].
const char* const kSlotNames[kCustomSlotCount] = {"Invitation Primary", "Invitation Secondary",
                                                  "Accessory Primary", "Accessory Secondary"};

// Builds a one-row, one-column layout with a single wording area numbered 1, no artwork and flap
// style 3. The card size is then derived from the sheet, so callers pass only sheet, wording and
// envelope.
Layout measured(const QString& name, double sheetW, double sheetH, QRectF wording, double envW,
                double envH) {
    Layout l;
    l.layout_name = name;
    l.sheet_width = float(sheetW);
    l.sheet_height = float(sheetH);
    l.rows = 1;
    l.columns = 1;
    TextArea a;
    a.area_number = 1;
    a.area_name = QStringLiteral("Wording");
    a.area_left = float(wording.left());
    a.area_top = float(wording.top());
    a.area_width = float(wording.width());
    a.area_height = float(wording.height());
    l.areas = {a};
    l.artwork_file = QString::fromLatin1(kNoArtwork);
    l.envelope_width = float(envW);
    l.envelope_height = float(envH);
    l.flap_style = 3;
    followSheet(l);
    return l;
}

// Returns the first area, first adding an unnumbered "Wording" area when there is none, so
// storeBox always has a target.
TextArea& wordingOf(Layout& l) {
    if (l.areas.isEmpty()) {
        TextArea a;
        a.area_name = QStringLiteral("Wording");
        l.areas.append(a);
    }
    return l.areas.first();
}

// The envelope must be no smaller than the paper and at most tolerance larger. With paper 7, an
// envelope of 7.25 passes and 7.3 fails at the default 0.25.
bool fits(double paper, double envelope, double tolerance = 0.25) {
    return envelope >= paper - kEps && envelope <= paper + tolerance + kEps;
}

// Clamps v into [lo, hi] (hi wins when they cross); true when v changed.
bool clampInto(double& v, double lo, double hi) {
    const double before = v;
    v = std::max(v, lo);
    v = std::min(v, hi);
    // A change is counted only beyond kEps, so clamping a value that is already in range reports
    // no change.
    return std::abs(v - before) > kEps;
}
} // namespace

// Slots are 1-based; a number outside 1..4 gives an empty name.
QString slotName(int slot) {
    return slot >= 1 && slot <= kCustomSlotCount ? QString::fromLatin1(kSlotNames[slot - 1])
                                                 : QString();
}

// Shapes are 0-based; -1 or any other out-of-range number reads as "NO SELECTION".
QString shapeName(int shape) {
    return shape >= 0 && shape < kShapeCount ? QString::fromLatin1(kShapes[shape].name)
                                             : QStringLiteral("NO SELECTION");
}

// An out-of-range shape gives an empty Layout, which customSetFromShapes uses for unchosen slots.
Layout shapeLayout(int shape) {
    if (shape < 0 || shape >= kShapeCount)
        return Layout{};
    const ShapeRow& s = kShapes[shape];
    return measured(QString::fromLatin1(s.name), s.sheetW, s.sheetH,
                    QRectF(s.left, s.top, s.width, s.height), s.envW, s.envH);
}

// An out-of-range shape falls back to NonFold, so an unchosen slot still gets a defined fold.
StockType shapeStock(int shape) {
    return shape >= 0 && shape < kShapeCount ? kShapes[shape].stock : StockType::NonFold;
}

// Slots 1 and 2 carry the geometry of shapes 0 and 1 but are named after their slots. Slots 5 and
// 6 keep their defaults. The stock array gives slot 1 NonFold and slots 2 to 4 BiFold.
CustomPaper standardCustomSet() {
    CustomPaper p;
    PaperDesign& d = p.design;
    d.source_code = QString::fromLatin1(kCustomCode);
    d.design_name = QString::fromLatin1(kCustomDesignName);
    d.design_description = QString::fromLatin1(kCustomDescription);
    d.picture_file = QString::fromLatin1(kCustomPicture);
    d.picture_width = d.sample_width = 5;
    d.picture_height = d.sample_height = 7;
    p.slot(1) = measured(slotName(1), 5, 7, QRectF(0.5, 0.5, 4, 6), 7.25, 5.25);
    p.slot(2) = measured(slotName(2), 10, 7, QRectF(5.5, 0.5, 4, 6), 7.25, 5.25);
    p.slot(3) = measured(slotName(3), 5, 7, QRectF(0.75, 4.25, 3.5, 2), 5.25, 3.75);
    p.slot(4) = measured(slotName(4), 5, 7, QRectF(0.5, 4, 4, 2.5), 5.25, 3.75);
    p.stock = {StockType::NonFold, StockType::BiFold, StockType::BiFold, StockType::BiFold};
    return p;
}

// Indices 0 and 2 are the Invitation Primary and the Accessory Primary, which must both have a
// shape.
std::optional<CustomPaper> customSetFromShapes(const std::array<int, kCustomSlotCount>& shapes) {
    auto chosen = [](int s) { return s >= 0 && s < kShapeCount; };
    if (!chosen(shapes[0]) || !chosen(shapes[2]))
        return std::nullopt;
    // Starting from the standard set supplies the design name, description and picture; the loop
    // below then overwrites all four slots and their folds.
    CustomPaper p = standardCustomSet();
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        const int s = shapes[size_t(n - 1)];
        p.slot(n) = chosen(s) ? shapeLayout(s) : Layout{};
        p.stock[size_t(n - 1)] = shapeStock(s);
    }
    return p;
}

// Starts from previous, so its source code and stock folds are kept. Only the name, description,
// picture placement and sample size come from the design.
CustomPaper customSetFromDesign(const PaperDesign& design, const CustomPaper& previous) {
    CustomPaper p = previous;
    p.design.design_name = design.design_name;
    p.design.design_description = design.design_description;
    p.design.picture_file = design.picture_file;
    p.design.picture_left = design.picture_left;
    p.design.picture_top = design.picture_top;
    p.design.picture_width = design.picture_width;
    p.design.picture_height = design.picture_height;
    p.design.sample_width = design.sample_width;
    p.design.sample_height = design.sample_height;
    // For a printable design each slot's artwork gets a "PYO" prefix. For example "ROSE.WMF"
    // becomes "PYOROSE.WMF", and the startsWith check stops a second prefix when a set is loaded
    // again.
    const bool printable = design.source_code == QLatin1String(kPrintableCode);
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        Layout l = design.layout(n);
        if (l.artwork_file.trimmed().isEmpty())
            l.artwork_file = QString::fromLatin1(kNoArtwork);
        else if (printable && l.hasArtwork() && !l.artwork_file.startsWith(QLatin1String("PYO")))
            l.artwork_file = QStringLiteral("PYO") + l.artwork_file;
        p.slot(n) = l;
    }
    return p;
}

// Sides within 0.0009 inch count as square; otherwise the narrower sheet is Tall, so 5 by 7 is
// Tall and 10 by 7 is Wide.
SheetShape sheetShape(const Layout& l) {
    if (std::abs(double(l.sheet_width) - double(l.sheet_height)) <= 0.0009)
        return SheetShape::Square;
    return l.sheet_width < l.sheet_height ? SheetShape::Tall : SheetShape::Wide;
}

// Zero or negative rows and columns count as one, so the division never uses zero. Each column's
// gap is subtracted: a 10 inch sheet with 2 columns and a 0.25 gap gives cards (10 - 0.5) / 2 =
// 4.75 wide.
QSizeF cardOf(const Layout& l) {
    const int cols = std::max(1, l.columns);
    const int rows = std::max(1, l.rows);
    return QSizeF((double(l.sheet_width) - cols * double(l.column_gap)) / cols,
                  (double(l.sheet_height) - rows * double(l.row_gap)) / rows);
}

void followSheet(Layout& l) {
    const QSizeF card = cardOf(l);
    l.card_width = float(card.width());
    l.card_height = float(card.height());
}

// Steps run from coarse to fine. Millimetre steps are converted to inches, so 5 mm is 5 / 25.4,
// about 0.197 inch; Decimals uses the default after the switch.
std::array<double, 3> unitSteps(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Fractions:
        return {1.0 / 8, 1.0 / 16, 1.0 / 32};
    case LengthUnit::Millimeters:
        return {5 / 25.4, 2 / 25.4, 1 / 25.4};
    case LengthUnit::Decimals:
        break;
    }
    return {0.1, 0.05, 0.01};
}

// Rows are picked by int(unit), so their order must match the enum values Decimals 0, Fractions 1
// and Millimeters 2.
QString stepCaption(LengthUnit unit, int index) {
    static const char* const captions[3][3] = {{"0.1 inch", "0.05 inch", "0.01 inch"},
                                               {"1/8 inch", "1/16 inch", "1/32 inch"},
                                               {"5 mm", "2 mm", "1 mm"}};
    if (index < 0 || index > 2)
        return QString();
    return QString::fromLatin1(captions[int(unit)][index]);
}

// Decimals show two places and millimetres whole rounded millimetres. Fractions are floored to the
// step and not reduced: 1.40625 with step 1/16 gives whole 1 and numerator floor(0.40625 / 0.0625)
// = 6, shown as "1-6/16".
QString formatLength(double inches, LengthUnit unit, double step) {
    switch (unit) {
    case LengthUnit::Decimals:
        return QString::number(inches, 'f', 2);
    case LengthUnit::Millimeters:
        return QString::number(std::lround(inches * 25.4));
    case LengthUnit::Fractions:
        break;
    }
    // A missing or non-positive step falls back to eighths.
    if (step <= 0)
        step = 1.0 / 8;
    const int denominator = int(std::lround(1.0 / step));
    const bool negative = inches < 0;
    const double value = std::abs(inches);
    long whole = long(std::floor(value + kEps));
    long numerator = long(std::floor((value - double(whole)) / step + kEps));
    // If the remainder divided by the step reaches the denominator, it carries into one more whole
    // inch.
    if (numerator >= denominator) {
        ++whole;
        numerator = 0;
    }
    // A zero length comes out as an empty string, and the minus sign is added only when some text
    // exists.
    QString text;
    if (whole > 0)
        text = QString::number(whole);
    if (numerator > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('-');
        text += QStringLiteral("%1/%2").arg(numerator).arg(denominator);
    }
    if (negative && !text.isEmpty())
        text.prepend(QLatin1Char('-'));
    return text;
}

// Fractions first try a mixed number, anchored only at the start, so trailing text is ignored:
// "1-3/8" gives 1 + 3 / 8 = 1.375, and "3/8" gives 0.375 because the empty whole part reads as 0.
std::optional<double> parseLength(const QString& text, LengthUnit unit) {
    const QString t = text.trimmed();
    if (unit == LengthUnit::Fractions) {
        static const QRegularExpression mixed(
            QStringLiteral(R"(^(?:(\d+)\s*[- ]\s*)?(\d+)\s*/\s*(\d+))"));
        const auto m = mixed.match(t);
        if (m.hasMatch()) {
            const double den = m.captured(3).toDouble();
            // A zero denominator fails outright rather than falling back to the decimal reading.
            if (den <= 0)
                return std::nullopt;
            return m.captured(1).toDouble() + m.captured(2).toDouble() / den;
        }
    }
    // A decimal number up to the first character that cannot belong to one.
    static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+))"));
    // There is no sign, so "-1" gives nothing. Millimetres are converted to inches, so "127" gives
    // 5.
    const auto m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const double v = m.captured(1).toDouble();
    return unit == LengthUnit::Millimeters ? v / 25.4 : v;
}

// Accepts the unfinished states met while typing, such as an empty box, "." or, for fractions,
// "1-" and "1 3/". Millimetres allow digits only, and any text over 12 characters is refused.
bool acceptableLengthText(const QString& text, LengthUnit unit) {
    if (text.size() > 12)
        return false;
    static const QRegularExpression decimals(QStringLiteral(R"(^\d*\.?\d*$)"));
    static const QRegularExpression fractions(
        QStringLiteral(R"(^(\d+(\.\d*)?|\.\d*|\d*-?\d*/?\d*|\d+ \d*/?\d*)?$)"));
    static const QRegularExpression millimetres(QStringLiteral(R"(^\d*$)"));
    switch (unit) {
    case LengthUnit::Decimals:
        return decimals.match(text).hasMatch();
    case LengthUnit::Fractions:
        return fractions.match(text).hasMatch();
    case LengthUnit::Millimeters:
        return millimetres.match(text).hasMatch();
    }
    return false;
}

// The sheet and the envelope report position 0, 0. Wording comes from the first area, and a layout
// without areas gives an empty rectangle.
QRectF itemValues(const Layout& l, EditItem item) {
    switch (item) {
    case EditItem::PaperStock:
        return QRectF(0, 0, l.sheet_width, l.sheet_height);
    case EditItem::Wording: {
        if (l.areas.isEmpty())
            return QRectF();
        const TextArea& a = l.areas.first();
        return QRectF(a.area_left, a.area_top, a.area_width, a.area_height);
    }
    case EditItem::Artwork:
        return QRectF(l.artwork_left, l.artwork_top, l.artwork_width, l.artwork_height);
    case EditItem::Envelope:
        return QRectF(0, 0, l.envelope_width, l.envelope_height);
    }
    return QRectF();
}

namespace {
// The furthest right and bottom edges the sheet must keep inside it.
QSizeF contentExtent(const Layout& l) {
    // Both extents are 0 when the layout has no areas and no artwork, which the sheet limits treat
    // as no content.
    double right = 0, bottom = 0;
    for (const TextArea& a : l.areas) {
        right = std::max(right, double(a.area_left + a.area_width));
        bottom = std::max(bottom, double(a.area_top + a.area_height));
    }
    if (l.hasArtwork()) {
        right = std::max(right, double(l.artwork_left + l.artwork_width));
        bottom = std::max(bottom, double(l.artwork_top + l.artwork_height));
    }
    return QSizeF(right, bottom);
}

// Box values of wording or artwork limited to the card; true when some value changed.
bool limitBox(QRectF& box, const QSizeF& card, double minPos, double minSize, bool holdAspect,
              double aspect) {
    // Height is limited first, then width, either following the aspect or clamped, and then the
    // position against the room left. For artwork on a 5 by 7 card with aspect 2 and typed height
    // 3, the width 6 is too wide, so it becomes 5 and the height 2.5.
    double left = box.left(), top = box.top(), w = box.width(), h = box.height();
    bool changed = false;
    changed |= clampInto(h, minSize, card.height() - minPos);
    if (holdAspect && aspect > 0) {
        const double follow = h * aspect;
        w = follow; // the width follows, not a replacement the user typed
        if (w > card.width() - minPos) {
            w = card.width() - minPos;
            h = w / aspect;
            changed = true;
        }
    } else {
        changed |= clampInto(w, minSize, card.width() - minPos);
    }
    // The upper bound card width less w keeps the whole box on the card after its size is settled.
    changed |= clampInto(left, minPos, card.width() - w);
    changed |= clampInto(top, minPos, card.height() - h);
    box = QRectF(left, top, w, h);
    return changed;
}

// Sheet and envelope are not boxes and are ignored here; their callers write those fields
// directly.
void storeBox(Layout& l, EditItem item, const QRectF& b) {
    if (item == EditItem::Wording) {
        TextArea& a = wordingOf(l);
        a.area_left = float(b.left());
        a.area_top = float(b.top());
        a.area_width = float(b.width());
        a.area_height = float(b.height());
    } else if (item == EditItem::Artwork) {
        l.artwork_left = float(b.left());
        l.artwork_top = float(b.top());
        l.artwork_width = float(b.width());
        l.artwork_height = float(b.height());
    }
}
} // namespace

bool applyTypedValues(Layout& l, EditItem item, const QRectF& typed, bool holdAspect,
                      double aspect) {
    switch (item) {
    case EditItem::PaperStock: {
        const QSizeF extent = contentExtent(l);
        double w = typed.width(), h = typed.height();
        // A width below the smallest sheet becomes the content's right edge (even when
        // that is below the smallest sheet); a height below it becomes the smallest sheet.
        bool changed = false;
        // For example, with content reaching 4.5 by 6.5, typed 2 by 5 becomes 4.5 by 6.5, and both
        // replacements count as changes.
        if ((w < kMinSheet || w < extent.width()) && extent.width() > 0) {
            changed = std::abs(w - extent.width()) > kEps;
            w = extent.width();
        }
        // Once the width has been raised to the content edge, its lower bound is 0, so only the
        // maximum still applies.
        changed |= clampInto(w, extent.width() > 0 ? 0.0 : kMinSheet, kMaxSheet);
        changed |= clampInto(h, std::max(kMinSheet, extent.height()), kMaxSheet);
        l.sheet_width = float(w);
        l.sheet_height = float(h);
        followSheet(l);
        return changed;
    }
    case EditItem::Envelope: {
        double w = typed.width(), h = typed.height();
        bool changed = clampInto(w, kMinEnvelope, kMaxEnvelope);
        changed |= clampInto(h, kMinEnvelope, kMaxEnvelope);
        l.envelope_width = float(w);
        l.envelope_height = float(h);
        return changed;
    }
    case EditItem::Wording:
    case EditItem::Artwork: {
        QRectF box = typed;
        const bool wording = item == EditItem::Wording;
        // Wording keeps a 0.05 margin and a 0.5 minimum size. Artwork has neither, and only
        // artwork holds the aspect.
        const bool changed =
            limitBox(box, cardOf(l), wording ? kMinWordingPosition : 0.0,
                     wording ? kMinWordingSize : 0.0, !wording && holdAspect, aspect);
        storeBox(l, item, box);
        return changed;
    }
    }
    return false;
}

bool spinStep(Layout& l, EditItem item, SpinTarget target, Qt::Orientation axis, int direction,
              double step, bool holdAspect, double aspect) {
    // A direction of zero counts as a step up.
    const double delta = direction >= 0 ? step : -step;
    const bool horizontal = axis == Qt::Horizontal;
    if (item == EditItem::PaperStock || item == EditItem::Envelope) {
        // A sheet or envelope has no position to step.
        if (target != SpinTarget::Size)
            return false;
        QRectF v = itemValues(l, item);
        double value = (horizontal ? v.width() : v.height()) + delta;
        double lo = kMinEnvelope, hi = kMaxEnvelope;
        if (item == EditItem::PaperStock) {
            const QSizeF extent = contentExtent(l);
            lo = std::max(kMinSheet, horizontal ? extent.width() : extent.height());
            hi = kMaxSheet;
        }
        // Unlike typed values nothing is clamped, and a step past a limit is refused. With content
        // reaching 4.5, a 5 inch sheet steps down by 0.5 to 4.5, but the next step to 4 is
        // refused.
        if (value < lo - kEps || value > hi + kEps)
            return false;
        if (item == EditItem::PaperStock) {
            (horizontal ? l.sheet_width : l.sheet_height) = float(value);
            followSheet(l);
        } else {
            (horizontal ? l.envelope_width : l.envelope_height) = float(value);
        }
        return true;
    }
    const bool wording = item == EditItem::Wording;
    QRectF b = itemValues(l, item);
    double left = b.left(), top = b.top(), w = b.width(), h = b.height();
    // With the aspect held, a size step changes the height on either axis and the width is
    // recomputed from it.
    if (target == SpinTarget::Position) {
        (horizontal ? left : top) += delta;
    } else if (!wording && holdAspect && aspect > 0) {
        // With the aspect held only the height is stepped; the width follows.
        h += delta;
        w = h * aspect;
    } else {
        (horizontal ? w : h) += delta;
    }
    const QSizeF card = cardOf(l);
    const double minPos = wording ? kMinWordingPosition : 0.0;
    // The artwork's minimum size is the step itself, so stepping down can never reach zero.
    const double minSize = wording ? kMinWordingSize : step;
    if (left < minPos - kEps || top < minPos - kEps || w < minSize - kEps || h < minSize - kEps ||
        left + w > card.width() + kEps || top + h > card.height() + kEps)
        return false;
    // The box is written only after every check passes, so a refused step leaves the layout as it
    // was.
    storeBox(l, item, QRectF(left, top, w, h));
    return true;
}

std::optional<ArtworkFit> fitArtwork(const QSizeF& naturalInches, const Layout& l) {
    // A picture without size has no aspect to keep.
    if (!(naturalInches.width() > 0) || !(naturalInches.height() > 0))
        return std::nullopt;
    ArtworkFit fit;
    fit.aspect = naturalInches.width() / naturalInches.height();
    fit.size = naturalInches;
    const QSizeF card = cardOf(l);
    // The width check runs first and the height check may then override it. Natural 6 by 3 on a 5
    // by 7 card has aspect 2 and becomes 2.5 by 1.25, which fits the height.
    if (fit.size.width() >= card.width()) {
        fit.size = QSizeF(card.width() / 2, card.width() / 2 / fit.aspect);
        fit.reduced = true;
    }
    if (fit.size.height() >= card.height()) {
        fit.size = QSizeF(card.height() / 2 * fit.aspect, card.height() / 2);
        fit.reduced = true;
    }
    return fit;
}

EnvelopeFault envelopeCheck(const Layout& l, StockType stock) {
    // An empty slot is never reported.
    if (l.isEmpty())
        return EnvelopeFault::None;
    const double W = l.sheet_width, H = l.sheet_height;
    const double ew = l.envelope_width, eh = l.envelope_height;
    const SheetShape shape = sheetShape(l);
    bool widthOk = true, heightOk = true;
    switch (stock) {
    case StockType::NonFold:
        // A tall non-fold sheet lies turned in the envelope, so the envelope width is checked
        // against the sheet height. A Tall 5 by 7 sheet with a 7.25 by 5.25 envelope passes both
        // checks.
        if (shape == SheetShape::Tall) {
            widthOk = fits(H, ew);
            heightOk = fits(W, eh);
        } else {
            widthOk = fits(W, ew);
            heightOk = fits(H, eh);
        }
        break;
    case StockType::BiFold:
        if (shape == SheetShape::Tall) {
            widthOk = fits(W, ew);
            heightOk = fits(H / 2, eh);
        } else if (shape == SheetShape::Wide) {
            // Only this case allows 0.5 inch of extra width instead of the default 0.25.
            widthOk = fits(H, ew, 0.5);
            heightOk = fits(W / 2, eh);
        }
        break;
    case StockType::TriFold:
        if (shape == SheetShape::Tall) {
            widthOk = fits(W, ew);
            heightOk = fits(H / 3, eh);
        } else if (shape == SheetShape::Wide) {
            widthOk = fits(H, ew);
            heightOk = fits(W / 3, eh);
        }
        // Square sheets on BiFold or TriFold stock are not checked, so both sides stay acceptable.
        break;
    }
    if (!widthOk && !heightOk)
        return EnvelopeFault::Both;
    if (!widthOk)
        return EnvelopeFault::Width;
    if (!heightOk)
        return EnvelopeFault::Height;
    return EnvelopeFault::None;
}

// No fault gives no title. Otherwise the slot name is upper-cased and the fault's wording
// appended.
QString envelopeWarningTitle(int slot, EnvelopeFault fault) {
    QString what;
    switch (fault) {
    case EnvelopeFault::Both:
        what = QStringLiteral(" ENVELOPE HEIGHT AND WIDTH WARNING");
        break;
    case EnvelopeFault::Height:
        what = QStringLiteral(" ENVELOPE HEIGHT WARNING");
        break;
    case EnvelopeFault::Width:
        what = QStringLiteral(" ENVELOPE WIDTH WARNING");
        break;
    case EnvelopeFault::None:
        return QString();
    }
    return slotName(slot).toUpper() + what;
}

// Lines are joined with CRLF.
QString envelopeWarningText() {
    return QStringLiteral("The Stock Type (fold setting) is used to help verify\r\n"
                          "your Envelope size setting. You may have an incorrect\r\n"
                          "fold setting or the Envelope size may be wrong.\r\n\r\n"
                          "You may wish to check your Envelope size OR your Stock Type\r\n"
                          "for this paper stock before you Save this ensemble!");
}

// The code, picture and default name are forced. A name that is blank after trimming becomes the
// default, and any other name is kept untrimmed.
PaperDesign customDesignToSave(const CustomPaper& paper, const QString& name) {
    PaperDesign d = paper.design;
    d.source_code = QString::fromLatin1(kCustomCode);
    d.design_name = name.trimmed().isEmpty() ? QString::fromLatin1(kCustomDesignName) : name;
    d.design_description = d.design_description.trimmed();
    d.picture_file = QString::fromLatin1(kCustomPicture);
    const Layout& first = paper.slot(1);
    double sw = first.envelope_width, sh = first.envelope_height;
    // The sample follows slot 1's envelope, turned like its sheet. A Tall sheet with a 7.25 by
    // 5.25 envelope gives a 5.25 by 7.25 sample, and a Square sheet uses the envelope width for
    // both sides.
    switch (sheetShape(first)) {
    case SheetShape::Tall:
        std::swap(sw, sh);
        break;
    case SheetShape::Square:
        sh = sw;
        break;
    case SheetShape::Wide:
        break;
    }
    d.picture_left = d.picture_top = 0;
    d.sample_width = d.picture_width = float(sw);
    d.sample_height = d.picture_height = float(sh);
    // Card sizes of the non-empty slots are brought back in line with their sheets before saving.
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        Layout& l = d.layouts[size_t(n - 1)];
        if (!l.isEmpty())
            followSheet(l);
    }
    // Layouts at indices 4 and 5, slots 5 and 6, are always saved empty.
    d.layouts[4] = Layout{};
    d.layouts[5] = Layout{};
    return d;
}

// Letters and digits as QChar classes them, plus space and hyphen.
bool isFileNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-');
}

// Refuses empty names, either slash, any "..", a lone "." and colons, so the name cannot reach
// outside the artwork folder.
bool isSafeArtworkName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           name != QLatin1String(".") && !name.contains(QLatin1Char(':'));
}
