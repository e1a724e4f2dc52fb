/*
 * Reads a saved mail message as a guest's reply. readReply copies the message's details, cuts the
 * text down to the guest's own words, then looks for a code in the subject, those words and the
 * whole text, preferring one the event gave out. The answer and the number come first from the
 * ready-made reply's filled-in lines and otherwise from free wording; the patterns are compiled
 * once as statics, except in field, whose pattern depends on its label.
 */
#include "replies/reply_reading.h"

#include "replies/reply_code.h"

#include <QRegularExpression>

namespace {
using RE = QRegularExpression;
constexpr auto kCase = RE::CaseInsensitiveOption;
constexpr int kMaxCount = 99;

// A code right after "reply" or "code": whatever it is, the writer meant a code.
QString codeAfterKeyword(const QString& text, bool* looksLikeCode) {
    // Example: "RSVP code: ab3-4x9" captures "ab3-4x9"; normaliseReplyCode drops the dash and
    // upper-cases it, and the match counts only if the check symbol holds.
    static const RE keyword(
        QStringLiteral("\\b(?:reply|code|rsvp)\\b[\\s:#.\\-]*(?:code\\b[\\s:#.\\-]*)?"
                       "([0-9A-Za-z]{3}[ \\-]?[0-9A-Za-z]{3})(?![0-9A-Za-z])"),
        kCase);
    for (auto it = keyword.globalMatch(text); it.hasNext();) {
        const QString code = normaliseReplyCode(it.next().captured(1));
        if (!code.isEmpty()) {
            *looksLikeCode = true;
            return code;
        }
    }
    return {};
}

// Any six-symbol word that is one of the event's codes.
QString knownCodeIn(const QString& text, const QSet<QString>& known) {
    // The lookarounds keep the six symbols from being part of a longer run of letters and digits.
    static const RE word(QStringLiteral("(?<![0-9A-Za-z])([0-9A-Za-z]{6})(?![0-9A-Za-z])"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString code = normaliseReplyCode(it.next().captured(1));
        if (!code.isEmpty() && known.contains(code))
            return code;
    }
    return {};
}

void findCode(const MailMessage& m, const QString& own, const QSet<QString>& known, ReadReply& r) {
    // The subject first, then the guest's own words, then the whole text (a code in the
    // quoted invitation or the ready-made reply quoted back).
    for (const QString* text : {&m.subject, &own, &m.text}) {
        bool looks = false;
        QString code = codeAfterKeyword(*text, &looks);
        // A keyword code the event never gave out yields to a known bare code in the same text; an
        // unknown code is still recorded, but the search goes on and a later text's code replaces
        // it.
        if (code.isEmpty() || !known.contains(code)) {
            const QString any = knownCodeIn(*text, known);
            if (!any.isEmpty())
                code = any;
        }
        if (!code.isEmpty()) {
            r.code = code;
            r.codeIsKnown = known.contains(code);
            if (r.codeIsKnown)
                return;
        }
    }
}

int numberWord(const QString& word) {
    static const QStringList words{
        QStringLiteral("zero"),  QStringLiteral("one"),   QStringLiteral("two"),
        QStringLiteral("three"), QStringLiteral("four"),  QStringLiteral("five"),
        QStringLiteral("six"),   QStringLiteral("seven"), QStringLiteral("eight"),
        QStringLiteral("nine"),  QStringLiteral("ten")};
    bool ok = false;
    const int n = word.toInt(&ok);
    // Digits must give 0 to 99, so "150" gives -1; words cover zero to ten in any case, and any
    // other word gives -1 through indexOf.
    if (ok)
        return n >= 0 && n <= kMaxCount ? n : -1;
    return int(words.indexOf(word.toLower()));
}

// The filled-in lines of the ready-made reply.
QString field(const QString& own, const QString& label) {
    // label is a regex fragment; the line may start with blanks or asterisks and anything up to
    // the colon is skipped, so "* Number attending: 2" gives "2". trimmed() also drops a CR left
    // by CRLF text.
    const RE line(QStringLiteral("^[ \\t*]*%1[^:\\n]*:[ \\t]*(.*)$").arg(label),
                  kCase | RE::MultilineOption);
    const auto m = line.match(own);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

ReplyAnswer answerWord(const QString& value) {
    static const RE yes(
        QStringLiteral("^(yes|y|accepts?|attending|will attend|coming|oui|ja|si)\\b"), kCase);
    static const RE no(QStringLiteral("^(no|n|declines?|not attending|regrets?|will not attend|"
                                      "cannot attend|can't attend)\\b"),
                       kCase);
    // Both tests are anchored at the start of the value, so "yes, two of us" accepts whatever
    // words follow.
    if (no.match(value).hasMatch())
        return ReplyAnswer::Declines;
    if (yes.match(value).hasMatch())
        return ReplyAnswer::Accepts;
    return ReplyAnswer::Unclear;
}

ReplyAnswer answerInWords(const QString& own) {
    static const RE decline(
        QStringLiteral("\\b(regret|regretfully|declin\\w*|unable to|not able to|"
                       "(can ?not|can't|cannot|won't|will not|wont) (be )?(make|come|attend|"
                       "join|be there|be able|be coming|be attending|make it)|"
                       "not (be )?(coming|attending)|unfortunately|sadly|must miss|"
                       "have to miss|will miss|count us out|sorry we can't)\\b"),
        kCase);
    static const RE accept(
        QStringLiteral("\\b(accept\\w*|(will|shall|'ll|love to|happy to|delighted to|glad to) "
                       "(be there|attend|come|join)|(we|i)(?: will|'ll| are| am) (be "
                       ")?(there|attending|coming)|"
                       "count (me|us) in|see you there|wouldn't miss it|yes)\\b"),
        kCase);
    // Declining wording is tested first, so a message matching both, such as "sorry we can't come,
    // we accept with regret", declines.
    if (decline.match(own).hasMatch())
        return ReplyAnswer::Declines;
    if (accept.match(own).hasMatch())
        return ReplyAnswer::Accepts;
    return ReplyAnswer::Unclear;
}

int countInWords(const QString& own) {
    static const QString n =
        QStringLiteral("(\\d{1,3}|zero|one|two|three|four|five|six|seven|eight|nine|ten)");
    static const RE patterns[] = {
        RE(QStringLiteral(
               "\\b(?:number|no\\.?|count)(?: of (?:guests|people))?(?: attending)?\\s*[:=]?\\s*") +
               n + QStringLiteral("\\b"),
           kCase),
        RE(QStringLiteral("\\b") + n +
               QStringLiteral(
                   " (?:of us|people|persons|guests|adults|attending|in (?:our|my) party)\\b"),
           kCase),
        RE(QStringLiteral("\\b(?:party of|we are|we'll be|we will be|table for|all) ") + n +
               QStringLiteral("\\b"),
           kCase),
    };
    // Patterns are tried in order and the first match decides, even when numberWord rejects its
    // number: "party of four" gives 4, and "150 guests" gives -1.
    for (const RE& p : patterns) {
        const auto m = p.match(own);
        if (m.hasMatch())
            return numberWord(m.captured(1));
    }
    return -1;
}

// The ready-made reply's labels hold "yes", "no" and a number's word themselves.
QString withoutLabels(QString own) {
    static const RE labels(QStringLiteral("^[ \\t*]*(reply code|attending|yes or no|number|"
                                          "how many|meal|name)[^:\\n]*:"),
                           kCase | RE::MultilineOption);
    // Example: "Yes or no: regrets" leaves " regrets", so the label's own yes and no are not read
    // as an answer.
    return own.remove(labels);
}
} // namespace

QString ownWords(const QString& text) {
    static const RE cut(QStringLiteral("^(on .{0,200} wrote:|-{2,} ?original message ?-{2,}|_{20,}|"
                                       "from: .+\\nsent: .+)$"),
                        kCase | RE::MultilineOption);
    QString head = text;
    const auto m = cut.match(head);
    // Everything from the first header line of a quoted original onward is dropped.
    if (m.hasMatch())
        head.truncate(m.capturedStart());
    QStringList kept;
    for (const QString& line : head.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1Char('>')))
            kept << line;
    return kept.join(QLatin1Char('\n'));
}

ReadReply readReply(const MailMessage& message, const QSet<QString>& knownCodes) {
    ReadReply r;
    // The message's details are copied before any check, so a message that fails still shows where
    // it came from.
    r.number = message.number;
    r.where = message.where;
    r.from = message.from;
    r.subject = message.subject;
    r.date = message.date;
    if (!message.problem.isEmpty()) {
        r.problem = message.problem;
        return r;
    }
    // Mail programs write the apostrophe curly.
    const QString own = ownWords(message.text).replace(QChar(0x2019), QLatin1Char('\''));
    findCode(message, own, knownCodes, r);
    if (r.code.isEmpty()) {
        r.problem = QStringLiteral("no reply code was found in it");
        return r;
    }
    const QString attending = field(own, QStringLiteral("(?:attending|yes or no)"));
    r.answer = answerWord(attending);
    const QString free = withoutLabels(own);
    // The subject is added here, so a subject such as "Regrets" can decide the answer; the
    // apostrophe replaced above lets "we'll" and "can't" match.
    if (r.answer == ReplyAnswer::Unclear)
        r.answer = answerInWords(free + QLatin1Char('\n') + message.subject);
    const QString number = field(own, QStringLiteral("(?:number|how many)"));
    // Only the field's first word is read, so "2 adults" gives 2; an empty or unreadable field
    // falls back to the free wording.
    r.count = number.isEmpty() ? -1 : numberWord(number.section(QLatin1Char(' '), 0, 0));
    if (r.count < 0)
        r.count = countInWords(free);
    r.meal = field(own, QStringLiteral("meal")).left(100);
    if (r.answer == ReplyAnswer::Unclear && r.count > 0)
        r.answer = ReplyAnswer::Accepts; // "2 attending" says yes without the word
    if (r.answer == ReplyAnswer::Unclear)
        r.problem = QStringLiteral("it does not say whether the guest accepts or declines");
    return r;
}
