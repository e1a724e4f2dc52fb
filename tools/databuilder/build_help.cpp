#include "builder.h"

#include "platform/help_file.h"

#include <QRegularExpression>
#include <QSet>

// The help document is written as HTML; every screen's context number needs its anchor.
void buildHelp(const BuildContext& ctx) {
    const QString source = QStringLiteral("help/help.html");
    const QByteArray html = readSource(ctx, source);
    QSet<int> anchors;
    QRegularExpression re(QStringLiteral("<a\\s+(?:name|id)=\"ctx(\\d+)\""));
    for (auto it = re.globalMatch(QString::fromUtf8(html)); it.hasNext();)
        anchors.insert(it.next().captured(1).toInt());
    for (int ctxNumber :
         {HelpContext::Contents, HelpContext::MainScreen, HelpContext::Names, HelpContext::DateTime,
          HelpContext::Locations, HelpContext::Addresses, HelpContext::EventSelector,
          HelpContext::Wording, HelpContext::PaperSelector, HelpContext::CustomPaper,
          HelpContext::Samples, HelpContext::PrintPaper, HelpContext::Preview,
          HelpContext::GuestList, HelpContext::ListPrint, HelpContext::Program,
          HelpContext::ProgramPrint, HelpContext::Backup, HelpContext::Tour})
        if (!anchors.contains(ctxNumber))
            throw BuildError(QStringLiteral("%1: no anchor ctx%2 for help context %2")
                                 .arg(source)
                                 .arg(ctxNumber));
    writeOutput(ctx, QString::fromLatin1(kHelpFileName), html);
}
