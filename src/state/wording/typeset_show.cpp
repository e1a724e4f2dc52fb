/*
 * Runs the typesetting engine against a canvas and turns the result into a drawing and user
 * messages. Set_WordingPRO_Pic lays out one pass at a given size. Show_WordingPRO_Pic lets
 * fitTypeset choose according to the input's mode. Both measure text through the canvas, with the
 * UI marked busy only during layout, and then pass the layout to presentPass. presentPass draws
 * the layout only when measuring worked.
 */
#include "state/wording/typeset_show.h"

#include "platform/num_text.h"
#include "platform/text_measure.h"
#include "platform/ui.h"

namespace {
void failureMessage(Ui& ui, const QString& where, MsgIcon icon) {
    ui.message(QStringLiteral("This error may be due to:\r\n"
                              "1) No printer connected\r\n"
                              "2) No or Bad printer driver\r\n"
                              "3) Spaces in a Network Printer Name\r\n"
                              "4) Bad Font or Windows font manager problem"),
               QStringLiteral("The font system could not measure text") + where, icon);
}

// Only the first diagnostic is checked; a calibration failure further down the list is not
// detected here.
bool calibrationFailed(const TypesetLayout& layout) {
    return !layout.diagnostics.empty() &&
           layout.diagnostics.front().kind == TypesetDiagnostic::Kind::CalibrationFailed;
}

// Draws a pass and says what the user must hear about it; a pass that could not measure
// draws nothing.
TypesetOutput presentPass(Canvas& canvas, Ui& ui, const TypesetInput& in, TypesetLayout layout,
                          bool showReport) {
    TypesetOutput out = typesetOutputOf(std::move(layout));
    if (out.failed) {
        // The same location text is used whichever public function led here.
        failureMessage(ui, QStringLiteral(" in Set_WordingPRO_Pic"), MsgIcon::Exclamation);
        return out;
    }
    drawTypesetWording(canvas, in, out.layout);
    // The out-of-range report suggests Force Fit, so Show_WordingPRO_Pic turns it off when Force
    // Fit is already the mode.
    if (showReport && (out.tooManyLines || out.lineTooWide))
        ui.message(out.report + QStringLiteral("\r\nYou might try the FORCE FIT option!"),
                   QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"), MsgIcon::None,
                   MsgButtons::Ok);
    return out;
}
} // namespace

TypesetOutput Set_WordingPRO_Pic(Canvas& canvas, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport) {
    CanvasTextMeasure measure(canvas);
    ui.busy(true);
    TypesetLayout layout = layoutTypeset(in, size, measure);
    ui.busy(false);
    return presentPass(canvas, ui, in, std::move(layout), showReport);
}

TypesetOutput Show_WordingPRO_Pic(Canvas& canvas, Ui& ui, const TypesetInput& in) {
    CanvasTextMeasure measure(canvas);
    ui.busy(true);
    TypesetLayout layout = fitTypeset(in, measure);
    ui.busy(false);
    // A calibration failure returns before presentPass, with an Information icon and nothing
    // drawn; the layout is kept in the output.
    if (calibrationFailed(layout)) {
        failureMessage(ui, QStringLiteral(" in Show_WordingPRO_Pic"), MsgIcon::Information);
        TypesetOutput failed;
        failed.failed = true;
        failed.layout = std::move(layout);
        return failed;
    }
    const bool forceFit = in.mode == TypesetMode::ForceFit;
    TypesetOutput out = presentPass(canvas, ui, in, std::move(layout), !forceFit);
    // In Force Fit this is the only fit message, and it shows only when the chosen base size is
    // below kLegibleMinimumPoints.
    if (forceFit && !out.failed && out.baseSize < kLegibleMinimumPoints)
        ui.message(forceFitReport(out), QStringLiteral("FORCE FIT > LETTERING TOO SMALL"),
                   MsgIcon::None, MsgButtons::Ok);
    return out;
}
