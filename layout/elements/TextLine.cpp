/*
 * Lays a text out as a chain of line segments that point into it, then draws, hit-tests and copies
 * from that chain. Layout is lazy: GetBounds and Draw run LayOut when there are no segments; until
 * then HitTest finds nothing and CopyText gives the raw text. LayOut tries the text as one line
 * first and otherwise calls WrapSegment for one segment after another, then shrinks rect to the
 * lines it got. SetIndent and SetRect drop the segments when the indent or width changes, so that
 * the next GetBounds or Draw lays out again.
 */
#include "layout/elements/TextLine.h"
#include "core/text/HexCodes.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/SharedContext.h"
#include "layout/elements/LineFont.h"
#include "layout/elements/Locate.h"
#include <algorithm>
#include <new>

namespace {

// Marks a colour as not set; RGB() leaves the top byte 0, so it never yields this value.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

int TextLength(const wchar_t* text) {
    return text ? static_cast<int>(wcslen(text)) : 0;
}

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Nonspacing marks stay with their base: a wrap there would draw them on a dotted circle or alone.
bool IsNonspacingMark(wchar_t c) {
    WORD type = 0;
    // The comparison comes first to spare most Latin text the system call.
    return c >= 0x300 && GetStringTypeW(CT_CTYPE3, &c, 1, &type) && (type & C3_NONSPACING);
}

// The start of the character that holds the unit at p: a low surrogate or a mark belongs to the unit
// before it. Never before start.
const wchar_t* ClusterStart(const wchar_t* start, const wchar_t* p) {
    while (p > start && (IsLowSurrogate(*p) || IsNonspacingMark(*p)))
        --p;
    return p;
}

// The end of the character that starts at p: a surrogate pair and the marks that follow it.
const wchar_t* ClusterEnd(const wchar_t* p, const wchar_t* end) {
    ++p;
    while (p < end && (IsLowSurrogate(*p) || IsNonspacingMark(*p)))
        ++p;
    return p;
}

struct CPiece {
    SIZE size;
    int baseline;
};

CPiece MeasurePiece(CDrawContext& context, const wchar_t* from, const wchar_t* to) {
    CPiece piece;
    piece.baseline = context.MeasureText(from, static_cast<int>(to - from), piece.size);
    return piece;
}

// The break candidate from scan: before a space or line feed, after "-" or "=", else the end. A "-"
// right after a space (not at the segment's start) is no break, the space before it is.
const wchar_t* FindBreak(const wchar_t* start, const wchar_t* scan, const wchar_t* end) {
    for (const wchar_t* p = scan; p < end; ++p) {
        if (*p == L' ' || *p == L'\n')
            return p;
        // In "well-known fact" the first break comes after "well-", while in "a -5" the "-" stays
        // with its number.
        if ((*p == L'-' && !(p > start && p[-1] == L' ')) || *p == L'=')
            return p + 1;
    }
    return end;
}

} // namespace

CTextLine::CTextLine(CPageElem* next, const wchar_t* text, int, const RECT& r, FontId fontId,
                     unsigned short flags, short maxHeight, short lineSpacing, short indent,
                     short secondIndent)
    : text(text), length(TextLength(text)), fontId(fontId), flags(flags), lineSpacing(lineSpacing),
      indent(std::max<short>(indent, 0)), secondIndent(secondIndent), maxHeight(maxHeight), wrapWidth(0),
      segments(nullptr), overflow(false), textColor(kNoColor), backColor(kNoColor), extraRect() {
    SetNext(next);
    rect = r;
    rect.left += this->indent;
    // Taken after the indent has moved the left edge: 100 to 1000 with an indent of 50 leaves 850.
    wrapWidth = rect.right - rect.left;
}

CTextLine::CTextLine(CPageElem* next, const wchar_t* text, int length)
    : text(text), length(std::max(length, 0)), fontId(FixedFont::CodeInList), flags(LineAlign::Baseline),
      lineSpacing(0), indent(0), secondIndent(0), maxHeight(0), wrapWidth(0), segments(nullptr),
      overflow(false), textColor(kNoColor), backColor(kNoColor), extraRect() {
    // The rectangle stays empty at 0, which keeps LayOut from running until SetRect places the
    // line.
    SetNext(next);
}

