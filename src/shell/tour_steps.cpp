/*
 * Lays out, places, stores and checks the balloons of a guided tour. Each balloon shape is a
 * two-letter code: the side its pointer leaves from and where along that side it sits, with ST a
 * plain box; geometry, anchoring and mirroring all read those letters. placeBalloon tries the
 * step's shape, then its mirrors, then the other pointer shapes, until one fits the window without
 * covering its control. Steps come from a text source or from JSON. parseTourSource keeps each
 * step's line number so that checkTourSteps can report problems against the control lists from
 * parseTourControls.
 */
#include "shell/tour_steps.h"

#include "platform/app_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
// A shape's enum value indexes this table, and ST, the plain box, is last; placeBalloon treats
// every value below ST as a pointer shape. N and S shapes take C, L, R or a corner E or W; E and W
// shapes take U, C or L.
constexpr const char* kCodes[] = {"NC", "NR", "NE", "EU", "EC", "EL", "SE", "SR", "SC",
                                  "SL", "SW", "WL", "WC", "WU", "NW", "NL", "ST"};
constexpr int kPointer = 28; // how far the pointer reaches out of the body
constexpr int kMargin = 10;  // text to body edge
// Height kept free under the text for the balloon's buttons.
constexpr int kButtonRow = 26;

// Body size without the pointer: plain box 340×220, corner 270×170, east or west 290×150, north or
// south 250×185.
QSize bodySize(BalloonShape shape) {
    const QString code = balloonShapeCode(shape);
    if (shape == BalloonShape::ST)
        return {340, 220};
    if (code.size() == 2 && (code == QLatin1String("NE") || code == QLatin1String("NW") ||
                             code == QLatin1String("SE") || code == QLatin1String("SW")))
        return {270, 170};
    if (code[0] == u'E' || code[0] == u'W')
        return {290, 150};
    return {250, 185};
}
} // namespace

std::optional<BalloonShape> balloonShapeFromCode(const QString& code) {
    for (int i = 0; i < int(std::size(kCodes)); ++i)
        if (code == QLatin1String(kCodes[i]))
            return BalloonShape(i);
    return std::nullopt;
}

QString balloonShapeCode(BalloonShape shape) {
    return QString::fromLatin1(kCodes[int(shape)]);
}

// Worked for NC: the 250×185 body sits 28 below the top, the whole is 250×213, the tip is at (124,
// 0) and the text area is 230×139 from (10, 38).
BalloonGeometry balloonGeometry(BalloonShape shape) {
    const QSize body = bodySize(shape);
    BalloonGeometry g;
    const QString code = balloonShapeCode(shape);
    if (shape == BalloonShape::ST) {
        g.size = body;
        g.body = QRect(QPoint(0, 0), body);
        g.tip = g.body.center();
    } else {
        const QChar side = code[0];
        const QChar along = code[1];
        const bool corner = (side == u'N' || side == u'S') && (along == u'E' || along == u'W');
        int left = 0, top = 0;
        // The pointer reaches out past the named side, so the body shifts down for N and right for
        // W or a west corner; a corner adds the pointer to both width and height.
        if (side == u'N')
            top = kPointer;
        if (side == u'W' || (corner && along == u'W'))
            left = kPointer;
        const int w = body.width() + ((side == u'E' || side == u'W' || corner) ? kPointer : 0);
        const int h = body.height() + ((side == u'N' || side == u'S') ? kPointer : 0);
        g.size = QSize(w, h);
        g.body = QRect(QPoint(left, top), body);
        const QRect b = g.body;
        auto alongX = [&](QChar a) {
            return a == u'L' ? b.left() + 36 : a == u'R' ? b.right() - 36 : b.center().x();
        };
        auto alongY = [&](QChar a) {
            return a == u'U' ? b.top() + 30 : a == u'L' ? b.bottom() - 30 : b.center().y();
        };
        // A corner tip is the outer corner of the whole, so NE puts it at (297, 0) in a 298×198
        // balloon.
        if (corner)
            g.tip = QPoint(along == u'E' ? w - 1 : 0, side == u'N' ? 0 : h - 1);
        else if (side == u'N')
            g.tip = QPoint(alongX(along), 0);
        else if (side == u'S')
            g.tip = QPoint(alongX(along), h - 1);
        else if (side == u'E')
            g.tip = QPoint(w - 1, alongY(along));
        else
            g.tip = QPoint(0, alongY(along));
    }
    g.text = g.body.adjusted(kMargin, kMargin, -kMargin, -kMargin - kButtonRow);
    return g;
}

