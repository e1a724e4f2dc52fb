/*
 * Turns a finished layout into the flat per-line output that the preview and print job read. It
 * also builds the text reports for out-of-range layouts and for Force Fit, and draws a layout with
 * its artwork and respond hint. typesetOutputOf reads every field before moving the layout into
 * the output, so the copied values and the stored layout agree.
 */
#include "typeset/typeset_engine.h"

#include "platform/num_text.h"
#include "platform/text_measure.h"

TypesetOutput typesetOutputOf(TypesetLayout layout) {
    TypesetOutput out;
    out.outSize = layout.slotSize;
    out.outBold = layout.slotBold;
    for (const TypesetLine& line : layout.lines) {
        out.outText << line.text;
        // Positions are stored as twip counts of each line's top-left corner, not of its alignment
        // anchor.
        out.outX.push_back(line.topLeft.x.count());
        out.outY.push_back(line.topLeft.y.count());
    }
    // The count follows the lines, so it includes footnote lines as well as wording lines.
    out.outCount = int(out.outText.size());
    out.tooManyLines = layout.tooManyLines;
    out.lineTooWide = layout.lineTooWide;
    out.baseSize = layout.baseSize;
    out.calibratedSize = layout.calibratedSize;
    out.passSize = layout.passSize;
    out.linePitch = layout.linePitch.count();
    out.report = typesetReport(layout);
    out.failed = layout.failed();
    out.layout = std::move(layout);
    return out;
}

// Force Fit keeps shrinking where ROR Uzararo would have said that the wording does not
// fit; lettering this small must not reach expensive paper unnoticed.

QString forceFitReport(const TypesetOutput& out) {
    // A fitting result reports only the reduced size. A failing one leads with the out-of-range
    // report. Both end with the legibility warning.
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

QString typesetReport(const TypesetLayout& layout) {
    QString report;
    for (const TypesetDiagnostic& d : layout.diagnostics) {
        switch (d.kind) {
        case TypesetDiagnostic::Kind::TooManyLines:
            report += QStringLiteral("TOO MANY LINES > You should edit the wording.\r\n");
            break;
        case TypesetDiagnostic::Kind::WordingLineTooWide:
            report += QStringLiteral("WORDING LINE > ") + d.line + QStringLiteral("\r\n");
            break;
        case TypesetDiagnostic::Kind::LeftFootnoteTooWide:
            report += QStringLiteral("LEFT FOOTNOTE > ") + d.line + QStringLiteral("\r\n");
            break;
        case TypesetDiagnostic::Kind::RightFootnoteTooWide:
            report += QStringLiteral("RIGHT FOOTNOTE > ") + d.line + QStringLiteral("\r\n");
            break;
        // Measuring failures add no text; they surface through failed instead.
        case TypesetDiagnostic::Kind::CalibrationFailed:
        case TypesetDiagnostic::Kind::MeasureFailed:
            break;
        }
    }
    return report;
}

std::optional<double> calibrateBaseSize(Canvas& measure, const FontSpec& face) {
    CanvasTextMeasure canvasMeasure(measure);
    return calibrateBaseSize(canvasMeasure, face);
}

void drawTypesetWording(Canvas& canvas, const TypesetInput& in, const TypesetLayout& layout) {
    // Artwork is drawn first so the lines paint over it, and only when both a position and a
    // drawing function are supplied.
    if (in.artworkAt && in.drawArtwork)
        in.drawArtwork(canvas, *in.artworkAt);
    drawTypesetLayout(canvas, layout);
    drawRespondHint(canvas, layout);
}
