/*
 * Moves old-format wording files in the data folder to the current format. It first scans P01.000
 * through P99.000 and returns 0 at once when none exists. Otherwise it announces the conversion,
 * writes each found file as the W file of the same number and deletes the old one. Only when every
 * file succeeds does it tell the user to check their custom wordings.
 */
#include "state/wording/old_wordings.h"

#include "platform/app_folder.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "wording/wording_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The number is padded to two digits, so letter 'P' and 7 give P07.000 in the data folder.
QString numbered(const AppFolder& folder, char letter, int number) {
    return QDir(folder.data())
        .filePath(QStringLiteral("%1%2.000")
                      .arg(QLatin1Char(letter))
                      .arg(number, 2, 10, QLatin1Char('0')));
}
} // namespace

int OldWordings_Convert(const AppFolder& folder, Ui& ui) {
    bool any = false;
    // The scan only needs to know that one file exists, so it stops at the first one found.
    for (int n = 1; n <= 99 && !any; ++n)
        any = QFileInfo::exists(numbered(folder, 'P', n));
    if (!any)
        return 0;
    ui.message(QStringLiteral("Your old version wording files are about to be converted!"),
               QStringLiteral("One ore more Wording Files are from OLD version"),
               MsgIcon::Information);
    int converted = 0;
    for (int n = 1; n <= 99; ++n) {
        const QString oldPath = numbered(folder, 'P', n);
        if (!QFileInfo::exists(oldPath))
            continue;
        const auto text = readTextFile(oldPath, 4 * 1024 * 1024);
        // An unreadable file, or one the old-format parser rejects, gives no data.
        const auto data = text ? parseOldWordingFile(*text) : std::nullopt;
        // The old file goes only once its new form is safely written; a file that cannot
        // be converted stays where it is and ends the conversion.
        if (!data || !WordingFile_Save(numbered(folder, 'W', n), *data))
            return converted;
        QFile::remove(oldPath);
        ++converted;
    }
    ui.message(QStringLiteral("Wording files have been converted!"),
               QStringLiteral("Wording Files were from OLD version"), MsgIcon::Information);
    ui.message(QStringLiteral("You may need to re-enter YOUR wording!"),
               QStringLiteral("Retype CUSTOM Wordings"), MsgIcon::Information);
    return converted;
}
