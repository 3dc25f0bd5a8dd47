#pragma once
#include <windows.h>

class CModel;

// The large ranges the view word can leave out of the plain chart view (CJK unified ideographs,
// Hangul syllables, Tangut, seal script, surrogates, private use), taken in a fixed order. Each range
// whose view bit is clear and that holds start answers true when it holds the code too; otherwise
// start moves past its end and the next range is tried. False when no range hides the code.
bool IsInHiddenRange(DWORD viewFlags, unsigned code, unsigned& start);

// Whether a chart page of first..last shows something: not when its last code is hidden from first
// on, else when the chart font (font ID 0) covers a code from the first one not hidden to last.
bool ChartPageHasGlyphs(unsigned first, const CModel& model, unsigned last);
