/*
 * Builds the lines of one ideograph's entry as a linked chain and then places them in two areas
 * side by side. Each creator receives the chain made so far and returns its new head, so lines are
 * added from the end of the entry towards its start; a creator that adds nothing, or runs out of
 * memory, returns the chain it was given. While building, the entry remembers the code line and
 * the limits of the glyph rows, and LayoutLines uses these pointers to tell which area a line
 * belongs to.
 */
#include "layout/compatpages/CharEntryCompatHan.h"
#include "chardata/names/Item.h"
#include "chardata/variations/VariationData.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharCode.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/RSLine.h"
#include "layout/hanpages/SourceGlyphFactory.h"
#include <algorithm>
#include <cwchar>
#include <new>
#include <string>

namespace {

constexpr int kRSLineSpacing = 10;
constexpr int kRowTop = 20; // below the entry's top
const wchar_t kNoSourceText[] = L"<no source information>";

// A line over a copy of the text, which it owns; previous when memory runs out.
CPageElem* NewLabelCopy(CPageElem* previous, const wchar_t* text, size_t length, const RECT& r,
                        const CBookFormat& format) {
    // The copy is needed because the caller's text may be a local string, as in
    // AddStandardizedVariation, that is gone before the label is drawn.
    wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
    if (!copy)
        return previous;
    wmemcpy(copy, text, length);
    copy[length] = L'\0';
    CTextLabel* label =
        new (std::nothrow) CTextLabel(previous, copy, r, FixedFont::OtherLine, LineAlign::Baseline);
    // The label takes over the copy only once it exists, so the copy is released by hand here.
    if (!label) {
        delete[] copy;
        return previous;
    }
    label->SetStyle(FixedFont::OtherLine, LineAlign::Baseline, format.maxLineHeight, format.lineSpacing[2], 0,
                    0);
    return label;
}

} // namespace

CCharEntryCompatHan::CCharEntryCompatHan(unsigned& itemCode, CItem* item, CItem*& next, const RECT& r,
                                         CBookFormat* format, CSourceGlyphFactory& glyphs,
                                         CRSLineFactory& rsLines, const CArray<int>& sourceTabStops)
    : CCharEntryItemBase(itemCode, item, r, format), glyphs(glyphs), rsLines(rsLines),
      sourceTabStops(sourceTabStops) {
    // Runs in the body, when the factories and tab stops are bound: the line creators overridden
    // below use them.
    BuildLines(next);
}

int CCharEntryCompatHan::CodeAreaWidth() const {
    // Without tab stops the code area has no width, and the text starts at the entry's left edge.
    return sourceTabStops.IsEmpty() ? 0 : sourceTabStops.At(0);
}

CPageElem* CCharEntryCompatHan::CreateLine(CPageElem* previous, const wchar_t* text, int length, int lineType,
                                           const RECT& r, unsigned lineCode) {
    if (format->IsIsoStyle() && lineType != ItemType::CharCode && lineType != ItemType::CharName)
        return CreateAnnotationLine(previous, text, length, lineType, r);
    return CCharEntry::CreateLine(previous, text, length, lineType, r, lineCode);
}

CPageElem* CCharEntryCompatHan::CreateCodeLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, unsigned lineCode, bool) {
    if (format->IsIsoStyle())
        return previous;
    const RECT codeArea = {r.left, r.top, r.left + CodeAreaWidth(), r.bottom};
    CPageElem* chain = BuildRSLines(lineCode, rsLines, previous, codeArea);
    // A changed head is the sign that radical-stroke lines were added.
    if (chain != previous)
        firstRSLine = chain;
    CPageElem* line = new (std::nothrow)
        CCharCode(chain, text, length, codeArea, FixedFont::UnihanCodeLabel, CodeAreaWidth(), lineCode);
    if (!line)
        return chain;
    codeLine = line;
    return line;
}

CPageElem* CCharEntryCompatHan::CreateNameLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, unsigned lineCode, bool reservedName) {
    if (format->IsIsoStyle())
        return previous;
    // Relies on the annotation lines having been created before the name. The variation line goes
    // in front of them now, and the glyph rows in front of it afterwards.
    if (hasAnnotations)
        previous = AddStandardizedVariation(previous, r);
    if (reservedName) {
        CPageElem* line =
            new (std::nothrow) CTextLine(previous, text, length, r, FixedFont::NameLine, LineAlign::Baseline,
                                         format->maxLineHeight, format->lineSpacing[2], 0, 0);
        return line ? line : previous;
    }
    CPageElem* rows = glyphs.BuildRows(r, lineCode);
    // The notice takes the place of the rows, and since it is recorded as glyphRows below, it is
    // also laid out like one.
    if (!rows)
        rows = new (std::nothrow)
            CTextLine(nullptr, kNoSourceText, static_cast<int>(wcslen(kNoSourceText)), r, FixedFont::Notice,
                      LineAlign::Baseline, 0, 0, static_cast<short>(CodeAreaWidth()), 0);
    if (!rows)
        return previous;
    // The rows arrive as a chain of their own, so the rest of the entry is hooked to their last
    // element.
    CPageElem* last = rows;
    while (last->GetNext())
        last = last->GetNext();
    last->SetNext(previous);
    glyphRows = rows;
    // Marks where the rows end; null means that they run to the end of the chain.
    afterGlyphRows = previous;
    return rows;
}

