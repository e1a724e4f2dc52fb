#include "builder.h"

#include "platform/help_file.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

// The help document is written as HTML; every topic the program opens needs its anchor
// "ctxN", and every link inside the document must lead somewhere.
void buildHelp(const BuildContext& ctx) {
    const QString source = QStringLiteral("help/help.html");
    const QByteArray html = readSource(ctx, source);
    const QString text = QString::fromUtf8(html);
    QSet<QString> names;
    QRegularExpression anchor(QStringLiteral("<a\\s+(?:name|id)=\"([^\"]+)\""));
    for (auto it = anchor.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    for (const HelpContext::Topic& topic : HelpContext::kTopics)
        if (!names.contains(QStringLiteral("ctx%1").arg(topic.number)))
            throw BuildError(QStringLiteral("%1: no anchor ctx%2 for the help topic \"%3\"")
                                 .arg(source)
                                 .arg(topic.number)
                                 .arg(QString::fromUtf8(topic.title)));
    // A link inside the document must lead to a place that is there.
    QRegularExpression link(QStringLiteral("<a\\s+href=\"#([^\"]*)\""));
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (!names.contains(target))
            throw BuildError(
                QStringLiteral("%1: the link to \"#%2\" leads nowhere").arg(source, target));
    }
    writeOutput(ctx, QString::fromLatin1(kHelpFileName), html);
}
