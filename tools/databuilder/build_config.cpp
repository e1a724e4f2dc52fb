#include "builder.h"

#include "platform/app_folder.h"
#include "shell/config.h"

#include <QDir>
#include <QFileInfo>

// A new installation's settings. An existing file is the user's (a build tree that has
// been run keeps its settings), so it is never overwritten.
void buildNewConfig(const BuildContext& ctx) {
    const QString name = QString::fromLatin1(kConfigFileName);
    if (QFileInfo::exists(QDir(ctx.outDir).filePath(name)))
        return;
    writeOutput(ctx, name, serializeConfig(Config{}).toUtf8());
}
