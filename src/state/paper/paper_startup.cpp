/*
 * Prepares the paper stock at start-up. PaperStock_Load first gives a new installation an ensemble
 * file copied from the master, with the event type's starting face written in. It then checks the
 * catalogue header, reads the ensemble file, and checks the catalogue again while loading the
 * chosen design, stopping as soon as the UI has been terminated.
 */
#include "state/paper/paper_startup.h"

#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "paper/item_assignments.h"
#include "paper/stationery_faces.h"
#include "platform/atomic_file.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/paper/paper_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A new event's ensemble file: the master copy, lettered in the face its event type
// starts on. Without the list of faces, or a type without one, the master stays as it is.
QByteArray newEnsembleFile(const DataModule& dm, const QByteArray& master) {
    const StationeryFaces faces = StationeryFaces_Read(dm);
    const StationeryFace* face = faces.defaultFor(dm.typeCode());
    // The master is parsed only when the event type has a default face. An unparsable master is
    // written out unchanged.
    std::optional<EnsembleConfig> config =
        face ? parseEnsembleConfig(QString::fromUtf8(master)) : std::nullopt;
    if (!config)
        return master;
    config->font_name = face->family;
    config->font_bold = face->bold;
    config->font_italic = face->italic;
    return serializeEnsembleConfig(*config).toUtf8();
}
} // namespace

StationeryFaces StationeryFaces_Read(const DataModule& dm) {
    QFile file(dm.folder.file(QString::fromLatin1(kStationeryFacesFileName)));
    // A file larger than 1 MiB is treated like a missing one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    return parseStationeryFaces(file.readAll()).value_or(StationeryFaces{});
}

void PaperStock_Load(DataModule& dm, bool newInstallation) {
    const QString ensembleFile = dm.eventFile(QStringLiteral("C"));
    // Only an absent ensemble file is created; an existing one is kept even on a new installation.
    if (newInstallation && !QFileInfo::exists(ensembleFile)) {
        QDir().mkpath(dm.folder.data());
        QFile master(dm.folder.file(QString::fromLatin1(kMasterEnsembleFileName)));
        // If the master cannot be read, nothing is written and ReadEnsembleConfig below handles
        // the missing file.
        if (master.open(QIODevice::ReadOnly) && master.size() <= 1024 * 1024)
            writeFileAtomic(ensembleFile, newEnsembleFile(dm, master.readAll()));
    }
    // The header is checked without a design first, because the design position comes from the
    // ensemble file read next.
    CheckProductFile(dm, false);
    if (dm.ui.terminated())
        return;
    ReadEnsembleConfig(dm);
    if (dm.ui.terminated())
        return;
    CheckProductFile(dm, true);
}
