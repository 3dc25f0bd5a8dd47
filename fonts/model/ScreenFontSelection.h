#pragma once
#include "core/win/SelectObject.h"
#include "fonts/draw/SharedContext.h"

// A font selected into the shared screen context for the guard's life, to read its tables: the
// previous selection comes back and the use of the context is given back when the guard ends.
class CScreenFontSelection {
public:
    // Borrows font.
    explicit CScreenFontSelection(HFONT font) : use(), selection(Dc(), font) {}
    CScreenFontSelection(const CScreenFontSelection&) = delete;
    CScreenFontSelection& operator=(const CScreenFontSelection&) = delete;

    HDC Dc() const { return use.Context().Handle(); }

private:
    CSharedContextUse use;
    CSelectObject selection;
};
