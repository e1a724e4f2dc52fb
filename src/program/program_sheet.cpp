/*
 * Decides which paper a program prints on and how its pages land on a sheet.
 * programInvitationLayout accepts an invitation layout only when it is large enough to fold;
 * usableProgramOption and programSheet fall back to plain letter paper, with a diagnostic for the
 * unsupported case. programPageGeometry gives the page sizes the editor lays out in, and they
 * match the text areas programSheet builds. placeProgramPage places the recorded lines again from
 * their alignment codes using the measure it is given. drawProgramSheet hands the placed pages to
 * drawSheet, panel by panel, and then adds the trim guide and the test-print marks.
 */
#include "program/program_sheet.h"

#include "platform/twips.h"
#include "print/transform_canvas.h"

#include <algorithm>

namespace {
constexpr int kCoverMarginStock = 180; // 0.125 inch
constexpr int kPageMargin = 72;        // 0.05 inch
// The least a folded invitation must give an inside page (half the card less an inch
// each way) and the cover, in inches: below that a program cannot be read.
constexpr double kMinInsideWidth = 2.5;
constexpr double kMinInsideHeight = 3.5;
constexpr double kMinCoverSide = 1.5;

// Inches to a twip count.
int inches(double value) {
    return Twips::fromInches(value).count();
}

bool usableInvitation(const Layout& l) {
    // Needs a non-empty, offered layout whose first area is at least 1.5 inches each way. The
    // inside page, half the card less an inch wide and the card less an inch high, must reach 2.5
    // by 3.5; a 7 by 5 card gives exactly 2.5 by 4. The rows and columns must also lie within the
    // grid limits.
    return !l.isEmpty() && !l.notOffered() && !l.areas.isEmpty() &&
           l.areas[0].area_width >= kMinCoverSide && l.areas[0].area_height >= kMinCoverSide &&
           l.card_width / 2.0 - 1.0 >= kMinInsideWidth && l.card_height - 1.0 >= kMinInsideHeight &&
           l.rows > 0 && l.columns > 0 && l.rows <= kMaxGridCount && l.columns <= kMaxGridCount;
}

TextArea area(double left, double top, double width, double height) {
    TextArea a;
    a.area_left = float(left);
    a.area_top = float(top);
    a.area_width = float(width);
    a.area_height = float(height);
    return a;
}

// One row of identical panels, each with the single text area given.
Layout plainSheet(const QString& name, double sheetW, double sheetH, int columns, double panelW,
                  double panelH, const TextArea& text) {
    Layout l;
    l.layout_name = name;
    l.sheet_width = float(sheetW);
    l.sheet_height = float(sheetH);
    l.rows = 1;
    l.columns = columns;
    l.card_width = float(panelW);
    l.card_height = float(panelH);
    l.areas = {text};
    return l;
}

int widthIn(TextMeasure& m, const FontSpec& face, double size, const QString& text) {
    FontSpec f = face;
    f.points = size;
    return m.width(f, text).count();
}
} // namespace

const Layout* programInvitationLayout(const PaperDesign& design) {
    // Layout 1 is tried first and layout 2 only when layout 1 is empty; a non-empty layout 1 that
    // is too small gives nullptr without trying layout 2.
    const Layout& first = design.layout(1);
    const Layout& chosen = first.isEmpty() ? design.layout(2) : first;
    return usableInvitation(chosen) ? &chosen : nullptr;
}

int usableProgramOption(int stored, const PaperDesign& design, Diagnostics& diagnostics) {
    // Letter and CutLetter are kept as stored. InvitationStock is kept only with a usable layout,
    // and warns otherwise. Any other value becomes Letter without a message.
    if (stored == ProgramPaper::Letter || stored == ProgramPaper::CutLetter)
        return stored;
    if (stored == ProgramPaper::InvitationStock) {
        if (programInvitationLayout(design))
            return stored;
        diagnostics.add(Diagnostic{
            QStringLiteral("The program is set to print on the invitation stock, but the paper "
                           "chosen has no invitation\r\nlayout large enough to fold into a "
                           "program (its inside pages need at least\r\n2-1/2 by 3-1/2 inches). "
                           "The program is shown on folded 8-1/2 x 11 inch plain paper\r\n"
                           "instead; choose its paper again in the paper stock selector."),
            QStringLiteral("PROGRAM PAPER"),
            {},
            0,
            {},
            DiagnosticLevel::Warning});
    }
    // No program paper chosen yet: the plain paper every printer takes.
    return ProgramPaper::Letter;
}

