#pragma once
#include <windows.h>

// A LOGFONTW for a font description: the face (at most 31 characters), the height of size points in
// twips, the escapement (also the orientation), the style and charset as given, TrueType outlines
// only.
void FillLogFont(const wchar_t* face, LOGFONTW* logFont, int size, int weight, bool italic, bool underline,
                 int charset, int escapement);
