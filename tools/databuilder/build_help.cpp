#include "builder.h"

#include "event/date_words.h"
#include "platform/help_file.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

// The date an example spelled out in words stands for; invalid when a part is unknown.
QDate dateOfWords(const QString& day, const QString& month, const QString& year) {
    int d = 0;
    for (int i = 1; i <= 31 && d == 0; ++i)
        if (ordinalDayWord(i) == day)
            d = i;
    int m = 0;
    for (int i = 1; i <= 12 && m == 0; ++i)
        if (monthName(QDate(2000, i, 1)) == month)
            m = i;
    // With or without the "and" of "two thousand and five".
    auto plain = [](QString words) { return words.remove(QStringLiteral(" and")).simplified(); };
    for (int y = 1900; y < 2200; ++y)
        if (plain(yearInWords(y)) == plain(year))
            return QDate(y, m, d);
    return {};
}

// Every example date written out with its weekday must fall on that weekday.
void checkWeekdays(const QString& source, const QString& text) {
    static const QRegularExpression written(
        QStringLiteral("(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday),\\s+the\\s+"
                       "([a-z]+(?:-[a-z]+)?)\\s+of\\s+([A-Z][a-z]+),?\\s+((?:nineteen\\s+"
                       "hundred|two\\s+thousand)(?:\\s+and)?(?:\\s+[a-z]+(?:-[a-z]+)?)?)"));
    for (auto it = written.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QDate date = dateOfWords(m.captured(2), m.captured(3), m.captured(4).simplified());
        if (!date.isValid())
            throw BuildError(QStringLiteral("%1: \"%2\" is not a date").arg(source, m.captured(0)));
        if (dayName(date) != m.captured(1))
            throw BuildError(QStringLiteral("%1: \"%2\" is a %3")
                                 .arg(source, m.captured(0).simplified(), dayName(date)));
    }
}

} // namespace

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
    checkWeekdays(source, text);
    writeOutput(ctx, QString::fromLatin1(kHelpFileName), html);
}
