/*
 * Reads and writes the paper stock files for DataModule: the catalogue, the event's custom paper
 * file "U", its ensemble file "C" and the cards file. LoadCurrentDesign fills dm.paper from the
 * custom file or from the catalogue; on any failure, failDesign empties it and marks
 * PaperStockFailed. Both the success and failure paths carry layout slots 6 and 7 of the old
 * dm.paper over and then read the cards file. ReadEnsembleConfig recovers a missing or damaged
 * ensemble file by keeping the damaged copy and restoring from the master.
 */
#include "state/paper/paper_store.h"

#include "paper/cards_file.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/binary_io.h"
#include "platform/num_text.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/paper/wording_selections.h"

#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString catalogueTitle(const DataModule& dm) {
    return dm.ensemble.design_name;
}

QString loadFailureText() {
    return QStringLiteral("The file containing your vendor paper selection\r\n"
                          "has changed. You must RESELECT your Ensemble paper\r\n"
                          "stock and reassign your desired paper layouts!");
}

// A failed paper: the design is emptied so that nothing prints on a stale layout. The
// reader's reason, when there is one, follows the given text so that a damaged file can
// be told from a changed one.
void failDesign(DataModule& dm, const QString& sourceCode, const QString& reason = QString()) {
    // Slots 6 and 7 survive the emptying. ReadCardsFile runs afterwards on the empty design, so
    // whatever it parses into dm.paper is present even after a failure.
    dm.shell.PaperStockFailed = true;
    dm.shell.PaperStockName.clear();
    PaperDesign empty;
    empty.source_code = sourceCode;
    empty.layouts[6] = dm.paper.layouts[6];
    empty.layouts[7] = dm.paper.layouts[7];
    dm.paper = empty;
    dm.ui.message(loadFailureText() +
                      (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
                  QStringLiteral("Error Reading Product File for ") + dm.ensemble.source_name +
                      QStringLiteral(" > ") + dm.ensemble.design_name,
                  MsgIcon::Exclamation);
    ReadCardsFile(dm);
}

QString masterPath(const DataModule& dm) {
    return dm.folder.file(QString::fromLatin1(kMasterEnsembleFileName));
}

// The text is capped at 1 MiB. On any failure dm.ensemble is untouched; on success the wording
// selections are rebuilt from the new config.
bool readInto(DataModule& dm, const QString& path) {
    const auto text = readTextFile(path, 1024 * 1024);
    if (!text)
        return false;
    auto c = parseEnsembleConfig(*text);
    if (!c)
        return false;
    dm.ensemble = *c;
    dm.wording.selections = wordingSelectionsOf(dm.ensemble);
    return true;
}
} // namespace

bool ReadCardsFile(DataModule& dm) {
    QString error;
    // A missing file reports "File not found"; a parse failure reports the parser's own error
    // text.
    const auto text = readTextFile(dm.folder.file(QString::fromLatin1(kCardsFileName)));
    if (!text)
        error = QStringLiteral("File not found");
    else if (parseCardsFile(*text, dm.paper, &error))
        return true;
    dm.ui.message(error + QStringLiteral(" Reading Card File"),
                  QStringLiteral("FILE cards.dat MISSING OR CORRUPTED"));
    return false;
}

bool CheckProductFile(DataModule& dm, bool load_design) {
    QString error;
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
    BinaryReader r(bytes.value_or(QByteArray()));
    // The first 32-bit value of the catalogue must equal kProductNumber, and a mismatch terminates
    // the application. An unreadable file skips this check and fails at the header below.
    const auto product = bytes ? r.i32() : std::nullopt;
    if (product && *product != kProductNumber) {
        dm.ui.message(QStringLiteral("INVALID ENSEMBLE FILE... ") + numText(qint64(*product)),
                      QStringLiteral("PROGRAM TERMINATION"));
        dm.ui.terminate(QStringLiteral("invalid paper catalogue"));
        return false;
    }
    const auto header = product ? parseCatalogueHeader(*bytes, &error) : std::nullopt;
    if (!header) {
        dm.ui.message(QStringLiteral("Error Reading Product File"), catalogueTitle(dm));
        // Without a catalogue there is no paper to print on: the stock has failed.
        if (load_design) {
            dm.shell.PaperStockFailed = true;
            dm.shell.PaperStockName.clear();
            ReadCardsFile(dm);
        }
        return false;
    }
    // The header is stored before the design is loaded, so the lookup uses this catalogue's
    // default_position.
    dm.catalogue = *header;
    if (load_design)
        return LoadCurrentDesign(dm);
    return true;
}

