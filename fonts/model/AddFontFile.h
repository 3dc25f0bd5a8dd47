#pragma once
#include "core/text/OwnedString.h"

// Adds the font file to the system for the rest of the run and, when it held a font, tells every
// window that the fonts changed. Returns a copy of the path for the caller to remove the font with
// later; a file that holds no font is not added and nothing is broadcast.
COwnedString AddFontFile(const wchar_t* path);
