/*
 * Loads, lays out, saves and checks the program that the editor works on, held in a
 * ProgramSession. Program_Load settles the paper option, reads the file, then lays out every page
 * through Program_LayoutAll. That fits the inside pages with FitPage and composes the cover with
 * ComposeCover. Each layout stores its results in the session's per-page recorded, bands, full and
 * tooWide arrays. DataFile_Write serialises recorded into the hand-over file that the printing
 * screen reads, so it must follow a layout. Program_ConfirmLeave decides from the full and tooWide
 * flags.
 */
#include "state/program/program_editor.h"

#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/qt_canvas.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "program/program_cover.h"
#include "program/program_sheet.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/paper/image_store.h"
#include "state/wording/wording_session.h"

#include <QDir>
#include <QFileInfo>

QString programFilePath(const DataModule& dm) {
    return QDir(dm.folder.data())
        .filePath(QStringLiteral("R") + dm.typeCode() + QStringLiteral(".000"));
}

// The path does not depend on the event type, so every type shares one hand-over and the last one
// written is the one printing reads.
QString programHandoverPath(const DataModule& dm) {
    return QDir(dm.folder.root()).filePath(QStringLiteral("~tmp.pgm"));
}

FontSpec programLettering(const DataModule& dm) {
    return ensembleLettering(dm.ensemble);
}

ProgramPageGeometry programGeometry(const DataModule& dm, const ProgramSession& s, int page) {
    return programPageGeometry(s.option, page, dm.paper);
}

ProgramSession Program_Load(DataModule& dm) {
    ProgramSession s;
    Diagnostics notes;
    // Any fallback of the paper option is told at once, before the file is read.
    s.option = usableProgramOption(dm.ensemble.item_layout[10], dm.paper, notes);
    Diagnostics_Tell(dm.ui, notes);
    const bool write = DataFile_Read(dm, s);
    Program_LayoutAll(dm, s);
    // Written once laid out, so that the hand-over holds all three pages.
    if (write)
        DataFile_Write(dm, s);
    return s;
}

bool DataFile_Read(DataModule& dm, ProgramSession& s) {
    const QString path = programFilePath(dm);
    const QString name = QFileInfo(path).fileName();
    // The program is cleared first, so a missing or unreadable file leaves an empty program rather
    // than an earlier one.
    s.program = Program{};
    if (!QFileInfo::exists(path)) {
        dm.ui.message(QStringLiteral("An empty Program will be created!"),
                      QStringLiteral("MISSING FILE > ") + name, MsgIcon::Information);
        return true;
    }
    // A failed read takes the same path as a damaged file, with line left at 0 so the message
    // names no line.
    const auto text = readTextFile(path, 16 * 1024 * 1024);
    QString problem;
    int line = 0;
    if (!text) {
        problem = QStringLiteral("The file could not be read.");
    } else {
        ProgramReadResult read = parseProgram(*text);
        // The parsed program is kept even when damaged, so the editor shows what could be read. A
        // clean parse returns false because there is nothing to rewrite.
        s.program = read.program;
        if (!read.damaged)
            return false;
        problem = read.problem;
        line = read.line;
    }
    // What the user typed is kept before the fields read so far are written over it.
    const QString kept = keepDamagedFile(path);
    QStringList lines{QStringLiteral("The program file ") + QDir::toNativeSeparators(path) +
                          QStringLiteral(" is damaged") +
                          (line > 0 ? QStringLiteral(" at line %1").arg(line) : QString()) +
                          QStringLiteral(":"),
                      problem, QString()};
    // True is returned only when a copy exists, so the partial program overwrites the file only
    // then. Otherwise the original stays on disk until the user saves.
    if (!kept.isEmpty()) {
        lines << QStringLiteral("It was kept as") << QDir::toNativeSeparators(kept)
              << QStringLiteral("and the program is saved with what could be read of it.");
        dm.ui.message(lines.join(kCr), QStringLiteral("MODULE: Program > DataFile_Read"),
                      MsgIcon::Exclamation);
        return true;
    }
    lines << QStringLiteral("It could not be kept, so it is left as it is until you save; the "
                            "editor shows what could be read of it.");
    dm.ui.message(lines.join(kCr), QStringLiteral("MODULE: Program > DataFile_Read"),
                  MsgIcon::Exclamation);
    return false;
}

bool DataFile_Write(DataModule& dm, const ProgramSession& s) {
    QString reason;
    const QString path = programFilePath(dm);
    // The folder is created first, so a first save works when the data folder does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeTextFileAtomic(path, serializeProgram(s.program), &reason)) {
        dm.ui.message(QStringLiteral("The program could not be saved in") + kCr +
                          QDir::toNativeSeparators(path) + kCr + reason,
                      QStringLiteral("PROGRAM NOT SAVED"), MsgIcon::Critical);
        return false;
    }
    // The hand-over is written only after the program file succeeds. When it fails the program
    // file is already saved, yet false is still returned.
    const QString handover = programHandoverPath(dm);
    if (!writeTextFileAtomic(handover, serializeHandover(s.recorded), &reason)) {
        dm.ui.message(QStringLiteral("The typeset pages could not be handed to printing in") + kCr +
                          QDir::toNativeSeparators(handover) + kCr + reason,
                      QStringLiteral("PROGRAM NOT SAVED"), MsgIcon::Critical);
        return false;
    }
    return true;
}

