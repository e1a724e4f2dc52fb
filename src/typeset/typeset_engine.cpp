#include "typeset/typeset_engine.h"

#include "platform/num_text.h"
#include "platform/ui.h"

#include <cmath>

namespace {
constexpr int kMargin = 180;
constexpr double kRespondHintPoints = 10.0;
const QString kCalibrationText = QStringLiteral("Nineteen Hundred and Ninety-eight");
constexpr int kCalibrationWidth = 3744; // 2.6 inches

double round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

double factorOf(const QStringList& scales, int i) {
    if (i < 0 || i >= scales.size())
        return 1.0;
    const double f = scales[i].trimmed().toDouble();
    return f == 0.0 ? 1.0 : f;
}

bool boldOf(const QStringList& weights, int i) {
    return i >= 0 && i < weights.size() && weights[i] == QLatin1String("B");
}

// A factor other than 1 is set a little tighter than its size would suggest.
double advanceFactor(double f) {
    return f == 1.0 ? 1.0 : f * 0.85;
}

int heightOfM(Canvas& c, const FontSpec& face, double points, bool bold) {
    FontSpec f = face;
    f.points = points;
    f.bold = bold;
    c.setFont(f);
    return c.textHeight();
}

QString respondHint(const TypesetInput& in) {
    if (in.item != kRespondCardItem)
        return {};
    if (in.respondFootnote == 1)
        return QStringLiteral("Please specify with a number");
    if (in.respondFootnote == 2)
        return QStringLiteral("Please indicate your choice using a numeric entry");
    return {};
}

// The print job sets the hint a little lower than the preview, 360 twips above the
// area's foot; the room kept covers both.
int hintBlock(Canvas& c, const FontSpec& face) {
    return std::max(heightOfM(c, face, kRespondHintPoints, false), kMargin);
}

// Force Fit keeps shrinking where ROR Uzararo would have said that the wording does not
// fit; lettering this small must not reach expensive paper unnoticed.
QString forceFitReport(const TypesetOutput& out) {
    const bool fits = !out.tooManyLines && !out.lineTooWide;
    QString text = fits ? QStringLiteral("FORCE FIT had to reduce the lettering to") +
                              numText(out.baseSize) + QStringLiteral(" points.\r\n")
                        : out.report + QStringLiteral("FORCE FIT cannot fit the wording even at") +
                              numText(out.baseSize) + QStringLiteral(" points.\r\n");
    text += QStringLiteral("Lettering below") + numText(kLegibleMinimumPoints) +
            QStringLiteral(" points is hard to read in print.\r\n\r\n"
                           "You should edit the wording, or choose a paper stock\r\n"
                           "with a larger wording area.");
    return text;
}

void failureMessage(Ui& ui, const QString& where, MsgIcon icon) {
    ui.message(QStringLiteral("This error may be due to:\r\n"
                              "1) No printer connected\r\n"
                              "2) No or Bad printer driver\r\n"
                              "3) Spaces in a Network Printer Name\r\n"
                              "4) Bad Font or Windows font manager problem"),
               QStringLiteral("The font system could not measure text") + where, icon);
}
} // namespace

QRect typesetMarginFrame(int areaWidth, int areaHeight) {
    return QRect(kMargin, kMargin, areaWidth - 2 * kMargin, areaHeight - 2 * kMargin);
}

FontSpec typesetFace(const TypesetInput& in) {
    if (in.item == kDirectionCardItem)
        return FontSpec{QStringLiteral("Arial"), in.letteringFont.points, false, false, Qt::black};
    return in.letteringFont;
}

std::optional<double> calibrateBaseSize(Canvas& measure, const FontSpec& face) {
    FontSpec f = face;
    double size = 7.8;
    // Bounded: a font system that measures nothing must not hang the screen.
    for (int step = 0; step < 1000; ++step) {
        size = round4(size + 0.2);
        f.points = size;
        measure.setFont(f);
        if (measure.textWidth(kCalibrationText) > kCalibrationWidth)
            return size;
    }
    return std::nullopt;
}