CPageElem* CCharEntryCompatHan::AddStandardizedVariation(CPageElem* previous, const RECT& r) {
    if (variationAdded || format->IsIsoStyle())
        return previous;
    const wchar_t* sequence = FindStandardizedVariation(code);
    if (!sequence)
        return previous;
    variationAdded = true;
    std::wstring text = L"~ ";
    text += sequence;
    text += L'\u00A0';
    return CreateVariationLine(previous, text.c_str(), static_cast<int>(text.size()), r, 0);
}

CPageElem* CCharEntryCompatHan::CreateVariationLine(CPageElem* previous, const wchar_t* text, int length,
                                                    const RECT& r, short) {
    return NewLabelCopy(previous, text, static_cast<size_t>(length), r, *format);
}

CPageElem* CCharEntryCompatHan::CreateTextLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, short secondIndent) {
    // Tells CreateNameLine that the entry has annotations and may show a standardized variation.
    hasAnnotations = true;
    return CCharEntry::CreateTextLine(previous, text, length, r, secondIndent);
}

// The code column (code, radical-stroke lines) runs down the code area; the glyph rows start again
// near the entry's top across its width, and the lines after them right of the code area.
void CCharEntryCompatHan::LayoutLines(CDrawContext& context, bool) {
    child = nullptr;
    if (!lines)
        return;
    const int top = rect.top;
    const int textLeft = rect.left + CodeAreaWidth();
    int position = top;
    int lowest = top;
    int codeBottom = top;
    bool inRows = false;
    bool firstRow = true;
    bool firstText = true;
    for (CPageElem* line = lines; line; line = line->GetNext()) {
        RECT bounds;
        if (line == glyphRows)
            inRows = true;
        else if (line == afterGlyphRows)
            inRows = false;
        if (line == codeLine) {
            line->SetRect(RECT{rect.left, top, textLeft, rect.bottom});
            // SetRect only offers the space; GetBounds gives the extent the line really takes, and
            // the next line starts from that.
            line->GetBounds(context, bounds);
            codeBottom = bounds.bottom;
            position = bounds.bottom;
        } else if (dynamic_cast<CRSLine*>(line)) {
            line->SetRect(RECT{rect.left, position, textLeft, rect.bottom});
            line->GetBounds(context, bounds);
            position = bounds.bottom + kRSLineSpacing;
            // After the last radical-stroke line the position returns to the top, because what
            // follows stands beside the code area and not under it.
            if (!dynamic_cast<CRSLine*>(line->GetNext()))
                position = top;
        } else if (inRows) {
            // The first row starts at a fixed distance from the top, whatever the code column
            // used; later rows follow one another.
            const int rowTop = firstRow ? top + kRowTop : position;
            firstRow = false;
            line->SetRect(RECT{rect.left, rowTop, rect.right, rect.bottom});
            line->GetBounds(context, bounds);
            position = bounds.bottom;
        } else {
            line->SetRect(RECT{textLeft, position, rect.right, rect.bottom});
            line->GetBounds(context, bounds);
            // A first text line with no rows above it shares its bottom edge with the code. With
            // top 100, codeBottom 118 and a text bottom of 116, position 100 is within 120 and the
            // line moves down by 2. Below glyph rows that reach past that limit it stays where it
            // is.
            if (firstText && position <= top + kRowTop) {
                line->Offset(0, codeBottom - static_cast<int>(bounds.bottom));
                line->GetBounds(context, bounds);
            }
            firstText = false;
            position = bounds.bottom;
        }
        // The areas run side by side, so the last line need not be the lowest: a code column
        // ending at 300 beside rows ending at 260 makes the entry end at 300.
        lowest = std::max<int>(lowest, bounds.bottom);
    }
    // Changed only after the loop, since each line is given the old bottom as its limit.
    rect.bottom = lowest + bottomAdjustment;
    child = lines;
}
