#include "state/seating/seating_store.h"

#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "seating/seating_file.h"
#include "state/data_module.h"

#include <QDir>
#include <QFile>

namespace {
// Thousands of wishes take well under a megabyte.
constexpr qint64 kMaxSeatingFileBytes = 4 * 1024 * 1024;
} // namespace

QString seatingPlanPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("T"));
}

SeatingPlan SeatingPlan_Read(DataModule& dm) {
    const QString path = seatingPlanPath(dm);
    if (!QFile::exists(path))
        return {};
    const auto text = readTextFile(path, kMaxSeatingFileBytes);
    SeatingFileContent content;
    if (text)
        content = parseSeatingFile(*text);
    else
        content.error = QStringLiteral("it cannot be read");
    if (content.ok)
        return content.plan;
    const QString kept = keepDamagedFile(path);
    QStringList lines{QStringLiteral("The seating plan of this event could not be read (%1).")
                          .arg(content.error)};
    if (!kept.isEmpty())
        lines << QStringLiteral("It is kept as %1.").arg(QDir::toNativeSeparators(kept));
    lines << QString()
          << QStringLiteral("A new, empty plan is started; the table numbers in the "
                            "guest list are left as they are.");
    dm.ui.message(lines.join(kCr), QStringLiteral("SEATING PLAN"), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    return {};
}

bool SeatingPlan_Write(DataModule& dm, const SeatingPlan& plan) {
    const QString path = seatingPlanPath(dm);
    QDir().mkpath(dm.folder.data());
    QString reason;
    if (writeTextFileAtomic(path, formatSeatingFile(plan), &reason))
        return true;
    dm.ui.message(QStringList{QStringLiteral("The seating plan could not be saved to"),
                              QDir::toNativeSeparators(path),
                              QStringLiteral("(") + reason + QStringLiteral(")")}
                      .join(kCr),
                  QStringLiteral("SEATING PLAN"), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}