ProgramPageGeometry programPageGeometry(int option, int page, const PaperDesign& design) {
    if (option == ProgramPaper::InvitationStock) {
        // Invitation stock without a usable layout falls through to the letter sizes below.
        if (const Layout* l = programInvitationLayout(design)) {
            if (page == kProgramCoverPage)
                return {inches(l->areas[0].area_width), inches(l->areas[0].area_height),
                        kCoverMarginStock};
            return {inches(l->card_width / 2.0 - 1.0), inches(l->card_height - 1.0), kPageMargin};
        }
    }
    if (option == ProgramPaper::CutLetter)
        return {5940, 9000, kPageMargin};
    return {6480, 10800, kPageMargin};
}

QString programPageCaption(int option, int page) {
    const bool cover = page == kProgramCoverPage;
    switch (option) {
    case ProgramPaper::InvitationStock:
        return cover ? QStringLiteral("Cover > Folding Invitation Stock")
                     : QStringLiteral("Insert > Size to Match Cover");
    case ProgramPaper::CutLetter:
        return (cover ? QStringLiteral("Cover") : QStringLiteral("Insert")) +
               QStringLiteral(" > Cut and Folded 7-1/4 x 10-1/4 inch Plain Paper");
    default:
        return (cover ? QStringLiteral("Cover") : QStringLiteral("Insert")) +
               QStringLiteral(" > Folded 8-1/2 x 11 inch Plain Paper");
    }
}

std::optional<ProgramSheet> programSheet(int option, int side, const PaperDesign& design,
                                         Diagnostics& diagnostics) {
    ProgramSheet s;
    s.option = option;
    s.side = side;
    const bool front = side == kProgramFront;
    // The front shows the cover's margin and the back an inside page's margin.
    s.pageMargin = programPageGeometry(option, front ? 0 : 1, design).margin;
    const Layout* invitation = programInvitationLayout(design);
    if (option == ProgramPaper::InvitationStock && invitation) {
        const Layout& inv = *invitation;
        if (front) {
            s.layout = inv;
            s.itemName = QStringLiteral("Cover > Folding Invitation Stock");
            s.paperLabel = QStringLiteral("Invitation Stock");
        } else {
            // The back of the invitation stock: the same sheet, with two half-card panels across
            // and a text area inset half an inch, matching the inside geometry.
            s.layout = plainSheet(
                inv.layout_name, inv.sheet_width, inv.sheet_height, 2, inv.card_width / 2.0,
                inv.card_height, area(0.5, 0.5, inv.card_width / 2.0 - 1.0, inv.card_height - 1.0));
            s.itemName = QStringLiteral("Insert > Folded Plain Paper to match Cover");
            s.paperLabel = QStringLiteral("Invitation stock size");
        }
        s.instruction = QStringLiteral("Print one side only");
    } else if (option == ProgramPaper::CutLetter) {
        // Cut letter front: a landscape sheet with one 10.25 by 7.25 panel whose text area sits in
        // the right half, from 5.6875 inches.
        s.layout = front ? plainSheet(QStringLiteral("Program Cover"), 11, 8.5, 1, 10.25, 7.25,
                                      area(5.6875, 0.5, 4.125, 6.25))
                         : plainSheet(QStringLiteral("Program Insert"), 11, 8.5, 2, 5.125, 7.25,
                                      area(0.5, 0.5, 4.125, 6.25));
        s.itemName = programPageCaption(option, front ? 0 : 1);
        s.paperLabel = QStringLiteral("8-1/2 x 11 Paper");
        s.instruction =
            front ? QStringLiteral("Print first side") : QStringLiteral("Print inside and trim");
        // Only the cut-letter front draws the trim guide.
        s.trimGuide = front;
    } else {
        // The option is normalised to Letter, so later checks of s.option do not see an unusable
        // invitation setting.
        s.option = ProgramPaper::Letter;
        s.layout = front ? plainSheet(QStringLiteral("Program Cover"), 11, 8.5, 1, 11, 8.5,
                                      area(6.0, 0.5, 4.5, 7.5))
                         : plainSheet(QStringLiteral("Program Insert"), 11, 8.5, 2, 5.5, 8.5,
                                      area(0.5, 0.5, 4.5, 7.5));
        s.itemName = programPageCaption(ProgramPaper::Letter, front ? 0 : 1);
        s.paperLabel = QStringLiteral("8-1/2 x 11 Paper");
        s.instruction = front ? QStringLiteral("Print first side") : QStringLiteral("Print inside");
    }
    // Column c shows page c + side: a page past the Right Party Page does not exist.
    if (s.layout.columns + side > kProgramPageCount) {
        diagnostics.add(Diagnostic{
            QStringLiteral("The invitation layout %1 has %2 cards across the sheet; a program "
                           "has only three pages to put on them.\r\nChoose plain paper for the "
                           "program in the paper stock selector.")
                .arg(s.layout.layout_name)
                .arg(s.layout.columns),
            QStringLiteral("PROGRAM PAPER"),
            {},
            0,
            s.layout.layout_name,
            DiagnosticLevel::Error});
        return std::nullopt;
    }
    // Every row repeats the same pages across; on the back, side 1 puts pages 1 and 2 in a
    // two-column sheet.
    for (int r = 0; r < s.layout.rows; ++r)
        for (int c = 0; c < s.layout.columns; ++c)
            s.panelPages.push_back(c + side);
    return s;
}

