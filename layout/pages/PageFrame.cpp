#include "layout/pages/PageFrame.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "layout/blocks/IndexRange.h"
#include "layout/elements/PatternFormat.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/IndexTab.h"
#include "layout/pages/Page.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <cwchar>
#include <new>
#include <utility>

namespace {

constexpr int kSideGap = 160;    // between the side text and the header
constexpr int kTabTrim = 270;    // how far the index tab runs into the trim
constexpr int kTabSlots = 16;    // the fewest slots of the tab column
constexpr int kOutlineWidth = 2; // 10 twips
constexpr unsigned short kLineFlags = 0x18;

struct CSlotDefault {
    FontId fontId;
    unsigned short flags;
};
constexpr CSlotDefault kSlotDefaults[FrameSlot::Count] = {
    {FixedFont::PageHeader, 0},  {FixedFont::PageHeader, 6}, {FixedFont::PageHeader, 2},
    {FixedFont::PageNumber, 2},  {FixedFont::PageNumber, 6}, {FixedFont::PageNumber, 0},
    {FixedFont::PageNumber, 10},
};

RECT OnPaper(const CBookFormat& format, const RECT& r) {
    RECT out = r;
    OffsetRect(&out, (format.paperWidth - format.pageWidth) / 2,
               (format.paperHeight - format.pageHeight) / 2);
    return out;
}

bool IsPrivateUse(unsigned code) {
    return (code >= 0xE000 && code <= 0xF8FF) || (code >= 0xF0000 && code <= 0xFFFFD) ||
           (code >= 0x100000 && code <= 0x10FFFD);
}

// Each six-character "\u000a" of the text as a line feed, in a new array.
wchar_t* NewSlotText(const wchar_t* text) {
    static const wchar_t kEscape[] = L"\\u000a";
    const size_t n = wcslen(text);
    wchar_t* copy = new (std::nothrow) wchar_t[n + 1];
    if (!copy)
        return nullptr;
    wchar_t* out = copy;
    for (const wchar_t* p = text; *p;) {
        if (wcsncmp(p, kEscape, 6) == 0) {
            *out++ = L'\n';
            p += 6;
        } else {
            *out++ = *p++;
        }
    }
    *out = L'\0';
    return copy;
}

wchar_t* NewDateText(const wchar_t* pattern, LCID locale) {
    if (locale == static_cast<LCID>(-1))
        locale = GetThreadLocale();
    const int n = GetDateFormatW(locale, 0, nullptr, pattern, nullptr, 0);
    wchar_t* text = n > 0 ? new (std::nothrow) wchar_t[n] : nullptr;
    if (text && GetDateFormatW(locale, 0, nullptr, pattern, text, n) <= 0) {
        delete[] text;
        text = nullptr;
    }
    return text;
}

} // namespace

CPageFrame::CPageFrame(const CBookFormat& format, HINSTANCE module, CPageElem* next, int pageNumber)
    : pageNumber(pageNumber), slots(), headerRect(OnPaper(format, format.header)),
      footerRect(OnPaper(format, format.footer)), sideRect(), module(module), format(format) {
    SetNext(next);
    for (int i = 0; i < FrameSlot::Count; ++i)
        slots[i] = {nullptr, kSlotDefaults[i].fontId, kSlotDefaults[i].flags};
    if (format.IsIndexView()) {
        RECT body;
        format.GetBodyRectOnPaper(body);
        const int w = format.cellWidth, h = format.cellHeight;
        const int o = (16 * w + body.left - body.right) / 2;
        const int headerHeight = headerRect.bottom - headerRect.top;
        const int footerHeight = footerRect.bottom - footerRect.top;
        ::SetRect(&headerRect, body.left - o, (body.bottom - 17 * h) / 3, body.right + o,
                  (body.bottom - 17 * h) / 3 + headerHeight);
        const int footerTop = std::max<int>(footerRect.top, w / 4 + body.bottom + footerHeight / 2);
        ::SetRect(&footerRect, body.left - o, footerTop, body.right + o, footerTop + footerHeight);
    }
    ::SetRect(&sideRect, 0, headerRect.top, headerRect.left - kSideGap, headerRect.bottom);
}

