#pragma once
#include "chardata/project/ProjFileLoader.h"

class CCombinedFont;

// Loads one combined font from the combined font list of a project slot: FontList (the dynamic
// fonts) or CJKFontList (the CJK sources of the font table).
class CCombinedFontLoader : public CProjFileLoader {
public:
    // kindName and section (null or empty: every section) are borrowed.
    CCombinedFontLoader(int slot, const wchar_t* kindName, const wchar_t* section, bool sectionsOnly);
    ~CCombinedFontLoader() override;

    // Loads the font of the section; false for another slot, for a font that failed (which is not
    // kept) and after an error, which is reported.
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;
    // The font the last Parse kept (the caller's reference), null when none; the loader keeps no
    // reference to it.
    CCombinedFont* TakeFont();

private:
    const wchar_t* section; // borrowed
    bool sectionsOnly;
    CCombinedFont* font; // one reference, or null
};