bool LoadCurrentDesign(DataModule& dm) {
    return LoadCurrentDesign(dm, nullptr);
}

bool LoadCurrentDesign(DataModule& dm, const QByteArray* catalogue) {
    // The flag is cleared first and set again only by failDesign.
    dm.shell.PaperStockFailed = false;
    EnsembleConfig& c = dm.ensemble;
    PaperDesign loaded;
    loaded.layouts[6] = dm.paper.layouts[6];
    loaded.layouts[7] = dm.paper.layouts[7];
    QString error;

    if (c.isCustomPaper()) {
        // The custom paper always holds a single design at position 1, and its artwork blocks are
        // always read.
        c.design_position = 1;
        auto bytes = readPaperFile(dm.eventFile(QStringLiteral("U")), &error);
        if (!bytes || !parseDesignAt(*bytes, 1, ArtworkBlocks::Always, loaded, &error)) {
            failDesign(dm, QString::fromLatin1(kCustomCode), error);
            return false;
        }
        loaded.source_code = QString::fromLatin1(kCustomCode);
    } else {
        // A caller's catalogue bytes, such as the selector's, are copied and used instead of
        // reading the file again.
        auto bytes =
            catalogue
                ? std::optional<QByteArray>(*catalogue)
                : readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
        if (!bytes) {
            failDesign(dm, QString(), error);
            return false;
        }
        const CatalogueDesignLookup lookup =
            lookupCatalogueDesign(*bytes, c.design_position, dm.catalogue.default_position);
        if (lookup.status == CatalogueDesignLookup::Status::Unreadable) {
            failDesign(dm, QString(), lookup.error);
            return false;
        }
        // The saved position no longer fits the catalogue, so both indices and slots 0..9 are
        // reset. Slot 10, the program option, is kept.
        if (lookup.status == CatalogueDesignLookup::Status::Changed) {
            // The catalogue has changed under the saved choice: nothing chosen for it holds.
            c.source_index = 0;
            c.design_index = 0;
            for (int i = 0; i < 10; ++i)
                c.item_layout[size_t(i)] = 0;
            failDesign(dm, lookup.code);
            return false;
        }
        const QString& code = lookup.code;
        if (!parseDesignAt(*bytes, c.design_position, ArtworkBlocks::ByCode, loaded, &error)) {
            failDesign(dm, code, error);
            return false;
        }
    }
    // dm.paper is replaced only after every step succeeded.
    dm.paper = loaded;
    dm.shell.PaperStockName = c.design_name;
    ReadCardsFile(dm);
    return true;
}

std::optional<CatalogueIndex> ReadCatalogueIndex(const DataModule& dm, QString* error) {
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), error);
    if (!bytes)
        return std::nullopt;
    return parseCatalogueIndex(*bytes, error);
}

std::optional<QVector<SourceDesign>> ReadSourceDesigns(const DataModule& dm,
                                                       const PaperSource& source, QString* error) {
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), error);
    if (!bytes)
        return std::nullopt;
    return parseSourceDesigns(*bytes, source, error);
}

bool ReadCustomPaper(DataModule& dm) {
    QString error;
    auto bytes = readPaperFile(dm.eventFile(QStringLiteral("U")), &error);
    // Parses straight into dm.paper with no failed-stock marking, unlike LoadCurrentDesign; the
    // failure is only reported.
    if (bytes && parseDesignAt(*bytes, 1, ArtworkBlocks::Always, dm.paper, &error))
        return true;
    dm.ui.message(error, QStringLiteral("Error Reading Custom Paper File"), MsgIcon::Critical);
    return false;
}

bool WriteCustomPaper(const DataModule& dm, const PaperDesign& design, QString* error) {
    const QString path = dm.eventFile(QStringLiteral("U"));
    QString reason;
    if (writeFileAtomic(path, serializeCustomPaper(design), &reason))
        return true;
    // The error text is filled only when the caller passed a place for it.
    if (error)
        *error = QStringLiteral("Path/File access error: ") + path + QStringLiteral(" (") + reason +
                 QStringLiteral(")");
    return false;
}

