#pragma once
#include <windows.h>

class CCharEntry;
class CDrawContext;

// One drawing of one entry in the colours of the highlight sets (g_SetSlots 3-6) that hold its
// code: one set colours the whole entry, two split it left and right, three add the lower third,
// four split the upper and the lower half.
class CCharEntryHighlighter {
public:
    virtual ~CCharEntryHighlighter() = default;
    CCharEntryHighlighter(const CCharEntryHighlighter&) = delete;
    CCharEntryHighlighter& operator=(const CCharEntryHighlighter&) = delete;

    void Draw(CDrawContext& context, const RECT& clip);

    unsigned Type() const { return type; }
    int Count() const { return count; }
    COLORREF ColorAt(int i) const { return colors[i]; }

protected:
    // The format's colours of the sets, or the defaults (four, in set order) where it has none.
    CCharEntryHighlighter(CCharEntry& entry, COLORREF defaultColor, const COLORREF* formatColors,
                          const COLORREF* defaults);
    virtual void Apply(CDrawContext& context, const RECT& clip, COLORREF color) = 0;

    CCharEntry& entry; // borrowed
    RECT rect;

private:
    // Applies the colour with everything of the entry outside keep excluded from the clip.
    void ApplyInside(CDrawContext& context, const RECT& clip, COLORREF color, const RECT& keep);
    // Left half in first, right half in second.
    void ApplySplit(CDrawContext& context, const RECT& clip, const RECT& part, COLORREF first,
                    COLORREF second);

    unsigned type; // bit i: set i holds the code
    COLORREF defaultColor;
    int count;
    unsigned code;
    COLORREF colors[4];
};

// The text colours: the entry's lines drawn in the colour on a transparent background.
class CCharEntryHighlighterFg : public CCharEntryHighlighter {
public:
    explicit CCharEntryHighlighterFg(CCharEntry& entry);

protected:
    void Apply(CDrawContext& context, const RECT& clip, COLORREF color) override;
};

// The background colours, mixed with what is drawn already; white paints nothing.
class CCharEntryHighlighterBk : public CCharEntryHighlighter {
public:
    explicit CCharEntryHighlighterBk(CCharEntry& entry);

protected:
    void Apply(CDrawContext& context, const RECT& clip, COLORREF color) override;
};
