#pragma once

#include <QString>

// The application folder and its fixed subfolders. An installed program keeps its
// installation files apart, read-only, from the user's folder; a portable copy keeps
// both in one folder.
class AppFolder {
public:
    AppFolder() = default;
    explicit AppFolder(QString root);
    AppFolder(QString root, QString installRoot);

    // The user's files: settings, subfolders, temporary files.
    const QString& root() const { return root_; }
    // The installation files: the product files "581204.*", cards.dat, labels.dat.
    const QString& installRoot() const { return installRoot_; }
    // A file directly in the application folder ("qdx.cfg", "581204.ldr" ...), in the
    // installation folder when it is one of the installation files.
    QString file(const QString& name) const;
    QString data() const { return sub(QStringLiteral("data")); }
    QString custom() const { return sub(QStringLiteral("custom")); }
    QString artwork() const { return sub(QStringLiteral("artwork")); }
    QString database() const { return sub(QStringLiteral("database")); }
    QString datalogs() const { return sub(QStringLiteral("datalogs")); }
    QString backup() const { return sub(QStringLiteral("BACKUP")); }
    QString tourSteps() const { return sub(QStringLiteral("TOURSTEPS")); }

    // Creates the subfolders that are missing; false when one cannot be created.
    bool ensureSubfolders() const;

private:
    QString sub(const QString& name) const;
    QString root_;
    QString installRoot_;
};

// Where the program keeps its files: the executable's folder when it holds the
// installation files (a build tree or a portable copy); otherwise the installation
// files are read where they were installed and the user's files live in a folder of
// the user's data location, whose settings come from the installed ones on first run.
AppFolder AppFolder_Locate(const QString& executableDir, const QString& userDataDir,
                           const QString& installedDataDir);

inline constexpr const char* kProductNumberText = "581204";
inline constexpr qint32 kProductNumber = 581204;
inline constexpr const char* kProductName = "Orvella";
// The configuration file; its presence marks an application folder.
inline constexpr const char* kConfigFileName = "qdx.cfg";