CTextLine::~CTextLine() {
    DropSegments();
}

void CTextLine::DropSegments() {
    delete segments;
    segments = nullptr;
}

bool CTextLine::SetExtraRect(int left, int top, int right, int bottom) {
    ::SetRect(&extraRect, left, top, right, bottom);
    return true;
}

short CTextLine::SetIndent(short newIndent) {
    short old = indent;
    if (newIndent != indent) {
        indent = newIndent;
        DropSegments();
    }
    return old;
}

// Belongs before the first layout: existing segments stay as they are until SetRect brings another
// width.
void CTextLine::SetStyle(FontId id, unsigned short newFlags, short newMaxHeight, short newLineSpacing,
                         short newIndent, short newSecondIndent) {
    fontId = id;
    flags = newFlags;
    maxHeight = newMaxHeight;
    lineSpacing = newLineSpacing;
    indent = std::max<short>(newIndent, 0);
    secondIndent = newSecondIndent;
}

void CTextLine::SetRect(const RECT& r) {
    rect = r;
    rect.left += indent;
    // After a layout wrapWidth is the width of the laid-out text, so a rectangle of that size only
    // moves the line. A text 700 wide in a column of 2000 keeps its segments for a width of 700
    // and is wrapped again for 2000.
    if (rect.right - rect.left != wrapWidth) {
        wrapWidth = rect.right - rect.left;
        DropSegments();
    }
}

// A wrap width of 0 or less means no limit, also for a text with line feeds, which are then the only
// breaks: with a width to fill of 0 or less no piece would ever fit.
CLineSeg* CTextLine::WrapSegment(CDrawContext& context, const wchar_t* start, const wchar_t*& next) {
    const wchar_t* end = text + length;
    const bool unlimited = wrapWidth <= 0;
    int available = wrapWidth;
    // Lines after the first lose the second indent, unless it would leave them no width.
    if (start != text && wrapWidth > secondIndent)
        available -= secondIndent;
    int accepted = 0, height = 0, baseline = 0;
    // The accepted text ends at lastBreak, and scan is where the next word starts. The spaces
    // between them are measured with that word and dropped if the line wraps there.
    const wchar_t* lastBreak = start;
    const wchar_t* scan = start;
    for (;;) {
        const wchar_t* brk = FindBreak(start, scan, end);
        const bool lineFeed = brk < end && *brk == L'\n';
        // When only two units would remain, they join this piece, so that the "A" of "LATIN LETTER
        // A" does not end up alone on a line: " LETTER A" is then accepted or wrapped as a whole.
        if (scan > start && brk != end && !lineFeed && end - brk == 2 && brk[1] != L'\n')
            brk = end;
        CPiece piece = MeasurePiece(context, lastBreak, brk);
        // With 1000 available and 700 accepted, a piece of 350 does not fit; the segment ends at
        // lastBreak with width 700.
        if (!unlimited && accepted + piece.size.cx > available) {
            if (lastBreak != start) {
                next = scan;
                return new (std::nothrow)
                    CLineSeg(start, static_cast<int>(lastBreak - start), accepted, height, baseline);
            }
            // A word wider than the line: cut it by a proportional estimate, one unit more each try,
            // and never inside a character.
            overflow = true;
            for (;;) {
                const int n = static_cast<int>(brk - start);
                const int width = piece.size.cx;
                // For 20 units of width 1500 with 1000 available, MulDiv gives 7 and one more
                // makes 8, so the next try has 12 units.
                const int back = width > 0 && available > 0 ? MulDiv(n, width - available, width) + 1 : n;
                brk = back < n ? ClusterStart(start, brk - back) : start;
                // Not even one character fits. It is taken all the same, because a segment without
                // progress would keep LayOut looping.
                if (brk <= start) {
                    brk = ClusterEnd(start, end);
                    piece = MeasurePiece(context, start, brk);
                    break;
                }
                piece = MeasurePiece(context, start, brk);
                if (piece.size.cx <= available)
                    break;
            }
            next = brk;
            return new (std::nothrow)
                CLineSeg(start, static_cast<int>(brk - start), piece.size.cx, piece.size.cy, piece.baseline);
        }
        accepted += piece.size.cx;
        height = std::max<int>(height, piece.size.cy);
        baseline = std::max(baseline, piece.baseline);
        if (lineFeed) {
            // The line feed belongs to neither segment. One that opens a segment gives a segment
            // of length 0.
            next = brk + 1;
            return new (std::nothrow)
                CLineSeg(start, static_cast<int>(brk - start), accepted, height, baseline);
        }
        lastBreak = scan = brk;
        while (scan < end && *scan == L' ')
            ++scan;
        // Spaces at the very end count in the segment's length but not in its width.
        if (scan >= end) {
            next = end;
            return new (std::nothrow)
                CLineSeg(start, static_cast<int>(end - start), accepted, height, baseline);
        }
    }
}