CPageFrame::~CPageFrame() {
    for (CSlot& slot : slots)
        delete[] slot.text;
}

void CPageFrame::TakeSlotText(wchar_t* text, int slot) {
    if (slot < 0 || slot >= FrameSlot::Count) {
        delete[] text;
        return;
    }
    delete[] slots[slot].text;
    slots[slot].text = text && text[0] ? text : nullptr;
    if (text && !text[0])
        delete[] text;
}

void CPageFrame::SetSlotText(const wchar_t* text, int slot) {
    TakeSlotText(text ? NewSlotText(text) : nullptr, slot);
}

void CPageFrame::SwapSlotFlags(int a, int b) {
    std::swap(slots[a].flags, slots[b].flags);
}

// The pattern is the user's: it is filled by FormatPattern, so a "%s" or "%n" in it stays text.
void CPageFrame::SetPageNumberText(const wchar_t* hash, const wchar_t* pattern, int slot) {
    if (!pattern)
        return;
    wchar_t* built = nullptr;
    if (hash && hash >= pattern && *hash == L'#') {
        const wchar_t* after = hash;
        while (*after == L'#')
            ++after;
        const size_t prefix = hash - pattern;
        const size_t n = prefix + 2 + wcslen(after);
        built = new (std::nothrow) wchar_t[n + 1];
        if (!built)
            return;
        std::copy(pattern, hash, built);
        built[prefix] = L'%';
        built[prefix + 1] = L'd';
        wcscpy(built + prefix + 2, after);
    }
    const CFormatArg args[] = {pageNumber};
    TakeSlotText(NewFormattedText(built ? built : pattern, FormatArgs(args)), slot);
    delete[] built;
}

void CPageFrame::SetDate(const wchar_t* pattern, int slot) {
    TakeSlotText(NewDateText(pattern, format.locale), slot);
}

void CPageFrame::SetPrintedDate() {
    wchar_t* pattern = CTextLabel::NewResourceText(module, IDS_DATE_PATTERN);
    if (pattern)
        SetDate(pattern, FrameSlot::RunningText);
    delete[] pattern;
}

void CPageFrame::SetRunningCodes(const wchar_t* blockName, unsigned firstCode, unsigned lastCode,
                                 bool proposal) {
    const wchar_t* pattern = proposal ? L"xx%02X" : L"%04X";
    const unsigned mask = proposal ? 0xFF : 0x1FFFFF;
    const CFormatArg first[] = {static_cast<int>(firstCode & mask)};
    const CFormatArg last[] = {static_cast<int>(lastCode & mask)};
    TakeSlotText(NewFormattedText(pattern, FormatArgs(first)), FrameSlot::HeaderLeft);
    TakeSlotText(NewFormattedText(pattern, FormatArgs(last)), FrameSlot::HeaderRight);
    SetSlotText(blockName, FrameSlot::HeaderCenter);
}

void CPageFrame::SetRangeHeader(unsigned firstCode, const wchar_t* blockName, unsigned lastCode) {
    const CFormatArg args[] = {static_cast<int>(firstCode), 0x2013, static_cast<int>(lastCode)};
    TakeSlotText(NewFormattedText(L"%04X%c%04X", FormatArgs(args)), FrameSlot::HeaderRight);
    SetSlotText(blockName, FrameSlot::HeaderCenter);
}

void CPageFrame::Mirror(RECT& r) const {
    const LONG left = r.left;
    r.left = format.paperWidth - r.right;
    r.right = format.paperWidth - left;
}

void CPageFrame::MirrorForEvenPage() {
    if (!IsEvenPage())
        return;
    Mirror(sideRect);
    Mirror(headerRect);
    Mirror(footerRect);
}

