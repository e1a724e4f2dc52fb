/*
 * Recovers a per-event data file whose read failed by replacing it with its master copy, and tells
 * the user about each step through Ui messages. The damaged file is first set aside, then removed
 * and replaced by a copy of the master. The copy gets owner read-write and read-only access for
 * group and others, and is read again once through the caller's callback. The result tells the
 * caller whether to go on, fall back to defaults, or stop because the application was ended.
 */
#include "state/master_copy.h"

#include "platform/atomic_file.h"
#include "platform/ui.h"

#include <QFile>
#include <QFileInfo>

RestoreResult MasterCopy_Restore(Ui& ui, const QString& dataFile, const QString& masterFile,
                                 const QString& fileTitle, const std::function<bool()>& read) {
    // The damaged file is kept before the remove below deletes dataFile. An empty name means
    // nothing was kept, and the message then leaves out the kept-file line.
    const QString kept = keepDamagedFile(dataFile);
    QString text = QStringLiteral("The file %1 is missing or corrupted\r\n"
                                  "and will be restored from its master copy.")
                       .arg(fileTitle);
    if (!kept.isEmpty())
        text += QStringLiteral("\r\n\r\nThe damaged file has been kept as\r\n%1").arg(kept);
    ui.message(text, fileTitle + QStringLiteral(" MISSING OR CORRUPTED"), MsgIcon::Exclamation);

    if (!QFileInfo::exists(masterFile)) {
        ui.message(QStringLiteral("The master copy %1 is missing.\r\n\r\n"
                                  "Program will terminate! Reinstall Software Required!")
                       .arg(QFileInfo(masterFile).fileName()),
                   fileTitle + QStringLiteral(" CANNOT BE RESTORED"), MsgIcon::Critical);
        // terminate is called before MasterMissing is returned, so the caller must not go on
        // reading after this result.
        ui.terminate(QStringLiteral("master copy missing"));
        return RestoreResult::MasterMissing;
    }

    // QFile::copy does not overwrite an existing file, so the damaged file is removed first.
    // Without this the copy would fail whenever dataFile still exists.
    QFile::remove(dataFile);
    if (!QFile::copy(masterFile, dataFile)) {
        ui.message(QStringLiteral("The file %1 could not be restored: %2 cannot be written.")
                       .arg(fileTitle, dataFile),
                   fileTitle + QStringLiteral(" NOT RESTORED"), MsgIcon::Critical);
        return RestoreResult::StillUnreadable;
    }
    QFile(dataFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ui.message(QStringLiteral("The file %1 has been restored.").arg(fileTitle),
               fileTitle + QStringLiteral(" RESTORED"), MsgIcon::Information);

    // One retry only: a master copy that cannot be read either ends here.
    if (read())
        return RestoreResult::Restored;
    // The master copy was copied but reads no better, so the caller goes on with its own defaults.
    ui.message(QStringLiteral("The restored file %1 cannot be read either.\r\n"
                              "The master copy %2 is damaged; Orvella goes on with\r\n"
                              "default settings. Please reinstall the software.")
                   .arg(fileTitle, QFileInfo(masterFile).fileName()),
               fileTitle + QStringLiteral(" CANNOT BE RESTORED"), MsgIcon::Critical);
    return RestoreResult::StillUnreadable;
}