void CTextLine::LayOut(CDrawContext& context) {
    // Already laid out, or not placed yet.
    if (segments || (IsRectEmpty(&rect) && rect.top == 0))
        return;
    const wchar_t* end = text + length;
    if (std::find(text, end, L'\n') == end) {
        CPiece whole = MeasurePiece(context, text, end);
        bool fits = wrapWidth <= 0 || wrapWidth >= whole.size.cx;
        // A code point that is too wide gets a second try in another font before it is wrapped. If
        // that fits, fontId changes for good and Draw uses the new font; if not, the guard brings
        // the old font back for the wrapping below.
        if (!fits && fontId == FixedFont::CodePoint) {
            CLineFont other(context, FixedFont::OtherLine);
            CPiece narrower = MeasurePiece(context, text, end);
            if (narrower.size.cx <= wrapWidth) {
                fontId = FixedFont::OtherLine;
                whole = narrower;
                fits = true;
            }
        }
        if (fits)
            segments =
                new (std::nothrow) CLineSeg(text, length, whole.size.cx, whole.size.cy, whole.baseline);
    }
    if (!segments) {
        CLineSeg* last = nullptr;
        for (const wchar_t* start = text; start < end;) {
            const wchar_t* next = end;
            CLineSeg* segment = WrapSegment(context, start, next);
            // Out of memory: the lines made so far are kept.
            if (!segment)
                break;
            if (last)
                last->SetNext(segment);
            else
                segments = segment;
            last = segment;
            start = next;
        }
    }
    if (!segments)
        return;
    int width = 0, height = 0;
    for (CLineSeg* s = segments; s; s = s->GetNext()) {
        if (maxHeight != 0 && s->height > maxHeight) {
            s->height = maxHeight;
            // The baseline shrinks along with the height: a limit of 220 puts it at 180.
            s->baseline = MulDiv(maxHeight, 36, 44);
        }
        width = std::max(width, s == segments ? s->width : secondIndent + s->width);
        // The spacing is added after the last line too, so two lines of 200 with a spacing of 20
        // give 440.
        height += s->height + lineSpacing;
    }
    // Flag 4 centres and is tested before flag 2, which aligns right. A text 400 wide in 0 to 1000
    // starts at 300 centred, at 600 on the right and at 0 otherwise.
    int x = rect.left;
    if (flags & 4)
        x += (rect.right - width - x) / 2;
    else if (flags & 2)
        x = rect.right - width;
    ::SetRect(&rect, x, rect.top, x + width, rect.top + height);
    // Keeps SetRect's comparison in step with the rectangle just shrunk.
    wrapWidth = width;
}

void CTextLine::GetBounds(CDrawContext& context, RECT& out) {
    if (!segments) {
        // LayOut measures with the font current on the context, so the line's own has to be
        // selected first.
        CLineFont font(context, fontId);
        LayOut(context);
    }
    out = rect;
    // Includes the indent again, so that these bounds given back to SetRect restore the same
    // rectangle and keep the segments.
    out.left -= indent;
}

int CTextLine::GetBaseline(CDrawContext& context, RECT& out) {
    GetBounds(context, out);
    return GetFirstBaseline();
}

