/*
 * Shared file helpers for the builders: readSource and readJsonSource read inputs relative to the
 * source directory, and writeOutput writes results under the output directory. Each failure throws
 * a BuildError naming the full path.
 */
#include "builder.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray readSource(const BuildContext& ctx, const QString& relativePath) {
    QFile f(QDir(ctx.sourceDir).filePath(relativePath));
    if (!f.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot be read").arg(f.fileName()));
    return f.readAll();
}

QJsonValue readJsonSource(const BuildContext& ctx, const QString& relativePath) {
    const QByteArray bytes = readSource(ctx, relativePath);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError) {
        const int line = int(bytes.left(err.offset).count('\n')) + 1;
        throw BuildError(QStringLiteral("%1:%2: %3")
                             .arg(QDir(ctx.sourceDir).filePath(relativePath))
                             .arg(line)
                             .arg(err.errorString()));
    }
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

void writeOutput(const BuildContext& ctx, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(ctx.outDir).filePath(name);
    // Creates any missing parent folders, so an output name may include subfolders.
    QDir().mkpath(QFileInfo(path).path());
    if (!writeFileAtomic(path, bytes))
        throw BuildError(QStringLiteral("%1: cannot be written").arg(path));
}
