#pragma once

#include "typeset/typeset_layout.h"

// What the wording screen's preview shows around a typeset wording and never prints: the
// white paper with the red margin frame that the lines are fitted inside, and the respond
// card's hint.
void drawTypesetPreviewPaper(Canvas& canvas, TwipSize area);
void drawRespondHint(Canvas& canvas, const TypesetLayout& layout);
