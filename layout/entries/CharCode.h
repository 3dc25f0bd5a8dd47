#pragma once
#include "layout/elements/TextLine.h"

class CBookFormat;

// The code line of an entry: its digits, with a hit area hitWidth twips wide from its left edge.
class CCharCode : public CTextLine {
public:
    // The digits are borrowed.
    CCharCode(CPageElem* next, const wchar_t* digits, int length, const RECT& r, FontId fontId, int hitWidth,
              unsigned code);

    void GetBounds(CDrawContext& context, RECT& out) override;
    // Anywhere in the hit area: this line with the entry's code.
    CLocate* HitTest(POINT point) override;
    bool FindCodeRect(RECT& out, unsigned wanted) override;

    unsigned Code() const { return code; }

protected:
    // The line's rectangle, at least hitWidth wide.
    RECT HitRect() const;

    int hitWidth;
    unsigned code;
};

// The book style's code line: the digits, then the character's glyph in a cell of its own.
class CUniChar : public CCharCode {
public:
    // The format is borrowed.
    CUniChar(CPageElem* next, const wchar_t* digits, int length, const RECT& r, unsigned code, bool reserved,
             CBookFormat* format);

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;

    // The code the glyph cell shows: the noncharacter or reserved glyph, else the code.
    unsigned ShownCode() const;
    // Where the glyph cell lies; valid once the line has its bounds.
    RECT GlyphCell();

private:
    int halfWidth;  // of the digits; 0 until the first GetBounds
    int cellHeight; // 0 until the first GetBounds
    bool reserved;
    CBookFormat* format; // borrowed
};

// The ISO style's code line: the digits alone.
class CIsoChar : public CCharCode {
public:
    using CCharCode::CCharCode;
};
