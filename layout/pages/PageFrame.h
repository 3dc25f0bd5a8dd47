#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
class CPage;

// The slots of a page frame's running texts.
struct FrameSlot {
    enum Value {
        HeaderLeft = 0,   // or the page number
        HeaderCenter = 1, // the block name
        HeaderRight = 2,
        PageNumber = 3,
        PrintedDate = 4,
        RunningText = 5,
        SideText = 6,
        Count = 7
    };
};

// The running texts of a page (header, footer, page number, date, side text) and its index tab; its
// children are the lines and the tab it makes.
class CPageFrame : public CPageElem {
public:
    // Slot defaults; the header and footer rectangles on the paper, fitted to a 16-column chart in
    // the Index view.
    CPageFrame(const CBookFormat& format, HINSTANCE module, CPageElem* next, int pageNumber);
    ~CPageFrame() override;

    // Opaque background; with DiagnosticFlag::Margins the header and footer outlines; the children.
    void Draw(CDrawContext& context, const RECT& clip) override;

    // A copy; each six-character "\u000a" becomes a line feed.
    void SetSlotText(const wchar_t* text, int slot);
    // The pattern with the run of '#' at hash (or the pattern itself without one) filled with the
    // page number.
    void SetPageNumberText(const wchar_t* hash, const wchar_t* pattern, int slot);
    // Today in the pattern of IDS_DATE_PATTERN, into the running-text slot.
    void SetPrintedDate();
    // Today in the pattern, in the format's locale, into the slot.
    void SetDate(const wchar_t* pattern, int slot);
    // First and last code in the header corners ("xx" and two digits in the proposal form), the
    // block name between.
    void SetRunningCodes(const wchar_t* blockName, unsigned firstCode, unsigned lastCode, bool proposal);
    // "first–last" at the right, the block name in the centre.
    void SetRangeHeader(unsigned firstCode, const wchar_t* blockName, unsigned lastCode);
    // On an even page, the side, header and footer rectangles mirrored across the paper.
    void MirrorForEvenPage();
    // The tab of the section among count sections, first among the children.
    void AddIndexTab(int index, int count);
    // A line for every slot with a text, first among the children.
    void CreateTextLines(CDrawContext& context);

    const wchar_t* SlotText(int slot) const { return slots[slot].text; }
    FontId SlotFont(int slot) const { return slots[slot].fontId; }
    unsigned short SlotFlags(int slot) const { return slots[slot].flags; }
    void SetSlotFont(int slot, FontId id) { slots[slot].fontId = id; }
    void SetSlotFlags(int slot, unsigned short flags) { slots[slot].flags = flags; }
    void SwapSlotFlags(int a, int b);
    const RECT& HeaderRect() const { return headerRect; }
    const RECT& FooterRect() const { return footerRect; }
    const RECT& SideRect() const { return sideRect; }
    bool IsEvenPage() const { return pageNumber % 2 == 0; }

private:
    struct CSlot {
        wchar_t* text; // owned; null when empty
        FontId fontId;
        unsigned short flags;
    };
    // Takes text (from new[]) into the slot.
    void TakeSlotText(wchar_t* text, int slot);
    void Mirror(RECT& r) const;

    int pageNumber;
    CSlot slots[FrameSlot::Count];
    RECT headerRect;
    RECT footerRect;
    RECT sideRect;
    HINSTANCE module;
    const CBookFormat& format; // borrowed
};

// The frame of the page from the format's flags, put first among its elements; borrowed from it.
CPageFrame* BuildPageFrame(CPage& page, const wchar_t* blockName, CDrawContext& context, unsigned firstCode,
                           unsigned lastCode);