// A print scale of 0 or below (a hand-edited ".fmt") counts as 100 %, as everywhere else it is read.
void CPageFrame::AddIndexTab(int index, int count) {
    if (count < index || index < 0)
        return;
    RECT body;
    format.GetBodyRectOnPaper(body);
    const int edge = format.pageWidth + (format.paperWidth - format.pageWidth) / 2;
    const int inset = MulDiv(edge - body.right, 45, 100);
    const int scale = format.printScale > 0 ? format.printScale : 100;
    const int limit = scale < 100 ? MulDiv(format.paperWidth, 100, scale) : format.paperWidth;
    const int slots = std::max(count, kTabSlots);
    const int slotHeight = (body.bottom - body.top) / slots;
    const int slot = index & 0xF;
    RECT tab = {edge - inset, body.top + slot * slotHeight, std::min(edge + kTabTrim, limit),
                body.top + (slot + 1) * slotHeight - 1};
    if (format.UsesMirrorMargins() && IsEvenPage())
        Mirror(tab);
    AddChildFirst(new (std::nothrow) CIndexTab(tab));
}

void CPageFrame::CreateTextLines(CDrawContext& context) {
    const COLORREF colour =
        format.blockHeadColor == static_cast<COLORREF>(-1) ? RGB(0, 0, 0) : format.blockHeadColor;
    CTextLine* header[3] = {};
    for (int i = 0; i < FrameSlot::Count; ++i) {
        if (!slots[i].text)
            continue;
        const RECT& area = i <= FrameSlot::HeaderRight   ? headerRect
                           : i <= FrameSlot::RunningText ? footerRect
                                                         : sideRect;
        CTextLine* line = new (std::nothrow) CTextLine(nullptr, slots[i].text, 0, area, slots[i].fontId,
                                                       slots[i].flags | kLineFlags, 0, 0, 0, 0);
        if (!line)
            continue;
        line->SetTextColor(colour);
        AddChildFirst(line);
        if (i <= FrameSlot::HeaderRight)
            header[i] = line;
    }
    const FontId f0 = slots[0].fontId, f1 = slots[1].fontId, f2 = slots[2].fontId;
    if (f0 == f1 && f1 == f2)
        return;
    int heights[3] = {}, total = 0, n = 0;
    for (int i = 0; i < 3; ++i) {
        if (!header[i])
            continue;
        RECT bounds;
        header[i]->GetBounds(context, bounds);
        heights[i] = bounds.bottom - bounds.top;
        total += heights[i];
        ++n;
    }
    for (int i = 0; i < 3 && n > 0; ++i)
        if (header[i])
            header[i]->Offset(0, total / n - heights[i]);
}

void CPageFrame::Draw(CDrawContext& context, const RECT& clip) {
    HDC dc = context.Handle();
    const int mode = SetBkMode(dc, OPAQUE);
    if (g_DiagnosticFlags & DiagnosticFlag::Margins) {
        DrawRectFrame(kOutlineWidth, context, footerRect, RGB(0, 0, 0));
        DrawRectFrame(kOutlineWidth, context, headerRect, RGB(0, 0, 0));
    }
    CPageElem::Draw(context, clip);
    SetBkMode(dc, mode);
}