bool RestoreEnsembleConfig(DataModule& dm) {
    QDir().mkpath(dm.folder.data());
    QFile master(masterPath(dm));
    // A missing or oversized master ends the application, since there is nothing to restore from.
    if (!master.open(QIODevice::ReadOnly) || master.size() > 1024 * 1024) {
        dm.ui.message(QStringLiteral("Program will terminate! Reinstall Software Required!"),
                      QStringLiteral("Critical Backup File (C01.000) NOT FOUND"),
                      MsgIcon::Exclamation);
        dm.ui.terminate(QStringLiteral("master ensemble file missing"));
        return false;
    }
    // The master copy is there: a copy that cannot be written is the disk's fault.
    const QString path = dm.eventFile(QStringLiteral("C"));
    QString reason;
    // A failed write is reported, but the application goes on.
    if (!writeFileAtomic(path, master.readAll(), &reason)) {
        dm.ui.message(QStringLiteral("Your paper selections cannot be restored to") + kCr +
                          QDir::toNativeSeparators(path) + kCr + QStringLiteral("(") + reason +
                          QStringLiteral(").") + kCr + kCr +
                          QStringLiteral("Orvella goes on without a paper selection. Make room "
                                         "on the disk, then start Orvella again."),
                      QStringLiteral("PAPER SELECTIONS NOT RESTORED"), MsgIcon::Exclamation);
        return false;
    }
    dm.ui.message(QStringLiteral("File has been restored! You will have to reselect your paper "
                                 "stock."),
                  QStringLiteral("Critical Backup File Found"));
    return true;
}

bool ReadEnsembleConfig(DataModule& dm) {
    const QString path = dm.eventFile(QStringLiteral("C"));
    if (readInto(dm, path))
        return true;

    // What the user had is kept before the master copy goes over it; when it cannot be
    // kept, it stays as it is and the event goes on without a paper selection.
    const bool present = QFileInfo::exists(path);
    // keepDamagedFile returns an empty name when no copy could be made. An absent file has nothing
    // to keep and goes straight to the restore.
    const QString kept = present ? keepDamagedFile(path) : QString();
    // The unreadable file is never overwritten unless a copy of it exists, so the event runs with
    // an empty config instead.
    if (present && kept.isEmpty()) {
        dm.ensemble = EnsembleConfig{};
        dm.wording.selections = wordingSelectionsOf(dm.ensemble);
        dm.ui.message(QStringLiteral("Your paper selections in\r\n") +
                          QDir::toNativeSeparators(path) +
                          QStringLiteral("\r\ncannot be read, and a copy of the file could not "
                                         "be made.\r\nThe file has been left as it is; "
                                         "Orvella goes on without a\r\npaper selection. "
                                         "Check that the disk is not full or\r\n"
                                         "write-protected, then start Orvella again."),
                      QStringLiteral("Missing C") + dm.eventSuffix(), MsgIcon::Exclamation);
        return false;
    }
    QString text =
        QStringLiteral("This data file is missing or corrupted. We will attempt to restore it!");
    if (!kept.isEmpty())
        text += QStringLiteral("\r\n\r\nThe damaged file has been kept as\r\n") + kept;
    dm.ui.message(text, QStringLiteral("Missing C") + dm.eventSuffix(), MsgIcon::Exclamation);
    // If the restore failed, the config is emptied and the wording selections rebuilt from it.
    if (!RestoreEnsembleConfig(dm)) {
        dm.ensemble = EnsembleConfig{};
        dm.wording.selections = wordingSelectionsOf(dm.ensemble);
        return false;
    }
    // A second read failure after a successful restore means the master itself cannot be parsed,
    // and there is no further retry.
    if (readInto(dm, path))
        return true;

    // A damaged master copy: one retry only, then go on without a paper selection.
    dm.ensemble = EnsembleConfig{};
    dm.wording.selections = wordingSelectionsOf(dm.ensemble);
    dm.ui.message(QStringLiteral("The master copy %1 cannot be read either.\r\n"
                                 "Orvella goes on without a paper selection; please\r\n"
                                 "reinstall the software.")
                      .arg(QString::fromLatin1(kMasterEnsembleFileName)),
                  QStringLiteral("Critical Backup File (C01.000) DAMAGED"), MsgIcon::Exclamation);
    return false;
}

bool WriteEnsembleConfig(DataModule& dm) {
    const QString path = dm.eventFile(QStringLiteral("C"));
    QString reason;
    // On failure dm.ensemble keeps the unsaved choice in memory, and the reason is shown to the
    // user.
    if (writeTextFileAtomic(path, serializeEnsembleConfig(dm.ensemble), &reason))
        return true;
    dm.ui.message(QStringLiteral("Your paper selections could not be saved to\r\n") +
                      QDir::toNativeSeparators(path) + QStringLiteral("\r\n(") + reason +
                      QStringLiteral(")"),
                  QStringLiteral("ENSEMBLE FILE NOT SAVED"), MsgIcon::Exclamation);
    return false;
}
