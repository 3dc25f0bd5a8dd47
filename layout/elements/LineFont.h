#pragma once
#include "fonts/fonttable/FontIds.h"

class CDrawContext;

// The font-table font of the ID current on the context for the guard's life; the font of the ID
// selected before comes back at its end, also when a measurement throws.
class CLineFont {
public:
    CLineFont(CDrawContext& context, FontId id);
    ~CLineFont();
    CLineFont(const CLineFont&) = delete;
    CLineFont& operator=(const CLineFont&) = delete;

private:
    CDrawContext& context;
    FontId previous;
};
