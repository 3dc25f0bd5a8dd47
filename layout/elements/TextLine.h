#pragma once
#include "layout/elements/PageElem.h"

// One laid-out line of a text line.
class CLineSeg : public CListType<CLineSeg> {
public:
    CLineSeg(const wchar_t* start, int length, int width, int height, int baseline)
        : width(width), height(height), start(start), length(length), baseline(baseline) {}

    int width;            // twips of the measured text
    int height;           // twips, after the maximum-height clamp
    const wchar_t* start; // into the line's text (borrowed)
    int length;           // UTF-16 units
    int baseline;         // twips from the segment's top
};

// Text-alignment flags of a line; only the horizontal part is read by the line.
struct LineAlign {
    enum : unsigned short {
        Right = TA_RIGHT,       // 2
        Center = TA_CENTER,     // 6, tested by its bit 4
        Baseline = TA_BASELINE, // 24
    };
};

// One paragraph of text in one font, wrapped into segments when it is first measured or drawn.
class CTextLine : public CPageElem {
public:
    // The text (borrowed) up to its NUL, whatever length says; the rectangle's left edge moved right
    // by the indent (at least 0).
    CTextLine(CPageElem* next, const wchar_t* text, int length, const RECT& r, FontId fontId,
              unsigned short flags, short maxHeight, short lineSpacing, short indent, short secondIndent);
    // The default style: "Code in list", baseline-left, no spacing, indent or height limit, an empty
    // rectangle; the length as given.
    CTextLine(CPageElem* next, const wchar_t* text, int length);
    ~CTextLine() override;

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    int GetBaseline(CDrawContext& context, RECT& out) override;
    void SetRect(const RECT& r) override;
    // Answers only once laid out; measures on the shared screen context.
    CLocate* HitTest(POINT point) override;
    // Wrapped: the segments joined by CR LF, without the wrap-point spaces.
    int CopyText(wchar_t* buffer, int capacity) override;
    FontId GetFontId() override { return fontId; }
    bool IsEmpty() override { return length == 0; }
    bool IsOverflowing() override { return overflow; }
    bool IsWrapped() override { return segments && segments->GetNext(); }
    void GetExtraRect(RECT& out) override { out = extraRect; }
    bool SetExtraRect(int left, int top, int right, int bottom) override;

    // Answers the old indent; a new one drops the segments.
    virtual short SetIndent(short newIndent);
    // The segments stay.
    virtual void SetStyle(FontId id, unsigned short newFlags, short newMaxHeight, short newLineSpacing,
                          short newIndent, short newSecondIndent);
    virtual void SetTextColor(COLORREF color) { textColor = color; }
    virtual void SetBackColor(COLORREF color) { backColor = color; }
    // 0 until laid out.
    virtual int GetFirstBaseline() { return segments ? segments->baseline : 0; }

    const wchar_t* Text() const { return text; }
    int Length() const { return length; }
    const CLineSeg* Segments() const { return segments; } // borrowed
    int WrapWidth() const { return wrapWidth; }

protected:
    // Lays the line out on the context (its font selected) when it has no segments.
    void LayOut(CDrawContext& context);

    const wchar_t* text; // borrowed unless a subclass says otherwise
    int length;
    FontId fontId;
    unsigned short flags;
    short lineSpacing;
    short indent;
    short secondIndent;
    short maxHeight;
    int wrapWidth;
    CLineSeg* segments; // owned chain
    bool overflow;
    COLORREF textColor; // (COLORREF)-1: the context's
    COLORREF backColor; // (COLORREF)-1: no background
    RECT extraRect;

private:
    void DropSegments();
    // The segment from start (remaining units to the end), its successor start in next.
    CLineSeg* WrapSegment(CDrawContext& context, const wchar_t* start, const wchar_t*& next);
};
