#pragma once

#include "paper/paper_design.h"

#include <QString>

inline constexpr const char* kCardsFileName = "cards.dat";

// Reads the generic place card (layout 7) and pew/name card (layout 8) from the text of
// cards.dat into the design, field by field; what was read before a failure stays. One
// area per layout whatever its area count says. False with the reason on a failure.
bool parseCardsFile(const QString& text, PaperDesign& design, QString* error);

// The file for two generic layouts, as parseCardsFile reads it.
QString serializeCardsFile(const Layout& placeCard, const Layout& pewCard);