void ComposeCover(DataModule& dm, ProgramSession& s) {
    Diagnostics diagnostics;
    // The cover sets recorded, full and tooWide for its page but not bands, which keeps whatever
    // it held.
    const CoverText text = composeCover(s.program, tagSources(dm), diagnostics);
    QtTextMeasure measure;
    const CoverLayout cover =
        layoutCover(text, programGeometry(dm, s, kProgramCoverPage), programLettering(dm), measure);
    s.recorded[kProgramCoverPage] = cover.lines;
    s.full[kProgramCoverPage] = cover.overflow;
    s.tooWide[kProgramCoverPage] = cover.lineTooWide;
}

PageFit FitPage(DataModule& dm, ProgramSession& s, int page, bool tell) {
    QtTextMeasure measure;
    BusyGuard busy(dm.ui);
    // The font size and spacing that fitInsidePage chooses are written back into the program page,
    // so they are saved with the program.
    PageFit fit = fitInsidePage(s.program.page(page), programGeometry(dm, s, page),
                                programLettering(dm).color, measure);
    ProgramPage& p = s.program.page(page);
    p.fontSize = fit.fontSize;
    p.spacingFactor = fit.spacingFactor;
    s.recorded[std::size_t(page)] = fit.layout.lines;
    s.bands[std::size_t(page)] = fit.layout.bandTops;
    // Any PageFull other than No counts as full; the message title depends on which kind it is.
    s.full[std::size_t(page)] = fit.full != PageFull::No;
    s.tooWide[std::size_t(page)] = fit.layout.lineTooWide;
    if (tell && fit.full != PageFull::No)
        dm.ui.message(QStringLiteral("You must remove a line!"), pageFullTitle(fit.full),
                      MsgIcon::Critical);
    return fit;
}

void Program_LayoutAll(DataModule& dm, ProgramSession& s) {
    // The pages are fitted with tell false, so opening or exporting never shows page-full
    // messages; callers read the flags instead.
    FitPage(dm, s, 2, false);
    FitPage(dm, s, 1, false);
    ComposeCover(dm, s);
}

std::function<void(Canvas&, QPoint)> Program_PrepareArtwork(DataModule& dm, int option) {
    // Only invitation stock has a layout here. Each failing step returns an empty function, which
    // means no artwork.
    const Layout* layout =
        option == ProgramPaper::InvitationStock ? programInvitationLayout(dm.paper) : nullptr;
    if (!layout || !layout->hasArtwork())
        return {};
    // The buffers are reset before the flags are set and the pictures loaded, so no artwork from
    // an earlier layout remains.
    ResetImageBuffers(dm);
    if (!SetArtworkFlags(dm.images, layout->artwork_file))
        return {};
    Load_Pics(dm, LayoutArtwork{layout->artwork_file,
                                QRectF(layout->artwork_left, layout->artwork_top,
                                       layout->artwork_width, layout->artwork_height)});
    const ImageContainer& images = dm.images;
    if (!images.PicturesLoaded || !(images.ArtworkFromFile || images.ArtworkFromMetafile))
        return {};
    // The function captures dm.images by reference, so it draws from the buffers as they are when
    // called, and dm must outlive it.
    return [&images](Canvas& canvas, QPoint at) { PaintPreparedArtwork(images, canvas, at); };
}

QPoint programCoverArtworkAt(const DataModule& dm) {
    const Layout* layout = programInvitationLayout(dm.paper);
    if (!layout)
        return {};
    // This is the artwork's offset from the first area's top-left corner, in twips at 1440 per
    // inch. For example, artwork_left 1.5 and area_left 0.5 give 1440. It is (0, 0) when there is
    // no layout.
    return QPoint(Twips::fromInches(layout->artwork_left - layout->areas[0].area_left).count(),
                  Twips::fromInches(layout->artwork_top - layout->areas[0].area_top).count());
}

std::vector<ProgramExample> Program_Examples(DataModule& dm) {
    const QString path = dm.folder.file(QString::fromLatin1(kProgramExamplesFileName));
    const auto text = readTextFile(path);
    // A missing or unreadable examples file gives an empty list without a message; only parse
    // diagnostics are told.
    if (!text)
        return {};
    Diagnostics diagnostics;
    std::vector<ProgramExample> all = parseExamples(*text, diagnostics);
    Diagnostics_Tell(dm.ui, diagnostics);
    return examplesFor(all, dm.typeCode());
}

bool Program_ConfirmLeave(DataModule& dm, const ProgramSession& s) {
    const bool full = s.full[1] || s.full[2] || s.full[0];
    const bool wide = s.tooWide[0] || s.tooWide[1] || s.tooWide[2];
    if (!full && !wide)
        return true;
    QStringList lines;
    if (full)
        lines << QStringLiteral("There are too many lines in the copy.");
    if (wide)
        lines << QStringLiteral("At least one line is too wide.");
    lines << QStringLiteral("Do you want to EDIT the copy before leaving?");
    // The user is asked whether to edit, so any answer other than Yes lets the editor close.
    return dm.ui.message(lines.join(kCr), QStringLiteral("WORDING ERROR"), MsgIcon::Critical,
                         MsgButtons::YesNo) != MsgAnswer::Yes;
}

QString headingLimitMessage() {
    return QStringLiteral("A page holds at most %1 headings.\r\nRemove one before you insert "
                          "another.")
        .arg(kProgramMaxHeadings);
}

QString itemLimitMessage() {
    return QStringLiteral("A heading holds at most %1 items; the lines after the %1th were "
                          "not kept.\r\nStart a new heading for the rest.")
        .arg(kProgramMaxItems);
}
