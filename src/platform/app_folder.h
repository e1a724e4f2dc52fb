#pragma once

#include <QString>

// The application folder and its fixed subfolders.
class AppFolder {
public:
    AppFolder() = default;
    explicit AppFolder(QString root);

    const QString& root() const { return root_; }
    // A file directly in the application folder ("qdx.cfg", "581204.ldr" ...).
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
};

// Where the program keeps its files: the executable's folder when it holds the
// installation files (a build tree or a portable copy); otherwise a folder in the
// user's data location, filled on first run from the installed files.
AppFolder AppFolder_Locate(const QString& executableDir, const QString& userDataDir,
                           const QString& installedDataDir);

inline constexpr const char* kProductNumberText = "581204";
inline constexpr qint32 kProductNumber = 581204;
inline constexpr const char* kProductName = "Orvella";
// The configuration file; its presence marks an application folder.
inline constexpr const char* kConfigFileName = "qdx.cfg";