void CTextLine::Draw(CDrawContext& context, const RECT&) {
    if (!segments) {
        CLineFont font(context, fontId);
        LayOut(context);
    }
    if (!segments)
        return;
    // Laying out may have changed the font.
    CLineFont font(context, fontId);
    HDC dc = context.Handle();
    // The mode and colours are touched only where this line sets its own, so a caller's choice
    // otherwise shows through.
    const int mode = backColor != kNoColor ? SetBkMode(dc, OPAQUE) : 0;
    const COLORREF oldText = textColor != kNoColor ? ::SetTextColor(dc, textColor) : kNoColor;
    const COLORREF oldBack = backColor != kNoColor ? SetBkColor(dc, backColor) : kNoColor;
    int top = rect.top;
    for (CLineSeg* s = segments; s; s = s->GetNext()) {
        const int x = s == segments ? rect.left : rect.left + secondIndent;
        context.DrawText(s->start, x, top + s->baseline, s->length);
        top += s->height + lineSpacing;
    }
    if (backColor != kNoColor) {
        SetBkColor(dc, oldBack);
        SetBkMode(dc, mode);
    }
    if (textColor != kNoColor)
        ::SetTextColor(dc, oldText);
}

CLocate* CTextLine::HitTest(POINT point) {
    // Hit testing has no context to lay out with, so a line that was never measured or drawn
    // cannot be hit.
    if (!segments || !PtInRect(&rect, point))
        return nullptr;
    int top = rect.top;
    const CLineSeg* hit = nullptr;
    int x = rect.left;
    for (const CLineSeg* s = segments; s && !hit; s = s->GetNext()) {
        x = s == segments ? rect.left : rect.left + secondIndent;
        RECT area = {x, top, x + s->width, top + s->height};
        if (PtInRect(&area, point))
            hit = s;
        else
            top += s->height + lineSpacing;
    }
    if (!hit)
        return nullptr;
    unsigned found = 0x110000;
    const wchar_t* segmentEnd = hit->start + hit->length;
    // Finds the first hex code that ends to the right of the point. In "0041 x 0042" a point on
    // the "x" gives 0042, and a point past the last code gives that last code.
    for (const wchar_t* p = hit->start; p < segmentEnd;) {
        const wchar_t* codeEnd = p;
        bool valid = false;
        unsigned code = ParseHexCode(p, &codeEnd, &valid);
        if (!valid || codeEnd > segmentEnd) {
            // Moves on by at least one unit, so the loop ends even when the parser consumed
            // nothing. A code that runs past the segment's end is not taken.
            p = codeEnd > p ? codeEnd : p + 1;
            continue;
        }
        found = code;
        SIZE size;
        {
            // One measurement per use, so that the layout thread never waits for a whole scan.
            CSharedContextUse screen;
            CLineFont font(screen.Context(), fontId);
            screen.Context().MeasureText(hit->start, static_cast<int>(codeEnd - hit->start), size);
        }
        // Reaches from the start of the line, not of the code, so text in front of a code counts
        // as part of it.
        RECT area = {x, top, x + size.cx, top + size.cy};
        if (PtInRect(&area, point))
            break;
        p = codeEnd;
    }
    return new (std::nothrow) CLocate(this, found, rect);
}

int CTextLine::CopyText(wchar_t* buffer, int capacity) {
    if (capacity <= 0 || length == 0)
        return 0;
    int written = 0;
    auto append = [&](const wchar_t* from, int n) {
        // Cuts the piece to the room left, with one unit kept for the NUL.
        n = std::min(n, capacity - 1 - written);
        std::copy(from, from + n, buffer + written);
        written += n;
    };
    if (!segments) {
        append(text, length);
    } else {
        for (const CLineSeg* s = segments; s; s = s->GetNext()) {
            // The line break goes in whole or not at all, and only with room for a unit after it.
            if (s != segments && capacity - 1 - written > 2)
                append(L"\r\n", 2);
            append(s->start, s->length);
        }
    }
    buffer[written] = L'\0';
    return written;
}