// Gives the point the tip should touch, just outside the control on the side facing the balloon:
// an N pointer sits below the control, so its anchor is one pixel under the control's bottom edge.
QPoint balloonAnchor(BalloonShape shape, const QRect& c) {
    const QString code = balloonShapeCode(shape);
    const QChar side = code[0];
    const QChar along = code[1];
    if (shape == BalloonShape::ST)
        return c.center();
    if ((side == u'N' || side == u'S') && (along == u'E' || along == u'W')) {
        // A corner pointer comes from the side of the balloon facing the control.
        const int x = along == u'E' ? c.left() + c.width() / 4 : c.right() - c.width() / 4;
        return QPoint(x, side == u'N' ? c.bottom() + 1 : c.top() - 1);
    }
    if (side == u'N')
        return QPoint(c.center().x(), c.bottom() + 1);
    if (side == u'S')
        return QPoint(c.center().x(), c.top() - 1);
    if (side == u'E')
        return QPoint(c.left() - 1, c.center().y());
    return QPoint(c.right() + 1, c.center().y());
}

// Flips a shape across either axis by swapping letters: NL turned top to bottom is SL, and left to
// right it is NR; EU becomes EL or WU. Every mirror of a listed code is itself listed, so the
// final lookup always finds one.
BalloonShape mirroredShape(BalloonShape shape, bool topToBottom, bool leftToRight) {
    if (shape == BalloonShape::ST)
        return shape;
    QString code = balloonShapeCode(shape);
    auto swap = [](QChar& c, QChar a, QChar b) {
        if (c == a)
            c = b;
        else if (c == b)
            c = a;
    };
    const bool sidesTopBottom = code[0] == u'N' || code[0] == u'S';
    const bool corner = sidesTopBottom && (code[1] == u'E' || code[1] == u'W');
    // Centred shapes such as EC or NC keep that letter, because swap changes only its two named
    // letters.
    if (topToBottom) {
        if (sidesTopBottom)
            swap(code[0], u'N', u'S');
        else
            swap(code[1], u'U', u'L');
    }
    if (leftToRight) {
        if (corner)
            swap(code[1], u'E', u'W');
        else if (sidesTopBottom)
            swap(code[1], u'L', u'R');
        else
            swap(code[0], u'E', u'W');
    }
    return *balloonShapeFromCode(code);
}

BalloonPlacement placeBalloon(BalloonShape shape, const QRect& control, const QPoint& offset,
                              const QSize& window) {
    // The top-left that puts the tip of s on the control's anchor plus the offset, after the
    // offset is clamped to the window's size.
    auto topLeftFor = [&](BalloonShape s) {
        const BalloonGeometry g = balloonGeometry(s);
        if (s == BalloonShape::ST)
            return QPoint((window.width() - g.size.width()) / 2,
                          (window.height() - g.size.height()) / 2);
        // A mirrored shape mirrors the step's fine offset too.
        const int w = std::max(0, window.width()), h = std::max(0, window.height());
        QPoint off(std::clamp(offset.x(), -w, w), std::clamp(offset.y(), -h, h));
        // Only a change of side letter flips the offset, so a corner mirrored from NE to NW keeps
        // its offset.
        if (balloonShapeCode(s)[0] != balloonShapeCode(shape)[0])
            off = -off;
        return balloonAnchor(s, control) + off - g.tip;
    };
    const QRect inside(QPoint(0, 0), window);
    // A balloon that fits in the window and leaves its control in view: the step's shape,
    // mirrored, and then any other pointer shape, so that it never hides what it shows.
    auto fits = [&](BalloonShape s, QPoint* at) {
        const BalloonGeometry g = balloonGeometry(s);
        *at = topLeftFor(s);
        // The plain box may cover the control; a pointer shape's body may not overlap it, though
        // its pointer may.
        return inside.contains(QRect(*at, g.size)) &&
               (s == BalloonShape::ST || !g.body.translated(*at).intersects(control));
    };
    QVector<BalloonShape> candidates;
    // Unmirrored first, then top to bottom, left to right and both; a symmetric shape such as EC
    // repeats and is simply tried again.
    for (const auto& [v, h] : {std::pair{false, false}, std::pair{true, false},
                               std::pair{false, true}, std::pair{true, true}})
        candidates << mirroredShape(shape, v, h);
    // For a plain box no other shape is added, so all four of its candidates are ST.
    for (int i = 0; i < int(BalloonShape::ST); ++i)
        if (!candidates.contains(BalloonShape(i)) && shape != BalloonShape::ST)
            candidates << BalloonShape(i);
    for (const BalloonShape s : candidates) {
        QPoint at;
        if (fits(s, &at))
            return {s, at};
    }
    // When nothing fits, the step's shape is kept and clamped into the window, pinned to the top
    // or left edge when the window is smaller than the balloon.
    const QSize size = balloonGeometry(shape).size;
    QPoint at = topLeftFor(shape);
    at.setX(std::clamp(at.x(), 0, std::max(0, window.width() - size.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window.height() - size.height())));
    return {shape, at};
}

