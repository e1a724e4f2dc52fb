#pragma once

#include <optional>
#include <QString>

// The rules of the guest list manager that need no window: captions, the name checks,
// the Go To answer and the texts of its messages.

// "Record  3 of  12": each number with its leading blank.
QString recordCaption(int current, int count);
// " 2 of 3 Individual Names" for the second of three (leading blanks), or
// "No Individual Names".
QString indvNamesLabel(int selectedPosition, int count);
// While the reception count is typed: "Enter 3 Individual Names".
QString indvNamesPrompt(int attendingReception);

// Replaces every double quote with a single quote; true when there was one.
bool replaceDoubleQuotes(QString& text);

// Before Add and every move: a guest needs a last name, since the list sorts on it.
enum class NameCheck {
    Ok,
    MoveToLastName, // a first name but no last name: it is moved there, the user stays
    NameRequired,   // no name at all: the user stays
};
NameCheck checkGuestName(const QString& nameLine, const QString& lastName);

// The Go To answer, read as a number from its start.
struct GoToChoice {
    enum Kind { Nothing, Record, Invalid, Search } kind = Nothing;
    int record = 0; // Record: the record to show
    QString text;   // Search: what to look for
};
GoToChoice GoTo_Interpret(const std::optional<QString>& answer, int guestCount);

// The number at the start of a text, as the number-reading of the Windows program
// did it: blanks skipped, a sign, digits and a decimal part; 0 when none.
double leadingNumber(const QString& text);

namespace GuestText {
QString lastNameRequired();
QString goToPrompt(int guestCount);
QString quoteTyped();
QString receptionOnlyAdvice();
QString deleteQuestion(const QString& nameLine, const QString& lastName, int current);
} // namespace GuestText
