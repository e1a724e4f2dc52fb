#pragma once

#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"

#include <memory>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A fresh application folder in a temporary directory, with a ScriptedUi and a fixed
// clock, for tests that need the shared state. It holds the built paper catalogue,
// cards.dat and the master ensemble file.
struct TestApp {
    TestApp();
    QTemporaryDir dir;
    ScriptedUi ui;
    FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(19, 30))};
    std::unique_ptr<DataModule> dm;

    QString path(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    // Copies an installation file built by the data builder into this folder.
    void installBuilt(const QString& name) const;
    // What the main screen needs to open straight onto a wedding: the type list, a help
    // file, the built wording libraries and picture archive, and settings past the first
    // start without a backup reminder.
    void prepareWeddingStart() const;
};

// Lowers the process's soft file-size limit for its lifetime, so that writes beyond it
// fail as on a full disk (the signal that would end the process is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long old_ = 0;
};

// The files directly in a folder, by name, with their bytes.
QMap<QString, QByteArray> filesOf(const QString& folder);

// The installation files built for the build tree.
QString builtAppDir();
