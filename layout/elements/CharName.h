#pragma once
#include "layout/elements/TextLabel.h"

// A line over a text it owns, drawn in its own colour on a transparent background, that a click
// never hits: the lines of pop-up boxes and of generated character names.
class CColouredLabel : public CTextLabel {
public:
    // Takes text.
    CColouredLabel(wchar_t* text, CPageElem* next, const RECT& r, FontId fontId, unsigned short flags,
                   COLORREF colour)
        : CTextLabel(next, text, r, fontId, flags), colour(colour) {}

    void Draw(CDrawContext& context, const RECT& clip) override;
    CLocate* HitTest(POINT) override { return nullptr; }

private:
    COLORREF colour;
};

// The font line of a pop-up box.
class CFontInfo : public CColouredLabel {
public:
    using CColouredLabel::CColouredLabel;
};

// A character-name line.
class CCharName : public CColouredLabel {
public:
    using CColouredLabel::CColouredLabel;
};
