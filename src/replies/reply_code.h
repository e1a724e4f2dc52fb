#pragma once

#include <QRandomGenerator>
#include <QString>

// A guest's reply code: five symbols and a check symbol from the 32 letters and digits
// that cannot be mistaken for one another when read aloud or typed (no I, L, O or U;
// 0 and 1 stand for the look-alikes). Every code holds a digit from 2 to 9 and a letter,
// so that no ordinary word is ever taken for one.

inline constexpr int kReplyCodeLength = 6;

// The 32 symbols, in value order.
QString replyCodeAlphabet();

// The check symbol of five symbols (Luhn mod 32: catches any one wrong symbol, and any two
// swapped neighbours but 0 and Z); a null character when one is not in the alphabet.
QChar replyCodeCheck(QStringView five);

// Whether the text is a code as printed: six symbols of the alphabet, the last the check.
bool isReplyCode(const QString& code);

// A code as typed, put back to its printed form: case ignored, O read as 0, I and L as 1,
// blanks and dashes between symbols dropped. Empty when what is left is not six
// symbols whose check holds, or when it lacks a digit 2 to 9 or a letter.
QString normaliseReplyCode(const QString& typed);

// A new code drawn from the generator.
QString makeReplyCode(QRandomGenerator& random);
