/*
 * Stateless wording-screen rules: the labels of the wording and the add-in or footnote counters,
 * finding the tag under the cursor, which items' insert test also covers footnotes, and whether a
 * place-card box holds both name tags.
 */
#include "wording/wording_edit_rules.h"

#include "platform/num_text.h"
#include "typeset/typeset_layout.h"
#include "wording/tags.h"

#include <QRegularExpression>

QString wordingCountLabel(int number, int libraryCount) {
    if (number <= 0)
        return QStringLiteral("CUSTOM WORDING");
    return QStringLiteral("%1 of %2 Wordings").arg(number).arg(libraryCount);
}

QString choiceCountLabel(int number, int count) {
    if (number < 0)
        return QStringLiteral("None");
    if (number == 0)
        return QStringLiteral("Custom");
    return QStringLiteral("%1 of %2").arg(number).arg(count);
}

// With "ab[BGN]x", cursor 5 tries starts 1 to 5 and returns 2; cursor 7 is past the "]" and gives
// -1.
int tagAtCursor(const QString& text, int cursor) {
    // The pattern is anchored and runs over a five-character slice, so only "[" plus three letters
    // or digits plus "]" matches.
    static const QRegularExpression tag(QStringLiteral("^\\[[A-Za-z0-9]{3}\\]"));
    // A tag that holds the cursor starts at most four characters before it.
    for (int start = std::max(0, cursor - (kTagLength - 1)); start <= cursor; ++start) {
        // A start this close to the end cannot hold a whole tag, and every later start is closer
        // still.
        if (start + kTagLength > text.size())
            break;
        if (tag.match(QStringView(text).mid(start, kTagLength)).hasMatch())
            return start;
    }
    return -1;
}

bool insertTestSeesFootnotes(int item) {
    return item == kAnnouncementsItem || item == kRespondCardItem;
}

bool placeCardBoxMixesNameTags(int item, bool editMode, const QString& text) {
    return item == kPlaceCardsItem && editMode && text.contains(QLatin1String("[GRN]")) &&
           text.contains(QLatin1String("[GIN]"));
}
