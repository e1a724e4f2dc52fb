#include "state/paper/paper_startup.h"

#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "paper/item_assignments.h"
#include "platform/atomic_file.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/paper/paper_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PaperStock_Load(DataModule& dm, bool newInstallation) {
    const QString ensembleFile = dm.eventFile(QStringLiteral("C"));
    if (newInstallation && !QFileInfo::exists(ensembleFile)) {
        QDir().mkpath(dm.folder.data());
        QFile master(dm.folder.file(QString::fromLatin1(kMasterEnsembleFileName)));
        if (master.open(QIODevice::ReadOnly) && master.size() <= 1024 * 1024)
            writeFileAtomic(ensembleFile, master.readAll());
    }
    CheckProductFile(dm, false);
    if (dm.ui.terminated())
        return;
    ReadEnsembleConfig(dm);
    if (dm.ui.terminated())
        return;
    CheckProductFile(dm, true);
}
