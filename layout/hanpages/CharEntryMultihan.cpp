/*
 * Builds the chain of elements for one ideograph, stacks it in two areas side by side, and hands
 * out such entries for consecutive codes. The entry's constructor creates the elements, while
 * their final positions come later from LayoutLines, which measures each line to find where the
 * next one starts. The factory keeps a running code that CreateNext advances and Unget moves back,
 * so a column can return an entry that did not fit and the next column makes it again.
 */
#include "layout/hanpages/CharEntryMultihan.h"
#include "core/sets/SetSlots.h"
#include "core/text/HexCodes.h"
#include "layout/elements/LineFont.h"
#include "layout/elements/Locate.h"
#include "layout/entries/CharCode.h"
#include "layout/entries/CharEntryHighlighter.h"
#include "layout/hanpages/PageElemNull.h"
#include "layout/hanpages/RSLine.h"
#include "layout/hanpages/SourceGlyphFactory.h"
#include <algorithm>
#include <cwchar>
#include <new>

namespace {

constexpr int kRSLineSpacing = 10;
constexpr int kRowSpacing = 20;

} // namespace

CCharEntryMultihan::CCharEntryMultihan(const RECT& r, unsigned entryCode, CBookFormat* format,
                                       CSourceGlyphFactory& glyphs, CRSLineFactory& rsLines,
                                       int codeAreaWidth)
    : CCharEntry(r, format), codeText(), codeAreaWidth(codeAreaWidth) {
    code = entryCode;
    FormatCodePointHex(code, codeText);
    // The chain is built back to front, each step taking the earlier result as its tail: rows,
    // then radical-stroke lines, then the code line. LayoutLines relies on the resulting order.
    CPageElem* rows = glyphs.BuildRows(r, code);
    const RECT codeArea = {r.left, r.top, r.left + codeAreaWidth, r.bottom};
    CPageElem* chain = BuildRSLines(code, rsLines, rows, codeArea);
    CCharCode* codeLine =
        new (std::nothrow) CCharCode(chain, codeText, static_cast<int>(wcslen(codeText)), codeArea,
                                     FixedFont::UnihanCodeLabel, codeAreaWidth, code);
    // Without memory for the code line the entry still owns and shows the rest of the chain.
    lines = codeLine ? codeLine : chain;
}

CCharEntryMultihan::~CCharEntryMultihan() {
    // The code line borrows codeText, so the lines must go while this object's members still
    // exist.
    DeleteLines();
}

void CCharEntryMultihan::Draw(CDrawContext& context, const RECT& clip) {
    EnsureLaidOut(context);
    CCharEntryHighlighterBk(*this).Draw(context, clip);
    CCharEntryHighlighterFg(*this).Draw(context, clip);
}

CLocate* CCharEntryMultihan::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    return new (std::nothrow) CLocate(this, code, rect);
}

// The code column (code line, radical-stroke lines) runs down the code area; the glyph rows start
// again at the entry's top beside it.
void CCharEntryMultihan::LayoutLines(CDrawContext& context, bool) {
    // The chain is withheld from child until each line has its place, and stays withheld when
    // there are no lines.
    child = nullptr;
    if (!lines)
        return;
    const int top = rect.top;
    int position = top;
    int codeColumnBottom = top;
    int lastBottom = top;
    bool afterRSLines = false;
    // Most lines measure texts in the label font: with it current their own selections cost nothing,
    // and a selection costs as much as a measurement.
    CLineFont labels(context, FixedFont::UnihanInfo);
    for (CPageElem* line = lines; line; line = line->GetNext()) {
        // Null elements take no space and leave afterRSLines alone, so they cannot disturb the
        // column switch.
        if (dynamic_cast<CPageElemNull*>(line))
            continue;
        RECT bounds;
        if (dynamic_cast<CCharCode*>(line) || dynamic_cast<CRSLine*>(line)) {
            const bool rsLine = dynamic_cast<CRSLine*>(line) != nullptr;
            // The line gets a rectangle of no height at the current position; its measured bounds
            // then tell where it ends.
            line->SetRect(RECT{rect.left, position, rect.left + codeAreaWidth, position});
            line->GetBounds(context, bounds);
            codeColumnBottom = std::max<int>(codeColumnBottom, bounds.bottom);
            position = rsLine ? bounds.bottom + kRSLineSpacing : bounds.bottom;
            afterRSLines = rsLine;
        } else {
            // Only the first row after the radical-stroke lines jumps back to the top; later rows
            // continue downwards. With top 1000 and radical-stroke lines ending at 1350, that row
            // starts at 1020. If no radical-stroke line came before, the rows follow below the
            // code line instead.
            if (afterRSLines)
                position = top;
            afterRSLines = false;
            line->SetRect(RECT{rect.left, position + kRowSpacing, rect.right, position + kRowSpacing});
            line->GetBounds(context, bounds);
            position = bounds.bottom;
        }
        lastBottom = bounds.bottom;
    }
    // Either side may be the taller one. A code column ending at 1350 and a last row ending at
    // 1400 give a bottom of 1380.
    rect.bottom = std::max(lastBottom, codeColumnBottom) + kBottomAdjustment;
    child = lines;
}

CMultihanCharEntryFactory::CMultihanCharEntryFactory(unsigned first, unsigned last, CBookFormat* format,
                                                     CSourceGlyphFactory& glyphs, CRSLineFactory& rsLines,
                                                     int codeAreaWidth)
    : first(first), end(last + 1), current(first), format(format), glyphs(glyphs), rsLines(rsLines),
      codeAreaWidth(codeAreaWidth) {}

CPageElem* CMultihanCharEntryFactory::CreateFirst(const RECT& r) {
    current = first;
    return CreateNext(r);
}

CPageElem* CMultihanCharEntryFactory::CreateNext(const RECT& r) {
    if (IsExhausted())
        return nullptr;
    CPageElem* entry =
        new (std::nothrow) CCharEntryMultihan(r, current, format, glyphs, rsLines, codeAreaWidth);
    // The entry has already taken its code, so the advance must come after its construction.
    ++current;
    return entry;
}

void CMultihanCharEntryFactory::Unget() {
    if (current > first)
        --current;
}

bool CMultihanCharEntryFactory::IsExhausted() {
    // The range is tested first, so the names list is not asked about a code beyond the end.
    return current >= end || IsNotInNamesList(current);
}
