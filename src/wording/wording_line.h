#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One line of a wording with its print settings.
struct WordingLine {
    QString text;
    QString bold = QStringLiteral("N");   // "B" or "N"
    QString size = QStringLiteral("1.0"); // "1.0", "1.5", "2.0" or "2.5"

    bool operator==(const WordingLine&) const = default;
};
using WordingLines = QVector<WordingLine>;

// Library wordings carry no settings: each line starts as "N" and "1.0".
WordingLines plainWordingLines(const QStringList& texts);
QStringList wordingTexts(const WordingLines& lines);

inline constexpr int kWordingItemCount = 10; // items 0 to 9 have wordings
inline constexpr int kInvitationsItem = 0;
inline constexpr int kAnnouncementsItem = 1;
inline constexpr int kPlaceCardsItem = 6;
inline constexpr int kThankYouItem = 7;
// Invitations and announcements carry footnotes below the wording.
inline constexpr bool itemHasFootnotes(int item) {
    return item == kInvitationsItem || item == kAnnouncementsItem;
}

// The most lines a wording, and a footnote, keeps with its settings.
inline constexpr int kMaxWordingLines = 40;
inline constexpr int kMaxFootnoteLines = 40;

// The singular name of an item as the event type calls it ("Pew Card" or "Name Card").
QString itemSingularName(int item, bool weddingPapers);
// The item's name for every event type ("Pew/Name Card", "Thank You"): the wording
// screen's title, its usage log visit and the print screens' ItemName.
QString itemName(int item);