FontSpec programFace(int page, const FontSpec& lettering) {
    // Inside pages use Arial at the lettering's size and colour; the cover keeps the lettering
    // face.
    return page == kProgramCoverPage ? lettering
                                     : insidePageFont(lettering.points, lettering.color);
}

// Each line keeps its recorded y and size, while x and width are measured again with this measure
// from the alignment code.
TypesetLayout placeProgramPage(const std::vector<ProgramLine>& lines, const FontSpec& face,
                               int areaWidth, int margin, TextMeasure& measure) {
    TypesetLayout out;
    out.face = face;
    auto add = [&](const ProgramLine& line, int x, int w) {
        TypesetLine t;
        t.text = line.text;
        t.font = face;
        t.font.points = line.size;
        t.anchor = TwipPoint{Twips(x), Twips(line.y)};
        t.align = TextAlign::Left;
        t.topLeft = t.anchor;
        t.width = Twips(w);
        out.lines.push_back(t);
    };
    const int inner = areaWidth - 2 * margin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ProgramLine& line = lines[i];
        switch (line.code) {
        case ProgramAlign::Center: {
            const int w = widthIn(measure, face, line.size, line.text);
            add(line, (areaWidth - w) / 2, w);
            break;
        }
        case ProgramAlign::Left:
        case ProgramAlign::Indent:
            add(line, margin + (line.code == ProgramAlign::Indent ? kSubHeadIndent : 0),
                widthIn(measure, face, line.size, line.text));
            break;
        case ProgramAlign::Right: {
            const int w = widthIn(measure, face, line.size, line.text);
            add(line, areaWidth - margin - w, w);
            break;
        }
        case ProgramAlign::Leader: {
            // Between the heading before it and the item after it, measured here.
            if (i == 0 || i + 1 >= lines.size())
                break;
            const ProgramLine& head = lines[i - 1];
            const int indent = head.code == ProgramAlign::Indent ? kSubHeadIndent : 0;
            const int headWidth = widthIn(measure, face, head.size, head.text);
            const int gap = inner - widthIn(measure, face, lines[i + 1].size, lines[i + 1].text) -
                            headWidth - indent;
            const int room = gap - widthIn(measure, face, line.size, QStringLiteral(". "));
            const int dot = std::max(1, widthIn(measure, face, line.size, QStringLiteral(".")));
            const int blank = widthIn(measure, face, line.size, QStringLiteral(" "));
            // With room 1900, blank 50 and dot 40, the estimate is (1900 - 100) / 40 = 45 dots,
            // and the loop below drops dots until the leader fits.
            int dots = std::max(0, (room - 2 * blank) / dot);
            QString leader;
            int w = 0;
            for (;; --dots) {
                leader = QLatin1Char(' ') + QString(dots, QLatin1Char('.')) + QLatin1Char(' ');
                w = widthIn(measure, face, line.size, leader);
                if (w <= room || dots == 0)
                    break;
            }
            // No leader is placed when no dots fit.
            if (dots == 0)
                break;
            ProgramLine rebuilt = line;
            rebuilt.text = leader;
            add(rebuilt, margin + indent + headWidth + (gap - w) / 2, w);
            break;
        }
        }
    }
    return out;
}