namespace {

// The header texts of BuildPageFrame; answers whether the mirror step follows.
bool SetHeaderTexts(CPageFrame& frame, const CBookFormat& format, HINSTANCE module, const wchar_t* blockName,
                    unsigned firstCode, unsigned lastCode) {
    const DWORD layout = format.layoutFlags;
    const bool iso = format.IsIsoStyle();
    if (!(layout & LayoutFlag::AutomaticHeaders)) {
        frame.SetSlotText(format.headerRight, FrameSlot::HeaderRight);
        frame.SetSlotText(format.headerCenter, FrameSlot::HeaderCenter);
        if (!(layout & LayoutFlag::NoFooterLine) || iso)
            frame.SetSlotText(format.headerLeft, FrameSlot::HeaderLeft);
        return true;
    }
    if (iso) {
        if (layout & LayoutFlag::DefaultIsoTexts) {
            for (auto [slot, id] : {std::pair<int, unsigned>{FrameSlot::HeaderLeft, IDS_ISO_HEADER_LEFT},
                                    std::pair<int, unsigned>{FrameSlot::HeaderRight, IDS_ISO_HEADER_RIGHT}}) {
                wchar_t* text = CTextLabel::NewResourceText(module, id);
                frame.SetSlotText(text, slot);
                delete[] text;
            }
        } else {
            frame.SetSlotText(format.isoHeaderLeft, FrameSlot::HeaderLeft);
            frame.SetSlotText(format.isoHeaderRight, FrameSlot::HeaderRight);
        }
        return true;
    }
    if (!blockName || !blockName[0]) {
        frame.SetSlotText(format.headerCenter, FrameSlot::HeaderCenter);
        return false;
    }
    if (!(layout & LayoutFlag::NoFooterLine)) {
        frame.SetRunningCodes(blockName, firstCode, lastCode,
                              format.IsProposalStyle() && IsPrivateUse(firstCode));
        return false;
    }
    frame.SetRangeHeader(firstCode, blockName, lastCode);
    frame.SetSlotFont(FrameSlot::HeaderRight, FixedFont::PageHeaderRight);
    return true;
}

void SetPageNumber(CPageFrame& frame, const CBookFormat& format, int pageNumber) {
    const wchar_t* pattern = format.pageNumberPattern;
    if ((format.layoutFlags & LayoutFlag::NoFooterLine) && !format.IsIsoStyle()) {
        frame.SetPageNumberText(wcschr(pattern, L'#'), pattern, FrameSlot::HeaderLeft);
        frame.SetSlotFont(FrameSlot::HeaderLeft, FixedFont::PageNumber);
    } else if (format.layoutFlags & LayoutFlag::ChapterInPageNumber) {
        const CFormatArg args[] = {format.startingChapter, pageNumber};
        wchar_t* text = NewFormattedText(L"%d-%d", FormatArgs(args));
        frame.SetSlotText(text, FrameSlot::PageNumber);
        delete[] text;
    } else {
        frame.SetPageNumberText(wcschr(pattern, L'#'), pattern, FrameSlot::PageNumber);
    }
}

} // namespace

CPageFrame* BuildPageFrame(CPage& page, const wchar_t* blockName, CDrawContext& context, unsigned firstCode,
                           unsigned lastCode) {
    const CBookFormat& format = *page.format;
    CPageFrame* frame = new (std::nothrow) CPageFrame(format, page.module, nullptr, page.pageNumber);
    if (!frame)
        return nullptr;
    page.AddElementFirst(frame);
    const DWORD layout = format.layoutFlags;
    if (!(layout & LayoutFlag::HeadersOnScreen))
        return frame;
    const bool even = page.IsEvenPage();
    const bool mirror = format.UsesMirrorMargins() && even;
    if (SetHeaderTexts(*frame, format, page.module, blockName, firstCode, lastCode) && mirror)
        frame->SwapSlotFlags(FrameSlot::HeaderLeft, FrameSlot::HeaderRight);
    if (layout & LayoutFlag::DefaultFooter) {
        wchar_t* text = CTextLabel::NewResourceText(page.module, IDS_PRINTED_USING);
        frame->SetSlotText(text, FrameSlot::RunningText);
        delete[] text;
    } else {
        frame->SetSlotText(format.runningText, FrameSlot::RunningText);
    }
    if (layout & LayoutFlag::DateInFooter)
        frame->SetDate(format.datePattern, FrameSlot::PrintedDate);
    if (layout & LayoutFlag::PageNumberInFooter)
        SetPageNumber(*frame, format, page.pageNumber);
    if (format.IsIsoStyle()) {
        frame->SetSlotFont(FrameSlot::RunningText, FixedFont::IsoPageHeader);
        for (int slot : {FrameSlot::HeaderLeft, FrameSlot::HeaderRight, FrameSlot::PageNumber})
            frame->SetSlotFont(slot, FixedFont::IsoPageNumber);
    }
    if (format.UsesMirrorMargins()) {
        frame->MirrorForEvenPage();
        if (even) {
            frame->SwapSlotFlags(FrameSlot::PageNumber, FrameSlot::RunningText);
            frame->SetSlotFlags(FrameSlot::SideText, 8);
        }
    }
    if (layout & LayoutFlag::IndexTab) {
        const int section = FindIndexRangeOfCode(firstCode);
        if (section == kNoIndexRange) {
            frame->AddIndexTab((firstCode >> 12) & 0xF, 16);
        } else {
            const int last = FindIndexRangeOfCode(0x10FFFF);
            frame->AddIndexTab(section, last == kNoIndexRange ? section + 1 : last + 1);
        }
    }
    frame->CreateTextLines(context);
    return frame;
}