QFont tourBalloonFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

// The source marks paragraph breaks with "[P", which becomes a newline.
QString tourFormatText(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("[P"), QLatin1String("\n"));
    return out;
}

bool tourTextFits(const QString& text, BalloonShape shape) {
    const QRect area = balloonGeometry(shape).text;
    const QFontMetrics m(tourBalloonFont());
    const QString formatted = tourFormatText(text);
    // A word wider than the area would be cut rather than wrapped.
    for (const QString& word :
         formatted.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (m.horizontalAdvance(word) > area.width())
            return false;
    // A very tall box lets the text wrap freely, so the fit is decided by the area's height and
    // the width test.
    const QRect used = m.boundingRect(QRect(0, 0, area.width(), 100000),
                                      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, formatted);
    return used.height() <= area.height() && used.width() <= area.width();
}

QString tourStepsFileName() {
    return QString::fromLatin1(kProductNumberText) + QStringLiteral(".tour");
}

// Writes {"steps": [...]} with the screen, shape code and text always present, and control, offset
// and press only when set; a zero offset is left out.
QByteArray tourStepsToJson(const QVector<TourStep>& steps) {
    QJsonArray list;
    for (const TourStep& s : steps) {
        QJsonObject o;
        o[QStringLiteral("screen")] = s.screen;
        o[QStringLiteral("shape")] = balloonShapeCode(s.shape);
        if (!s.control.isEmpty())
            o[QStringLiteral("control")] = s.control;
        if (!s.offset.isNull())
            o[QStringLiteral("offset")] = QJsonArray{s.offset.x(), s.offset.y()};
        o[QStringLiteral("text")] = s.text;
        if (!s.press.isEmpty())
            o[QStringLiteral("press")] = s.press;
        list.append(o);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("steps"), list}}).toJson();
}

// Reads what tourStepsToJson writes and stops at the first bad step, numbering steps from 1 in its
// messages; error is set only when it is given.
std::optional<QVector<TourStep>> tourStepsFromJson(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<QVector<TourStep>> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("the file is damaged"));
    const QJsonArray list = doc.object().value(QStringLiteral("steps")).toArray();
    if (list.isEmpty())
        return fail(QStringLiteral("the file holds no steps"));
    QVector<TourStep> steps;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        TourStep s;
        s.screen = o.value(QStringLiteral("screen")).toString();
        const auto shape = balloonShapeFromCode(o.value(QStringLiteral("shape")).toString());
        if (s.screen.isEmpty() || !shape)
            return fail(QStringLiteral("step %1 is damaged").arg(steps.size() + 1));
        s.shape = *shape;
        s.control = o.value(QStringLiteral("control")).toString();
        if (s.shape != BalloonShape::ST && s.control.isEmpty())
            return fail(QStringLiteral("step %1 points at nothing").arg(steps.size() + 1));
        const QJsonArray off = o.value(QStringLiteral("offset")).toArray();
        // An offset is taken only as an array of exactly two values; anything else leaves the
        // step's offset as it was.
        if (off.size() == 2) {
            const double x = off[0].toDouble(), y = off[1].toDouble();
            // Fractions pass this test and int cuts them toward zero, so 12.7 becomes 12 and −12.7
            // becomes −12.
            if (!(std::abs(x) <= kTourMaxOffset && std::abs(y) <= kTourMaxOffset))
                return fail(QStringLiteral("step %1 is moved too far from its control")
                                .arg(steps.size() + 1));
            s.offset = QPoint(int(x), int(y));
        }
        s.text = o.value(QStringLiteral("text")).toString();
        s.press = o.value(QStringLiteral("press")).toString();
        steps.append(s);
    }
    return steps;
}

