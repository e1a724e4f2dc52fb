/*
 * Runs the paper start-up sequence on the DataModule. On a new installation it first seeds the
 * event's ensemble file from the master copy. It then checks the catalogue, reads the ensemble
 * file and checks the catalogue again, stopping as soon as the UI reports termination. It also
 * maps the ensemble's item layouts to layout names for the main screen.
 */
#include "paper/paper_startup.h"

#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/ui.h"
#include "shell/data_module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PaperStock_Load(DataModule& dm, bool newInstallation) {
    const QString ensembleFile = dm.eventFile(QStringLiteral("C"));
    // The copy is made only when the ensemble file is absent, so an existing file is never
    // replaced. A master that cannot be opened or exceeds 1 MiB is skipped, and nothing is
    // written.
    if (newInstallation && !QFileInfo::exists(ensembleFile)) {
        QDir().mkpath(dm.folder.data());
        QFile master(dm.folder.file(QString::fromLatin1(kMasterEnsembleFileName)));
        if (master.open(QIODevice::ReadOnly) && master.size() <= 1024 * 1024)
            writeFileAtomic(ensembleFile, master.readAll());
    }
    // The second catalogue check runs after ReadEnsembleConfig with true as its flag. The
    // terminated() checks keep later steps from running once the UI has ended.
    CheckProductFile(dm, false);
    if (dm.ui.terminated())
        return;
    ReadEnsembleConfig(dm);
    if (dm.ui.terminated())
        return;
    CheckProductFile(dm, true);
}

// Layout 0 means no paper and gets an empty name; any other number takes the name of that slot in
// the design.
std::array<ItemAssignment, 10> itemAssignments(const PaperDesign& design,
                                               const EnsembleConfig& ensemble) {
    std::array<ItemAssignment, 10> a;
    for (int i = 0; i < 10; ++i) {
        const int n = ensemble.item_layout[size_t(i)];
        a[size_t(i)].layout = n;
        a[size_t(i)].layoutName = n > 0 ? design.layout(n).layout_name : QString();
    }
    return a;
}
