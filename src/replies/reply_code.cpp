/*
 * Codes are five symbols plus a Luhn mod 32 check symbol, each symbol's value being its index in
 * the alphabet. makeReplyCode keeps drawing until its result also passes the digit-and-letter rule
 * that normaliseReplyCode demands, so typed input is accepted exactly when it is a code the
 * generator could have produced.
 */
#include "replies/reply_code.h"

namespace {
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
constexpr int kBase = 32;

int valueOf(QChar c) {
    return int(kAlphabet.indexOf(c));
}

bool mixesDigitAndLetter(QStringView code) {
    bool digit = false;
    bool letter = false;
    for (QChar c : code) {
        digit = digit || (c >= QLatin1Char('2') && c <= QLatin1Char('9'));
        letter = letter || c.isLetter();
    }
    return digit && letter;
}
} // namespace

QString replyCodeAlphabet() {
    return kAlphabet;
}

QChar replyCodeCheck(QStringView five) {
    // Luhn mod N, the rightmost symbol doubled first.
    int factor = 2;
    int sum = 0;
    for (qsizetype i = five.size() - 1; i >= 0; --i) {
        const int v = valueOf(five[i]);
        if (v < 0)
            return {};
        const int added = factor * v;
        // Each product's base-32 digits are added: value 20 doubled is 40, giving 1 + 8 = 9. For
        // "00001" only the final 1 counts, doubled to 2, so the check is index (32 - 2) % 32 = 30,
        // which is Y.
        sum += added / kBase + added % kBase;
        factor = factor == 2 ? 1 : 2;
    }
    return kAlphabet[(kBase - sum % kBase) % kBase];
}

bool isReplyCode(const QString& code) {
    if (code.size() != kReplyCodeLength)
        return false;
    const QChar check = replyCodeCheck(QStringView(code).left(kReplyCodeLength - 1));
    return !check.isNull() && check == code.back();
}

QString normaliseReplyCode(const QString& typed) {
    QString code;
    for (QChar c : typed) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-'))
            continue;
        c = c.toUpper();
        if (c == QLatin1Char('O'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('I') || c == QLatin1Char('L'))
            c = QLatin1Char('1');
        code += c;
        // Returns as soon as more than six symbols remain, so long input stops early.
        if (code.size() > kReplyCodeLength)
            return {};
    }
    if (!isReplyCode(code) || !mixesDigitAndLetter(code))
        return {};
    return code;
}

QString makeReplyCode(QRandomGenerator& random) {
    for (;;) {
        QString five;
        for (int i = 0; i < kReplyCodeLength - 1; ++i)
            five += kAlphabet[int(random.bounded(kBase))];
        const QString code = five + replyCodeCheck(five);
        if (mixesDigitAndLetter(code))
            return code;
    }
}
