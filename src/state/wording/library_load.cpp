/*
 * Loads one library file (wordings, add-ins or footnotes) and turns the parser's status into user
 * messages and a count for the caller. The kind picks its display name, file name and message
 * texts from parallel tables indexed by the enum's value, so the enum's order must match every
 * table. A bad product number or a missing type section shows a critical message and asks the Ui
 * to end the program. A missing or damaged file only warns, and the caller keeps whatever entries
 * were parsed.
 */
#include "state/wording/library_load.h"

#include "platform/num_text.h"
#include "platform/ui.h"

#include <QFile>

LibraryLoad loadLibrary(LibraryKind kind, const QString& path, const QString& typeCode, int item,
                        Ui& ui) {
    // Each table here and in the NotFound branch holds three entries indexed by int(kind), so a
    // new kind needs an entry in all of them.
    static const char* const kNames[] = {"WORDING", "ADD-IN", "FOOTNOTE"};
    static const char* const kFiles[] = {kWordingLibraryFile, kAddInLibraryFile,
                                         kFootnoteLibraryFile};
    const QString kindName = QString::fromLatin1(kNames[int(kind)]);

    LibraryRead read;
    QFile f(path);
    // No library is anywhere near this size; a larger file is not ours.
    constexpr qint64 kMaxLibraryBytes = 64 * 1024 * 1024;
    // A file that cannot be opened, or one over the size limit, is never parsed, so its entries
    // stay empty and the NotFound/Damaged branch below sets the count.
    if (!f.open(QIODevice::ReadOnly)) {
        read.status = LibraryRead::Status::NotFound;
        read.error = QStringLiteral("File not found");
    } else if (f.size() > kMaxLibraryBytes) {
        read.status = LibraryRead::Status::Damaged;
        read.error = QStringLiteral("Bad file length");
    } else {
        read = parseLibrary(kind, f.readAll(), typeCode, item);
    }

    LibraryLoad out;
    out.count = read.count;
    out.entries = read.entries;
    switch (read.status) {
    case LibraryRead::Status::Ok:
        break;
    case LibraryRead::Status::BadProduct:
        ui.message(numText(qint64(read.productNumber)) + QStringLiteral(" INVALID ") + kindName +
                       QStringLiteral(" FILE... "),
                   QStringLiteral("PROGRAM TERMINATION"), MsgIcon::Critical);
        ui.terminate(QStringLiteral("invalid library ") + QString::fromLatin1(kFiles[int(kind)]));
        out.terminated = true;
        break;
    case LibraryRead::Status::TypeMissing:
        ui.message(kindName + QStringLiteral(" FAILURE in ") +
                       QString::fromLatin1(kFiles[int(kind)]),
                   QStringLiteral("CALL TECHNICAL SUPPORT"), MsgIcon::Critical);
        ui.terminate(QStringLiteral("no section for type ") + typeCode + QStringLiteral(" in ") +
                     QString::fromLatin1(kFiles[int(kind)]));
        out.terminated = true;
        break;
    case LibraryRead::Status::NotFound:
    case LibraryRead::Status::Damaged: {
        static const char* const kWhat[] = {" reading wording file! You may need to re-install!",
                                            " reading reception wording file!",
                                            " reading footnote file!"};
        static const char* const kOld[] = {"w", "wr", "wf"};
        ui.message(read.error + QString::fromLatin1(kWhat[int(kind)]),
                   QStringLiteral("MISSING OR CORRUPTED FILE > ") +
                       QString::fromLatin1(kOld[int(kind)]) + typeCode + QStringLiteral(".dat"),
                   MsgIcon::Exclamation);
        // What was read stands; a section that could not be reached counts as none.
        out.count = int(out.entries.size());
        // A missing add-in or footnote file with no entries gets -1, which sets "no section" apart
        // from an empty one. The wordings library keeps 0 in the same case.
        if (kind != LibraryKind::Wordings && out.entries.isEmpty())
            out.count = -1;
        break;
    }
    }
    return out;
}
