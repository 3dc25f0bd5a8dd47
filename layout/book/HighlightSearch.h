#pragma once
#include "core/sets/Set.h"

// Searches of a highlight set over the codes of a chart: code page 1200 tests the code points
// themselves; another code page tests the characters of its valid codes (a byte, or lead byte * 256 +
// trail byte).

// Whether a code from first to last (both included) is highlighted.
bool RangeMeetsSet(const CSet& set, unsigned first, unsigned last, int codePage);
// The first highlighted code after the code; kNoCodePoint when none.
unsigned NextHighlightedCode(const CSet& set, unsigned after, int codePage);
// The last highlighted code before the code; kNoCodePoint when none.
unsigned PreviousHighlightedCode(const CSet& set, unsigned before, int codePage);
