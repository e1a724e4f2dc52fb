#include "typeset/typeset_engine.h"

#include "platform/num_text.h"
#include "platform/text_measure.h"
#include "platform/ui.h"
#include "typeset/typeset_preview.h"

namespace {
TypesetOutput outputOf(TypesetLayout layout) {
    TypesetOutput out;
    out.outSize = layout.slotSize;
    out.outBold = layout.slotBold;
    for (const TypesetLine& line : layout.lines) {
        out.outText << line.text;
        out.outX.push_back(line.topLeft.x.count());
        out.outY.push_back(line.topLeft.y.count());
    }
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

bool calibrationFailed(const TypesetLayout& layout) {
    return !layout.diagnostics.empty() &&
           layout.diagnostics.front().kind == TypesetDiagnostic::Kind::CalibrationFailed;
}

// Draws a pass on the preview and says what the user must hear about it. A pass that
// could not measure leaves the bare paper.
TypesetOutput presentPass(Canvas& preview, Ui& ui, const TypesetInput& in, TypesetLayout layout,
                          bool showReport) {
    TypesetOutput out = outputOf(std::move(layout));
    if (out.failed) {
        drawTypesetPreviewPaper(preview, out.layout.area);
        failureMessage(ui, QStringLiteral(" in Set_WordingPRO_Pic"), MsgIcon::Exclamation);
        return out;
    }
    drawTypesetPreview(preview, in, out.layout);
    if (showReport && (out.tooManyLines || out.lineTooWide))
        ui.message(out.report + QStringLiteral("\r\nYou might try the FORCE FIT option!"),
                   QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"), MsgIcon::None,
                   MsgButtons::Ok);
    return out;
}
} // namespace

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

void drawTypesetPreview(Canvas& preview, const TypesetInput& in, const TypesetLayout& layout) {
    drawTypesetPreviewPaper(preview, layout.area);
    if (in.artworkAt && in.drawArtwork)
        in.drawArtwork(preview, *in.artworkAt);
    drawTypesetLayout(preview, layout);
    drawRespondHint(preview, layout);
}

TypesetOutput Set_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport) {
    CanvasTextMeasure measure(preview);
    ui.busy(true);
    TypesetLayout layout = layoutTypeset(in, size, measure);
    ui.busy(false);
    return presentPass(preview, ui, in, std::move(layout), showReport);
}

TypesetOutput Show_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in) {
    CanvasTextMeasure measure(preview);
    ui.busy(true);
    TypesetLayout layout = fitTypeset(in, measure);
    ui.busy(false);
    if (calibrationFailed(layout)) {
        failureMessage(ui, QStringLiteral(" in Show_WordingPRO_Pic"), MsgIcon::Information);
        TypesetOutput failed;
        failed.failed = true;
        failed.layout = std::move(layout);
        return failed;
    }
    const bool forceFit = in.mode == TypesetMode::ForceFit;
    TypesetOutput out = presentPass(preview, ui, in, std::move(layout), !forceFit);
    if (forceFit && !out.failed && out.baseSize < kLegibleMinimumPoints)
        ui.message(forceFitReport(out), QStringLiteral("FORCE FIT > LETTERING TOO SMALL"),
                   MsgIcon::None, MsgButtons::Ok);
    return out;
}