TypesetOutput Set_WordingPRO_Pic(Canvas& c, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport) {
    TypesetOutput out;
    ui.busy(true);
    const int W = in.areaWidth;
    const int H = in.areaHeight;
    c.drawRect(QRect(0, 0, W, H), PenSpec{Qt::white}, QColor(Qt::white));
    c.drawRect(typesetMarginFrame(W, H), PenSpec{QColor(255, 0, 0)});

    const FontSpec face = typesetFace(in);
    const double e = (W - 2 * kMargin > 8640 && H - 2 * kMargin > 8640) ? 1.5 : 1.0;
    const double base = round4(size * e);
    out.baseSize = base;
    out.passSize = size;

    const int lineCount = int(in.lineText.size());
    const int leftCount = int(in.leftFootnote.size());
    const int rightCount = int(in.rightFootnote.size());
    const int slotCount = lineCount + leftCount + rightCount + 2;
    for (int i = 0; i < slotCount; ++i) {
        out.outSize.push_back(base * factorOf(in.lineScale, i));
        out.outBold.push_back(boldOf(in.lineWeight, i));
    }

    const int M = heightOfM(c, face, base, face.bold);
    if (M <= 0) {
        ui.busy(false);
        failureMessage(ui, QStringLiteral(" in Set_WordingPRO_Pic"), MsgIcon::Exclamation);
        out.failed = true;
        return out;
    }
    const int a = std::max(leftCount, rightCount);
    // The foot of the area belongs to the footnotes and to the respond card's hint; the
    // hint is kept free like a one-line footnote, so that no wording line prints over it.
    double foot = double(a) * M;
    int footSlots = a == 0 ? 0 : a + 1;
    const QString hintText = respondHint(in);
    if (!hintText.isEmpty()) {
        foot = std::max(foot, double(hintBlock(c, face)));
        footSlots = std::max(footSlots, 2);
    }
    const double Q = H - foot - 360;
    const int S = in.lineSlots + footSlots;

    double h = 540.0 * e;
    double g = h * S;
    while (!(Q > g) && !(h <= 0.85 * M)) {
        h *= 0.95;
        g = h * S;
    }
    out.linePitch = int(std::lround(h));

    double V = 0;
    if (lineCount == 1) {
        V = heightOfM(c, face, out.outSize[0], out.outBold[0]);
    } else {
        for (int i = 0; i < lineCount; ++i)
            V += h * advanceFactor(factorOf(in.lineScale, i));
    }

    if (in.artworkAt && in.drawArtwork)
        in.drawArtwork(c, *in.artworkAt);

    double y = (H - foot - V + h / 2.0) / 2.0;
    if (lineCount > 0)
        y -= heightOfM(c, face, out.outSize[0], out.outBold[0]) / 6.0;

    QStringList tooWideLines;
    for (int i = 0; i < lineCount; ++i) {
        FontSpec f = face;
        f.points = out.outSize[i];
        f.bold = out.outBold[i];
        c.setFont(f);
        const int yi = int(std::lround(y));
        c.drawText(QPoint(W / 2, yi), in.lineText[i], 0, TextAlign::Center);
        const int width = c.textWidth(in.lineText[i]);
        const int x = int(std::floor((W - width) / 2.0));
        out.outText << in.lineText[i];
        out.outX.push_back(x);
        out.outY.push_back(yi);
        if (x < kMargin)
            tooWideLines << in.lineText[i];
        y += h * advanceFactor(factorOf(in.lineScale, i));
    }

    FontSpec plain = face;
    plain.points = base;
    plain.bold = false;
    if (!hintText.isEmpty()) {
        FontSpec hint = plain;
        hint.points = kRespondHintPoints;
        c.setFont(hint);
        c.drawText(QPoint(W / 2, H - c.textHeight() - kMargin), hintText, 0, TextAlign::Center);
    }

    c.setFont(plain);
    const int lineHeight = c.textHeight();
    QStringList wideLeft, wideRight;
    int fy = H - leftCount * M - kMargin;
    for (const QString& line : in.leftFootnote) {
        c.drawText(QPoint(kMargin, fy), line, 0, TextAlign::Left);
        out.outText << line;
        out.outX.push_back(kMargin);
        out.outY.push_back(fy);
        if (c.textWidth(line) > W - 2 * kMargin)
            wideLeft << line;
        fy += lineHeight;
    }
    fy = H - rightCount * M - kMargin;
    for (const QString& line : in.rightFootnote) {
        const int width = c.textWidth(line);
        c.drawText(QPoint(W - kMargin, fy), line, 0, TextAlign::Right);
        out.outText << line;
        out.outX.push_back(W - width - kMargin);
        out.outY.push_back(fy);
        if (width > W - 2 * kMargin)
            wideRight << line;
        fy += lineHeight;
    }
    out.outCount = int(out.outText.size());

    out.tooManyLines = Q < g;
    out.lineTooWide = !tooWideLines.isEmpty() || !wideLeft.isEmpty() || !wideRight.isEmpty();
    if (out.tooManyLines)
        out.report += QStringLiteral("TOO MANY LINES > You should edit the wording.\r\n");
    for (const auto& l : tooWideLines)
        out.report += QStringLiteral("WORDING LINE > ") + l + QStringLiteral("\r\n");
    for (const auto& l : wideLeft)
        out.report += QStringLiteral("LEFT FOOTNOTE > ") + l + QStringLiteral("\r\n");
    for (const auto& l : wideRight)
        out.report += QStringLiteral("RIGHT FOOTNOTE > ") + l + QStringLiteral("\r\n");
    ui.busy(false);

    if (showReport && (out.tooManyLines || out.lineTooWide))
        ui.message(out.report + QStringLiteral("\r\nYou might try the FORCE FIT option!"),
                   QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"), MsgIcon::None,
                   MsgButtons::Ok);
    return out;
}

TypesetOutput Show_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in) {
    const auto calibrated = calibrateBaseSize(preview, typesetFace(in));
    if (!calibrated) {
        failureMessage(ui, QStringLiteral(" in Show_WordingPRO_Pic"), MsgIcon::Information);
        TypesetOutput failed;
        failed.failed = true;
        return failed;
    }
    if (in.mode == TypesetMode::RorUzararo) {
        TypesetOutput out = Set_WordingPRO_Pic(preview, ui, in, *calibrated, true);
        out.calibratedSize = *calibrated;
        return out;
    }
    double size = *calibrated;
    for (;;) {
        const TypesetOutput trial = Set_WordingPRO_Pic(preview, ui, in, size, false);
        if (trial.failed)
            return trial;
        if (!trial.tooManyLines && !trial.lineTooWide)
            break;
        const double next = round4(size - 0.5);
        if (next < kForceFitMinimumPoints)
            break;
        size = next;
    }
    TypesetOutput out = Set_WordingPRO_Pic(preview, ui, in, size, false);
    out.calibratedSize = *calibrated;
    if (!out.failed && out.baseSize < kLegibleMinimumPoints)
        ui.message(forceFitReport(out), QStringLiteral("FORCE FIT > LETTERING TOO SMALL"),
                   MsgIcon::None, MsgButtons::Ok);
    return out;
}
