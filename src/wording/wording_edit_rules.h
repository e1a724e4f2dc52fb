#pragma once

#include <QString>

// The wording screen's rules that need no state: its count labels and the tag edits.

// "CUSTOM WORDING", or "3 of 12 Wordings".
QString wordingCountLabel(int number, int libraryCount);

// "None", "Custom", or "2 of 5" (add-ins and footnotes).
QString choiceCountLabel(int number, int count);

// The start of the five-character tag that the cursor stands at the start of or inside
// (anywhere before its "]"), or -1.
int tagAtCursor(const QString& text, int cursor);

// Place cards being edited: a box that holds both [GRN] and [GIN] when it loses the focus
// is put back to its text from when editing began.
bool placeCardBoxMixesNameTags(int item, bool editMode, const QString& text);

// Whether an item's insert test also looks at the footnote boxes.
bool insertTestSeesFootnotes(int item);
