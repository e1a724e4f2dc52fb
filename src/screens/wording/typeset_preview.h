#pragma once

#include "typeset/typeset_layout.h"

// What the wording screen's preview shows around a typeset wording and never prints: the
// white paper with the red margin frame that the lines are fitted inside.
void drawTypesetPreviewPaper(Canvas& canvas, TwipSize area);
// The paper and frame, then the wording as it prints.
void drawTypesetPreview(Canvas& canvas, const TypesetInput& in, const TypesetLayout& layout);
