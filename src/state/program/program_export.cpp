/*
 * Prints one side of the saved event program without the editor, through the same steps the editor
 * and the print screen take. The saved file is read strictly: readSavedProgram returns error text
 * where the editor would repair and rewrite. The program is laid out as Program_LayoutAll does,
 * and a side with an overflowing page is refused. The recorded pages are passed through the
 * hand-over serialisation in memory to build a ProgramPrintSession; no file is written. The sheet
 * is then set up, the printer checked and turned, and one copy printed. Paper-option notes become
 * warnings, and every failure becomes r.error.
 */
#include "state/program/program_export.h"

#include "platform/text_files.h"
#include "program/program_sheet.h"
#include "state/data_module.h"
#include "state/printer_checks.h"
#include "state/program/program_editor.h"
#include "state/program/program_print.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Indexed by page number: 0 is the cover, 1 and 2 are the inside pages.
const char* const kPageNames[kProgramPageCount] = {"cover", "Left Service Page",
                                                   "Right Party Page"};

// The saved program as the editor would open it; an error instead of the editor's
// repairs, which would write over the user's file.
QString readSavedProgram(const DataModule& dm, ProgramSession& s) {
    const QString path = QDir::toNativeSeparators(programFilePath(dm));
    // Existence is checked first, so a missing file gets its own message rather than a read
    // failure.
    if (!QFileInfo::exists(programFilePath(dm)))
        return QStringLiteral("the event has no program yet (%1); compose it in the program "
                              "editor first")
            .arg(path);
    const auto text = readTextFile(programFilePath(dm), 16 * 1024 * 1024);
    if (!text)
        return QStringLiteral("the program file %1 could not be read").arg(path);
    const ProgramReadResult read = parseProgram(*text);
    if (read.damaged)
        return QStringLiteral("the program file %1 is damaged at line %2: %3; open the program "
                              "editor to repair it")
            .arg(path)
            .arg(read.line)
            .arg(read.problem);
    s.program = read.program;
    return {};
}

// Why a page of the side would print off its paper; empty when every page fits.
QString pageProblem(const ProgramSession& s, bool inside) {
    // The inside side checks pages 1 and 2, the cover side only page 0. The first problem found is
    // returned, with a full page reported before a wide line.
    for (int page = inside ? 1 : 0; page <= (inside ? 2 : 0); ++page) {
        const QString name = QString::fromLatin1(kPageNames[page]);
        if (s.full[std::size_t(page)])
            return QStringLiteral("the program's %1 does not fit its paper (too many lines); "
                                  "remove a line in the program editor")
                .arg(name);
        if (s.tooWide[std::size_t(page)])
            return QStringLiteral("a line of the program's %1 is too wide for its paper; "
                                  "shorten it in the program editor")
                .arg(name);
    }
    return {};
}

} // namespace

ExportResult ExportProgramSide(DataModule& dm, bool inside) {
    ExportResult r;
    // ok stays at its default in the returned result, so the caller sees a failure with the reason
    // in error.
    auto fail = [&](const QString& why) {
        r.error = why;
        return r;
    };
    if (!dm.eventType.hasItem(10))
        return fail(QStringLiteral("the event type %1 has no program").arg(dm.eventType.name));
    ProgramSession editor;
    Diagnostics notes;
    editor.option = usableProgramOption(dm.ensemble.item_layout[10], dm.paper, notes);
    for (const Diagnostic& d : notes.items())
        r.warnings.push_back(d.what);
    if (const QString why = readSavedProgram(dm, editor); !why.isEmpty())
        return fail(why);
    Program_LayoutAll(dm, editor);
    if (const QString why = pageProblem(editor, inside); !why.isEmpty())
        return fail(why);

    // The pages as the printing screen reads them from the editor's hand-over.
    ProgramPrintSession s;
    s.option = editor.option;
    // Serialising and parsing again gives the pages exactly as ProgramPrint_Load would read them
    // from the hand-over file, without touching that file.
    const auto pages = parseHandover(serializeHandover(editor.recorded));
    if (!pages)
        return fail(QStringLiteral("the program's pages could not be handed to printing"));
    s.pages = *pages;
    s.pagesRead = true;
    s.artwork = Program_PrepareArtwork(dm, s.option);
    // The inside side prints as the back of the sheet, the cover as the front.
    ProgramSheetSetup(dm, s, inside ? kProgramBack : kProgramFront);
    if (!s.sheet)
        return fail(QStringLiteral("the program's paper cannot carry this side"));
    // PrinterPaperSize tells the user itself when the printer stays on another paper; the export
    // still returns its own error.
    if (!dm.printer || !PrinterPaperSize(dm))
        return fail(QStringLiteral("the printer does not take Letter paper"));
    // The printer is turned to the sheet's shape and its margins measured before the one plain
    // copy is printed.
    ProgramPrint_SetOrientation(dm, s);
    if (!Print_ProgramSheet(dm, s, 1, false))
        return fail(QStringLiteral("the program sheet could not be printed"));
    r.ok = true;
    r.sheets = 1;
    r.summary = inside ? QStringLiteral("the program's inside pages on 1 sheet")
                       : QStringLiteral("the program's cover on 1 sheet");
    return r;
}