std::vector<TypesetLayout> placeProgramSheet(const ProgramSheet& sheet, const ProgramPages& pages,
                                             const FontSpec& lettering, TextMeasure& measure) {
    // The area width comes from the layout's first text area. Pages that no panel shows stay as
    // empty layouts.
    const int areaWidth =
        sheet.layout.areas.isEmpty() ? 0 : inches(sheet.layout.areas[0].area_width);
    std::vector<TypesetLayout> placed(kProgramPageCount);
    for (int page = 0; page < kProgramPageCount; ++page) {
        const bool shown = std::find(sheet.panelPages.begin(), sheet.panelPages.end(), page) !=
                           sheet.panelPages.end();
        if (shown)
            placed[std::size_t(page)] =
                placeProgramPage(pages[std::size_t(page)], programFace(page, lettering), areaWidth,
                                 page == kProgramCoverPage ? 0 : sheet.pageMargin, measure);
    }
    return placed;
}

SheetSpec programSheetSpec(const ProgramSheet& sheet,
                           std::function<void(Canvas&, QPoint)> drawArtwork) {
    SheetSpec sheetSpec;
    sheetSpec.layout = sheet.layout;
    sheetSpec.item = 10;
    sheetSpec.itemName = sheet.itemName;
    // Only the cover on invitation stock carries the invitation's artwork.
    if (sheet.option == ProgramPaper::InvitationStock && sheet.side == kProgramFront)
        sheetSpec.drawArtwork = std::move(drawArtwork);
    else
        sheetSpec.layout.artwork_file = QString::fromLatin1(kNoArtwork);
    return sheetSpec;
}

void drawProgramSheet(Canvas& device, const ProgramSheet& sheet,
                      const std::vector<TypesetLayout>& placed, const ProgramSheetOptions& options,
                      std::function<void(Canvas&, QPoint)> drawArtwork) {
    SheetSpec sheetSpec = programSheetSpec(sheet, std::move(drawArtwork));
    sheetSpec.frames = options.frames;
    sheetSpec.deviceOffset = options.deviceOffset;
    std::vector<const TypesetLayout*> cards;
    // Cards follow panelPages, one per panel; a page number outside placed gives a null card.
    for (int page : sheet.panelPages)
        cards.push_back(std::size_t(page) < placed.size() ? &placed[std::size_t(page)] : nullptr);
    drawSheet(device, sheetSpec, cards);

    // Draws in sheet coordinates, shifted to where the sheet sits on the device.
    TransformCanvas onSheet(device, 0, sheetOnDevice(sheetSpec).topLeft());
    const std::vector<QRect> panels = sheetCards(sheet.layout);
    if (options.testPrint)
        for (const QRect& panel : panels)
            onSheet.drawRect(panel, PenSpec{});
    // A dotted frame around the first panel, with the trim note one and a half text heights above
    // it.
    if (sheet.trimGuide && !panels.empty()) {
        const QRect& panel = panels.front();
        onSheet.drawRect(panel, PenSpec{Qt::black, 0, LineStyle::Dot});
        onSheet.setFont(FontSpec{QStringLiteral("Arial"), 10.0, false, false, Qt::black});
        const int h = onSheet.textHeight();
        onSheet.drawText(QPoint(panel.left(), panel.top() - h * 3 / 2),
                         QString::fromLatin1(kTrimNote));
    }
    // The sheet's caption at the sheet's top-left corner, for test prints only.
    if (options.testPrint) {
        onSheet.setFont(FontSpec{QStringLiteral("Arial"), 12.0, false, false, Qt::black});
        onSheet.drawText(QPoint(0, 0), sheet.itemName);
    }
}

int programCopyCount(const GuestList& guests) {
    // Adds only positive attending_event counts, in 64 bits so the sum cannot overflow before it
    // is capped at a million.
    qint64 total = 0;
    for (const GuestRecord& g : guests.records)
        if (g.attending_event > 0)
            total += g.attending_event;
    return int(std::min<qint64>(total, 1000000));
}
