/*
 * Makes the lines of a variation entry and places them. Each Create method puts its line in front
 * of the chain it is given and answers the new head, or the old chain when it makes no line, so a
 * failure costs one line and not the rest. On the way the methods note the code line, the
 * character's line and the last annotation, which LayoutLines later recognises by pointer to give
 * them their special places.
 */
#include "layout/variationpages/CharEntryVariation.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/nameslist/VariationLineFields.h"
#include "layout/entries/CharCode.h"
#include "layout/format/BookFormat.h"
#include "layout/variationpages/VariationLine.h"
#include <algorithm>
#include <new>

namespace {

// Below the lines above it, the last annotation line keeps this distance.
constexpr int kAnnotationGap = 20;

} // namespace

CCharEntryVariation::CCharEntryVariation(unsigned& itemCode, CItem* item, CItem*& next, const RECT& r,
                                         CBookFormat* format, int glyphIndent, CItem* entries)
    : CCharEntryItemHighlightBase(itemCode, item, r, format), entries(entries), glyphIndent(glyphIndent) {
    // This has to run in this constructor's body: from a base constructor, virtual calls would not
    // reach the overrides here, and the member initialisers would afterwards clear the line
    // pointers they had stored.
    BuildLines(next);
}

CPageElem* CCharEntryVariation::CreateCodeLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, unsigned lineCode, bool) {
    CPageElem* line = new (std::nothrow)
        CCharCode(previous, text, length, r, FixedFont::UnihanCodeLabel, glyphIndent, lineCode);
    if (!line)
        return previous;
    codeLine = line;
    return line;
}

CPageElem* CCharEntryVariation::CreateNameLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, unsigned lineCode, bool reservedName) {
    // In ISO style the entry gets neither the character's line nor sequence lines; the code and
    // the annotations are still made.
    if (format->IsIsoStyle())
        return previous;
    CPageElem* line = nullptr;
    // Reserved codes and noncharacters get a red text line instead of a glyph. It is not noted as
    // characterLine, so LayoutLines does not move it up beside the code.
    if (!reservedName && !IsNoncharacter(lineCode)) {
        CVariationLine* glyphLine = NewCharacterVariationLine(lineCode, entries, format, r);
        if (glyphLine)
            glyphLine->SetNext(previous);
        line = characterLine = glyphLine;
    } else if (CTextLine* name = new (std::nothrow)
                   CTextLine(previous, text, length, r, FixedFont::NameLine, LineAlign::Baseline,
                             format->maxLineHeight, format->lineSpacing[2], 0, 0)) {
        name->SetTextColor(RGB(255, 0, 0));
        line = name;
    }
    return line ? line : previous;
}

CPageElem* CCharEntryVariation::CreateVariationLine(CPageElem* previous, const wchar_t* text, int,
                                                    const RECT& r, short) {
    if (format->IsIsoStyle())
        return previous;
    VariationLineFields fields;
    if (!SplitVariationLine(text, fields))
        return previous;
    CVariationLine* line = NewSequenceVariationLine(fields, format, r);
    if (!line)
        return previous;
    line->SetNext(previous);
    return line;
}

// The lines are made from the last back to the first: the first annotation line made is the last.
CPageElem* CCharEntryVariation::CreateTextLine(CPageElem* previous, const wchar_t* text, int length,
                                               const RECT& r, short secondIndent) {
    CPageElem* line =
        new (std::nothrow) CTextLine(previous, text, length, r, FixedFont::OtherLine, LineAlign::Baseline,
                                     format->maxLineHeight, format->lineSpacing[2], 0, secondIndent);
    if (!line)
        return previous;
    if (!lastAnnotation)
        lastAnnotation = line;
    return line;
}

// The code stands alone in the code area; the glyph lines and the annotations run down beside it.
void CCharEntryVariation::LayoutLines(CDrawContext& context, bool) {
    child = nullptr;
    if (!lines)
        return;
    RECT place = rect;
    int bottom = rect.top;
    int codeBottom = rect.top;
    for (CPageElem* line = lines; line; line = line->GetNext()) {
        RECT bounds;
        // Back to the entry's top, to stand beside the code instead of below it. The new left edge
        // also holds for the lines that follow.
        if (line == characterLine) {
            place.left = rect.left + glyphIndent;
            place.top = rect.top;
        }
        // With the entry's top at 1000 and the lines so far ending at 1160, the last annotation
        // starts at 1180. If they end within the gap, it is measured once at a trial place and
        // then shifted so that its bottom is level with the code's.
        if (line == lastAnnotation) {
            if (bottom > rect.top + kAnnotationGap) {
                place.top = bottom + kAnnotationGap;
            } else {
                line->SetRect(place);
                line->GetBounds(context, bounds);
                place.top += codeBottom - bounds.bottom;
            }
        }
        line->SetRect(place);
        line->GetBounds(context, bounds);
        if (line == codeLine)
            codeBottom = bounds.bottom;
        // The lowest edge so far counts, so a code that reaches below the glyph line beside it
        // still pushes the next line down.
        bottom = std::max<int>(bottom, bounds.bottom);
        place.top = bottom;
    }
    rect.bottom = bottom + bottomAdjustment;
    child = lines;
}
