#include "platform/atomic_file.h"

#include <QFile>
#include <QSaveFile>

bool writeFileAtomic(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString keepDamagedFile(const QString& path) {
    if (!QFile::exists(path))
        return {};
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(target) && n < 10000; ++n)
        target = path + QStringLiteral(".damaged%1").arg(n);
    if (QFile::exists(target))
        return {};
    return QFile::copy(path, target) ? target : QString();
}
