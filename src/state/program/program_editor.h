#pragma once

#include "program/program.h"
#include "program/program_examples.h"
#include "program/program_file.h"
#include "program/program_layout.h"

#include <array>
#include <functional>
#include <QPoint>
#include <vector>

class DataModule;

// One opening of the program editor: the program, the paper it is set on and each page
// as last laid out.
struct ProgramSession {
    Program program;
    int option = 2; // the program paper the pages are set on
    ProgramPages recorded;
    std::array<std::vector<int>, kProgramPageCount> bands; // the mouse's bands per page
    std::array<bool, kProgramPageCount> full{};            // a page that cannot be fitted
    std::array<bool, kProgramPageCount> tooWide{};         // a line wider than its page
    int lastPage = 1; // the inside page shown last, for the way back from printing
};

// data/R<type code>.000: one program per event type.
QString programFilePath(const DataModule& dm);
// The hand-over to printing, in the application folder.
QString programHandoverPath(const DataModule& dm);

// The lettering of the ensemble: the cover's face.
FontSpec programLettering(const DataModule& dm);
ProgramPageGeometry programGeometry(const DataModule& dm, const ProgramSession& s, int page);

// Opening: the paper option (falling back to plain paper with a message), the file, and
// all three pages laid out.
ProgramSession Program_Load(DataModule& dm);

// Reads the program file. A missing one starts empty; a damaged one is kept beside
// itself and the user told. True when the file is to be written (created, or replaced
// by what could be read of it) once the pages are laid out.
bool DataFile_Read(DataModule& dm, ProgramSession& s);
// Writes the program file and the hand-over of all three pages; false (after telling the
// user) when either could not be written.
bool DataFile_Write(DataModule& dm, const ProgramSession& s);

// Composes and lays out the cover.
void ComposeCover(DataModule& dm, ProgramSession& s);
// Fits an inside page after an edit; tells the user when it cannot be fitted.
PageFit FitPage(DataModule& dm, ProgramSession& s, int page, bool tell = true);
// Lays out every page again without messages.
void Program_LayoutAll(DataModule& dm, ProgramSession& s);

// The invitation's artwork for a cover on invitation stock, prepared for drawing with
// its top-left corner at the point; empty for plain paper or a layout without artwork.
std::function<void(Canvas&, QPoint)> Program_PrepareArtwork(DataModule& dm, int option);
// Where that artwork lies on the cover page (twips from the page's corner).
QPoint programCoverArtworkAt(const DataModule& dm);

// The example programs for the current event type.
std::vector<ProgramExample> Program_Examples(DataModule& dm);

// Leaving: asks whether to go back and edit when a page is too full or a line too wide.
// True when the editor may close.
bool Program_ConfirmLeave(DataModule& dm, const ProgramSession& s);

// The cover title list's and the heading list's limits, as the editor tells them.
QString headingLimitMessage();
QString itemLimitMessage();