// Reads the hand-written tour: "step SCREEN SHAPE [CONTROL [X Y]]" at the margin, indented text
// lines under it, then at most one "press CONTROL". Blank lines and # lines are skipped, and lines
// records each step's source line.
std::optional<TourSource> parseTourSource(const QString& text, QString* error) {
    TourSource out;
    const QStringList lines = text.split(u'\n');
    auto fail = [&](int line, const QString& why) -> std::optional<TourSource> {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return std::nullopt;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString raw = lines[i];
        const QString line = raw.trimmed();
        const int number = i + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Indentation alone marks text, so an indented line that starts with step is treated as
        // text.
        const bool indented = raw.startsWith(u' ') || raw.startsWith(u'\t');
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // The trimmed line is not empty, so words has at least one entry.
        if (!indented && words[0] == QLatin1String("step")) {
            // A step line has three, four or six words; an offset needs both numbers, so five is
            // refused.
            if (words.size() < 3 || words.size() == 5 || words.size() > 6)
                return fail(number, QStringLiteral("a step names its screen, shape and "
                                                   "control, and maybe an offset"));
            TourStep s;
            s.screen = words[1];
            const auto shape = balloonShapeFromCode(words[2]);
            if (!shape)
                return fail(number, QStringLiteral("unknown balloon shape %1").arg(words[2]));
            s.shape = *shape;
            if (words.size() >= 4)
                s.control = words[3];
            if (words.size() == 6) {
                bool okX = false, okY = false;
                s.offset = QPoint(words[4].toInt(&okX), words[5].toInt(&okY));
                if (!okX || !okY)
                    return fail(number, QStringLiteral("the offset must be two numbers"));
                // Widened to 64 bits so that taking the absolute value of the smallest int cannot
                // overflow.
                if (std::abs(qint64(s.offset.x())) > kTourMaxOffset ||
                    std::abs(qint64(s.offset.y())) > kTourMaxOffset)
                    return fail(
                        number,
                        QStringLiteral("the offset is more than %1 pixels").arg(kTourMaxOffset));
            }
            out.steps.append(s);
            out.lines.append(number);
        } else if (!indented && words[0] == QLatin1String("press")) {
            // A press must follow a step and closes it: a second press, or a text line after it,
            // is refused.
            if (out.steps.isEmpty() || words.size() != 2 || !out.steps.last().press.isEmpty())
                return fail(number, QStringLiteral("a step presses one control"));
            out.steps.last().press = words[1];
        } else if (indented && !out.steps.isEmpty() && out.steps.last().press.isEmpty()) {
            QString& t = out.steps.last().text;
            // Wrapped lines are joined with a space, but a line after a "[P" break follows it
            // directly.
            if (!t.isEmpty() && !t.endsWith(QLatin1String("[P")))
                t += u' ';
            t += line;
        } else {
            return fail(number, QStringLiteral("expected \"step\", \"press\" or an indented "
                                               "text line"));
        }
    }
    if (out.steps.isEmpty())
        return fail(lines.size(), QStringLiteral("no steps"));
    return out;
}

// Reads "screen: control control ..." lines into each screen's control list, and a screen named on
// several lines gathers all their controls. A line with no colon, or with the colon first, fails.
std::optional<TourControls> parseTourControls(const QString& text, QString* error) {
    TourControls out;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const int colon = line.indexOf(u':');
        if (colon <= 0) {
            if (error)
                *error = QStringLiteral("line %1: expected \"screen: control ...\"").arg(i + 1);
            return std::nullopt;
        }
        out[line.left(colon).trimmed()] += line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
    }
    return out;
}

// Collects every problem rather than stopping at the first, each prefixed with its step's source
// line; a step on an unknown screen gets no further checks.
QStringList checkTourSteps(const TourSource& source, const TourControls& controls,
                           const QString& mainScreen) {
    QStringList problems;
    for (int i = 0; i < source.steps.size(); ++i) {
        const TourStep& s = source.steps[i];
        const QString where = QStringLiteral("line %1: ").arg(source.lines.value(i));
        if (!controls.contains(s.screen)) {
            problems << where + QStringLiteral("unknown screen %1").arg(s.screen);
            continue;
        }
        const QStringList& names = controls[s.screen];
        if (s.shape == BalloonShape::ST && !s.control.isEmpty())
            problems << where + QStringLiteral("a plain box points at nothing");
        if (s.shape != BalloonShape::ST && s.control.isEmpty())
            problems << where + QStringLiteral("a balloon with a pointer needs a control");
        if (!s.control.isEmpty() && !names.contains(s.control))
            problems << where + QStringLiteral("%1 has no control %2").arg(s.screen, s.control);
        if (!s.press.isEmpty() && !names.contains(s.press))
            problems << where + QStringLiteral("%1 has no control %2").arg(s.screen, s.press);
        if (s.text.trimmed().isEmpty())
            problems << where + QStringLiteral("the step has no text");
        else if (!tourTextFits(s.text, s.shape))
            problems << where + QStringLiteral("the text does not fit its %1 balloon")
                                    .arg(balloonShapeCode(s.shape));
    }
    // The tour must open on the main screen and finish there with nothing left to press.
    if (!source.steps.isEmpty()) {
        if (source.steps.first().screen != mainScreen)
            problems << QStringLiteral("the tour must start on %1").arg(mainScreen);
        if (source.steps.last().screen != mainScreen || !source.steps.last().press.isEmpty())
            problems << QStringLiteral("the tour must end on %1 without pressing anything")
                            .arg(mainScreen);
    }
    return problems;
}
