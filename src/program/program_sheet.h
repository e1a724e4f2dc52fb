#pragma once

#include "guests/guest_list.h"
#include "paper/paper_design.h"
#include "platform/diagnostics.h"
#include "print/sheet_drawing.h"
#include "program/program_file.h"
#include "program/program_layout.h"
#include "typeset/typeset_layout.h"

#include <optional>
#include <vector>

// The program paper options (item 10 of the ensemble): folding invitation stock, folded
// Letter plain paper, Letter plain paper cut and folded to 7-1/4 by 10-1/4 inches.
namespace ProgramPaper {
inline constexpr int InvitationStock = 1;
inline constexpr int Letter = 2;
inline constexpr int CutLetter = 3;
} // namespace ProgramPaper

inline constexpr int kProgramFront = 0;
inline constexpr int kProgramBack = 1;

// The invitation layout a program on invitation stock follows: layout 1, or layout 2 when
// slot 1 is empty; nothing when neither gives a page to set the program on.
const Layout* programInvitationLayout(const PaperDesign& design);

// The option the program is set on: the stored one, or folded Letter paper when none is
// chosen or the invitation stock gives no usable page (with a note why).
int usableProgramOption(int stored, const PaperDesign& design, Diagnostics& diagnostics);

// The editor's page for an option (usable) and a page 0..2.
ProgramPageGeometry programPageGeometry(int option, int page, const PaperDesign& design);
// The editor's caption for an option and a page.
QString programPageCaption(int option, int page);

// One side of the program's sheet: panels in a grid, each showing one page.
struct ProgramSheet {
    int option = ProgramPaper::Letter;
    int side = kProgramFront;
    // The sheet, its panels as cards and the text area of a panel as area 1.
    Layout layout;
    std::vector<int> panelPages; // per panel, row by row: the page 0..2 it shows
    int pageMargin = 0;          // the editor's margin, kept inside the text area
    QString itemName;            // heads the window
    QString paperLabel;
    QString instruction;
    bool trimGuide = false; // cut-down Letter: the trim line and the note above it
};

// Nothing (and an error) for an invitation layout with more columns than pages.
std::optional<ProgramSheet> programSheet(int option, int side, const PaperDesign& design,
                                         Diagnostics& diagnostics);

// The face a side is printed in: the lettering on the cover, Arial inside.
FontSpec programFace(int page, const FontSpec& lettering);

// A page's recorded lines placed again with the device's widths inside a text area:
// centred lines across it, headings at the margin, items flush right, leaders rebuilt
// between each heading and its first item.
TypesetLayout placeProgramPage(const std::vector<ProgramLine>& lines, const FontSpec& face,
                               int areaWidth, int margin, TextMeasure& measure);

// The pages of a sheet side, placed for the device that measure measures.
std::vector<TypesetLayout> placeProgramSheet(const ProgramSheet& sheet, const ProgramPages& pages,
                                             const FontSpec& lettering, TextMeasure& measure);

// The sheet settings drawSheet takes for a program side.
SheetSpec programSheetSpec(const ProgramSheet& sheet,
                           std::function<void(Canvas&, QPoint)> drawArtwork = {});

struct ProgramSheetOptions {
    bool testPrint = false; // panel outlines and the paper's name in the corner
    bool frames = false;    // previews: text areas and line boxes
    QPoint deviceOffset;    // the printer's shift
};

// Draws one side of the program sheet: the panels through the sheet drawing every
// printout uses, then the trim guide and the test print's marks.
void drawProgramSheet(Canvas& device, const ProgramSheet& sheet,
                      const std::vector<TypesetLayout>& placed, const ProgramSheetOptions& options,
                      std::function<void(Canvas&, QPoint)> drawArtwork = {});

// One program per attending guest: the positive attendance counts added up.
int programCopyCount(const GuestList& guests);
// A count above this is asked about before it goes to the printer.
inline constexpr int kLargeProgramCount = 500;

inline constexpr const char* kTrimNote =
    "Flip paper over. Print opposite side (Service & Party pages). Trim Program on all four "
    "sides to 10-1/4 wide by 7-1/4 high (dotted line).";
