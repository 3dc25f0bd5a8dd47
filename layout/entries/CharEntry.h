#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;

// Layout warnings of the entries since the last pagination's end: code lines that did not fit their
// margins, name lines and other lines with a word wider than their column.
extern int g_CodeLineOverflows;
extern int g_NameLineOverflows;
extern int g_OtherLineOverflows;

// The block of lines one character has in a names list: the code line, the name line beside it and
// the annotation lines under the name. The lines are built complete and placed on first use; only
// placed lines are drawn, hit and copied.
class CCharEntry : public CPageElem {
public:
    // Code 0x110000 until a subclass knows it. The format is borrowed and outlives the entry.
    CCharEntry(const RECT& r, CBookFormat* format);
    ~CCharEntry() override;
    CCharEntry(const CCharEntry&) = delete;
    CCharEntry& operator=(const CCharEntry&) = delete;

    void Draw(CDrawContext& context, const RECT& clip) override;
    // The lines placed in measuring mode: the right edge is that of the widest line.
    void Measure(CDrawContext& context, RECT& out) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    // Drops the placement.
    void SetRect(const RECT& r) override;
    // A click on the name answers the code line's hit; any other line's hit is the inner link.
    CLocate* HitTest(POINT point) override;
    // The entry's rectangle when a placed line shows the code.
    bool FindCodeRect(RECT& out, unsigned code) override;
    // "U+", the code digits, a space and the name (an alias line replaces a name in angle brackets).
    int CopyText(wchar_t* buffer, int capacity) override;

    // The code of the n-th (from 0) cross-reference line; 0x110000 when there is none or it names
    // no code.
    virtual unsigned GetCrossReference(int n);
    // The single code of the first decomposition line; 0x110000 for none or a sequence.
    virtual unsigned GetEquivalent();
    virtual CBookFormat* GetFormat() { return format; }
    // Appends the line the type makes (text borrowed) and drops the placement; no line (null) for
    // the CharCode and CharName types, a null text or a type that makes none.
    virtual CPageElem* AddLine(const wchar_t* text, int length, int lineType);
    virtual bool HasNoLines() { return lines == nullptr; }
    virtual bool IsReservedName() { return reserved; }
    virtual void LayoutLines(CDrawContext& context, bool measuring);
    virtual bool IsSecondLine(CPageElem* element) { return lines && element == lines->GetNext(); }
    // Each maker answers the new line, whose successor is previous (taken), or previous when no
    // line is made. The texts are borrowed.
    virtual CPageElem* CreateLine(CPageElem* previous, const wchar_t* text, int length, int lineType,
                                  const RECT& r, unsigned code);
    virtual CPageElem* CreateCodeLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      unsigned code, bool reservedName);
    virtual CPageElem* CreateNameLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      unsigned code, bool reservedName);
    virtual CPageElem* CreateVariationLine(CPageElem* previous, const wchar_t* text, int length,
                                           const RECT& r, short secondIndent);
    virtual CPageElem* CreateTextLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      short secondIndent);

    unsigned Code() const { return code; }
    CPageElem* Lines() const { return lines; } // borrowed
    bool IsLaidOut() const { return child != nullptr; }

protected:
    // The line of an annotation type (alias, cross reference, comment, notice, decomposition,
    // variation) by CreateVariationLine or CreateTextLine with the type's second indent; previous
    // for any other type. The ISO style, which shows none, is the caller's to test.
    CPageElem* CreateAnnotationLine(CPageElem* previous, const wchar_t* text, int length, int lineType,
                                    const RECT& r);
    // The lines placed unless they are.
    void EnsureLaidOut(CDrawContext& context);
    // Deletes the lines; for subclasses whose texts the lines borrow, before those go.
    void DeleteLines();

    CBookFormat* format; // borrowed
    unsigned code;
    CPageElem* lines; // owned chain, in item order; child is the same chain once placed
    bool reserved;
    wchar_t* maskedCode; // owned; the proposal style's digits of a private-use code
};

// The ID of the dynamic font that draws a variation line's glyph: "<name>_other" when the font
// table knows it, else the name's own, else both registered through the table's safe registration
// (what a load would show on another thread waits for the interface thread); kDefaultFontId when
// none can be had.
FontId GetVariationFontId(const wchar_t* glyphFontName);

// Nothing to substitute (0x110000) when the font of the ID covers the code; otherwise the ID
// becomes "Other line" and the answer is the no-break space (the format blanks missing glyphs) or
// U+2591.
unsigned SubstituteMissingGlyph(FontId& fontId, CCharEntry& entry, unsigned code);
