/*
 * Holds the guest list manager's rules that need no window: caption and prompt texts built with
 * numText, the last-name check, the reading of the Go To answer, and the message texts.
 * GoTo_Interpret relies on leadingNumber, which reads only a number at the very start of the
 * answer. Any answer that reads as 0 is handed back whole as a name to search for. The message
 * texts join their lines with kCrLf through lines().
 */
#include "guests/guest_manager.h"

#include "platform/num_text.h"
#include "platform/text_files.h"

#include <cmath>
#include <QStringList>

namespace {
// Joins message lines with kCrLf; an empty QString in the list gives a blank line between
// paragraphs.
QString lines(const QStringList& l) {
    return l.join(QLatin1String(kCrLf));
}
} // namespace

QString recordCaption(int current, int count) {
    return QStringLiteral("Record ") + numText(qint64(current)) + QStringLiteral(" of ") +
           numText(qint64(count));
}

QString indvNamesLabel(int selectedPosition, int count) {
    if (count <= 0)
        return QStringLiteral("No Individual Names");
    // The count follows " of" with no space of its own; the gap comes from numText's leading
    // blank, the same blank that indvNamesPrompt trims away.
    return numText(qint64(selectedPosition)) + QStringLiteral(" of") + numText(qint64(count)) +
           QStringLiteral(" Individual Names");
}

QString indvNamesPrompt(int attendingReception) {
    return QStringLiteral("Enter ") + numText(qint64(attendingReception)).trimmed() +
           QStringLiteral(" Individual Names");
}

// Returns without touching the text when it has no double quote, so the result tells whether
// anything changed.
bool replaceDoubleQuotes(QString& text) {
    if (!text.contains(u'"'))
        return false;
    text.replace(u'"', u'\'');
    return true;
}

// Only a missing last name matters: a last name alone passes, whether or not the name line is
// filled.
NameCheck checkGuestName(const QString& nameLine, const QString& lastName) {
    const bool hasName = !nameLine.trimmed().isEmpty();
    const bool hasLast = !lastName.trimmed().isEmpty();
    if (hasName && !hasLast)
        return NameCheck::MoveToLastName;
    if (!hasName && !hasLast)
        return NameCheck::NameRequired;
    return NameCheck::Ok;
}

// Worked: "  -12.5kg" skips the two blanks, collects "-12.5" and returns -12.5, while "abc", "-"
// and "." collect no digit and give 0. Only ASCII digits count, so any other Unicode digit ends
// the scan.
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString digits;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool any = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        digits += text[i++];
        any = true;
    }
    if (i < n && text[i] == u'.') {
        digits += text[i++];
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            digits += text[i++];
            any = true;
        }
    }
    if (!any)
        return 0.0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

GoToChoice GoTo_Interpret(const std::optional<QString>& answer, int guestCount) {
    GoToChoice c;
    // A cancelled or empty answer leaves kind at Nothing.
    if (!answer || answer->isEmpty())
        return c;
    // Only the leading number counts: "12b" goes to record 12, while "b12" reads as 0.
    const double v = leadingNumber(*answer);
    if (v == 0.0) {
        // Also "0": it is looked for among the names.
        c.kind = GoToChoice::Search;
        c.text = *answer;
        return c;
    }
    // Halves round to the even record, as the Windows program rounded.
    const double r = std::nearbyint(v);
    // Worked with 10 guests: 2.5 rounds to 2 and shows record 2. 0.4 rounds to 0 and 10.6 rounds
    // to 11, so both are Invalid, as is any negative value.
    if (v < 0 || r < 1 || r > guestCount) {
        c.kind = GoToChoice::Invalid;
        return c;
    }
    c.kind = GoToChoice::Record;
    c.record = int(r);
    return c;
}

namespace GuestText {

QString lastNameRequired() {
    return lines({QStringLiteral("You MUST have an entry for the Last Name since it is"),
                  QStringLiteral("used to sort your Guest List. Your first Name entry"),
                  QStringLiteral("will be moved into the Last Name. If this is not what"),
                  QStringLiteral("you want, please change it to suit your needs."), QString(),
                  QStringLiteral("Consider that a space is automatically inserted between"),
                  QStringLiteral("the first and Last names. If your Guest is something"),
                  QStringLiteral("like 'First Community Church', you could put 'First"),
                  QStringLiteral("Community' in the first Name entry and 'Church' in the"),
                  QStringLiteral("Last Name entry or simply put 'First Community Church'"),
                  QStringLiteral("in the Last Name entry.")});
}

// The upper bound shown is the guest count, the same bound GoTo_Interpret checks against.
QString goToPrompt(int guestCount) {
    return lines({QStringLiteral("Enter a Record Number from 1 to ") + numText(qint64(guestCount)),
                  QStringLiteral("OR"), QStringLiteral("Enter part or all of a name!"), QString(),
                  QStringLiteral("Search is CASE SENSITIVE meaning"),
                  QStringLiteral("if you want to find Jones,"),
                  QStringLiteral("type Jones ... not JONES or jones")});
}

QString quoteTyped() {
    return lines({QStringLiteral("You cannot use double quote marks in the Guest List!"),
                  QStringLiteral("Single quote marks will automatically be substituted"),
                  QStringLiteral("so you can continue to type a double quote."), QString(),
                  QStringLiteral("This message will not appear again!")});
}

QString receptionOnlyAdvice() {
    return lines(
        {QStringLiteral("To save the cost of separate Reception Cards, you might use an"),
         QStringLiteral("'Add-In' wording at the end of your Invitation Wording. Very formal"),
         QStringLiteral("events however, often include separate Reception Cards. This is also"),
         QStringLiteral("very useful if you desire to have some guest attend only the ceremony"),
         QStringLiteral("and others to attend only the reception."), QString(),
         QStringLiteral("If you intend to include SEPARATE RECEPTION CARDS WITH YOUR"),
         QStringLiteral("INVITATIONS, do not mark RECEPTION ONLY at this time. Instead mark"),
         QStringLiteral("such guests as Under Consideration. After you print the Invitations"),
         QStringLiteral("and Reception Cards for the 'main' Guests, then return here to mark"),
         QStringLiteral("your selected 'Reception Only' Guests so that you can then print"),
         QStringLiteral("their Reception Cards separately.")});
}

// The name line and last name are joined with one space, as the lastNameRequired text tells the
// user.
QString deleteQuestion(const QString& nameLine, const QString& lastName, int current) {
    return QStringLiteral("Delete ") + nameLine + QLatin1Char(' ') + lastName +
           QStringLiteral(" (Record ") + numText(qint64(current)) +
           QStringLiteral(") from the list?");
}

} // namespace GuestText
