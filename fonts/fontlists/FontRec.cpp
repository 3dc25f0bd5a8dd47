/*
 * Keeps one font description as plain fields and converts it in both directions: CreateFont builds
 * a font from the record, FillFromFont reads one back, and ChooseFont runs both around the font
 * chooser. Shift and adjustment are points here and twentieths of a point in the font, so the
 * factor 20 must agree on both sides. The limits table holds the code points to leave out;
 * ExcludedSet turns it into a set, and GetCodeRange walks it run by run through ExcludedRun.
 */
#include "fonts/fontlists/FontRec.h"
#include "chardata/properties/Property.h"
#include "core/base/Except.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/model/OffsetFont.h"
#include <cwchar>

namespace {

void CopyFace(wchar_t (&target)[LF_FACESIZE], const wchar_t* face) {
    // wcsncpy writes no NUL when the face fills the room, hence the line below; a face of 40
    // characters keeps its first 31.
    wcsncpy(target, face ? face : L"", LF_FACESIZE - 1);
    target[LF_FACESIZE - 1] = 0;
}

} // namespace

CFontRec::CFontRec(const wchar_t* face, int size)
    : faceName(), size(size), baselineShift(0), minimumSize(0), combiningAdjust(0), escapement(0), weight(0),
      italic(false), underline(false), charset(0), baseChar(0), hasOffset(false), offset(0), firstCode(0),
      lastCode(kLastCode), limits(new CRangeTable<long>(2, 0)), lineNumber(0), refs(1) {
    CopyFace(faceName, face);
}

CFontRec::~CFontRec() {
    delete limits;
}

void CFontRec::Release() {
    if (--refs <= 0)
        delete this;
}

void CFontRec::Assign(const CFontRec& other) {
    // Needed because the limits are deleted before those of other are copied; a record assigned to
    // itself would copy a freed table.
    if (&other == this)
        return;
    delete limits;
    limits = other.limits ? new CRangeTable<long>(*other.limits) : nullptr;
    wmemcpy(faceName, other.faceName, LF_FACESIZE);
    size = other.size;
    baselineShift = other.baselineShift;
    minimumSize = other.minimumSize;
    combiningAdjust = other.combiningAdjust;
    escapement = other.escapement;
    weight = other.weight;
    italic = other.italic;
    underline = other.underline;
    charset = other.charset;
    baseChar = other.baseChar;
    hasOffset = other.hasOffset;
    offset = other.offset;
    firstCode = other.firstCode;
    lastCode = other.lastCode;
    lineNumber = other.lineNumber;
}

bool CFontRec::SetFace(const wchar_t* face, int newSize) {
    // The record is tested before the face, so a null face throws only when the record could have
    // been changed.
    if (refs <= 0 || !faceName[0] || size == 0)
        return false;
    if (!face)
        throw CNullPointerException();
    if (*face)
        CopyFace(faceName, face);
    if (newSize != 0)
        size = newSize;
    return true;
}

void CFontRec::FillFromFont(CSingleFont* font) {
    if (!font)
        throw CNullPointerException();
    if (refs == 0)
        refs = 1;
    // Stays zeroed when the font has no handle, which leaves the record with an empty face and
    // size 0.
    LOGFONTW logFont = {};
    if (HFONT handle = font->GetFontHandle())
        GetObjectW(handle, sizeof logFont, &logFont);
    CopyFace(faceName, logFont.lfFaceName);
    // A negative lfHeight is a character height, here in twentieths of a point: -240 gives 12. The
    // division drops any fraction.
    size = -logFont.lfHeight / 20;
    escapement = logFont.lfEscapement;
    weight = logFont.lfWeight;
    italic = logFont.lfItalic != 0;
    underline = logFont.lfUnderline != 0;
    charset = logFont.lfCharSet;
    baselineShift = font->GetBaselineShift() / 20;
    combiningAdjust = font->GetCombiningAdjust() / 20;
    minimumSize = font->GetMinimumSize();
    baseChar = font->GetBaseChar();
    hasOffset = font->GetMappedRange(&firstCode, &lastCode, &offset);
    delete limits;
    limits = new CRangeTable<long>(2, 0);
    if (CBitSet* coverage = font->GetCoverage()) {
        // Everything is closed first and the covered code points are then opened. A font without a
        // coverage set leaves the table empty, which excludes nothing.
        limits->SetRange(0, kLastCode + 1, kExcluded);
        limits->SetValueForSet(*coverage, 0);
        coverage->Release();
    }
}

CSingleFont* CFontRec::CreateFont() const {
    // The escapement reaches the font only together with a mapping; a record without one is built
    // without it.
    CSingleFont* font =
        hasOffset ? new COffsetFont(faceName, size, weight, italic, underline, charset, baselineShift * 20,
                                    baseChar, escapement, firstCode, lastCode, offset)
                  : new CSingleFont(faceName, size, weight, italic, underline, charset, baselineShift * 20,
                                    baseChar);
    // Asking for the handle is the test whether GDI could make the font.
    if (!font->GetFontHandle()) {
        font->Release();
        return nullptr;
    }
    if (minimumSize != 0)
        font->SetMinimumSize(minimumSize);
    // 1.5 points become 30 twentieths; a finer remainder is cut off.
    font->SetCombiningAdjust(static_cast<int>(combiningAdjust * 20));
    if (CBitSet* excluded = ExcludedSet())
        font->ExcludeSet(excluded);
    return font;
}

// The chooser works on a temporary font, so the record stays as it was when the user changes
// nothing.
bool CFontRec::ChooseFont(HWND owner) {
    CSingleFont* font = CreateFont();
    if (!font)
        return false;
    bool changed = font->EditInteractive(owner);
    if (changed)
        FillFromFont(font);
    font->Release();
    return changed;
}

CBitSet* CFontRec::ExcludedSet() const {
    if (!limits || limits->GetRangeCount() == 0)
        return nullptr;
    CBitSet* excluded = BuildValueSet(limits, kExcluded);
    // A table whose ranges all include yields an empty set; null is returned instead, so callers
    // need just one test.
    if (excluded && excluded->IsEmpty()) {
        excluded->Release();
        return nullptr;
    }
    return excluded;
}

bool CFontRec::ExcludedRun(int c, int& runEnd) const {
    if (!limits || limits->GetRangeCount() == 0) {
        runEnd = kLastCode;
        return limits && limits->GetDefault() == kExcluded;
    }
    // A negative index means that c lies before the first range, where the default value applies.
    // A run ends one before the next start: with starts at 0, 41 and 5B (hex), c = 45 gives runEnd
    // 5A.
    int range = limits->SearchStarts(c);
    long value = range < 0 ? limits->GetDefault() : limits->GetRangeValue(range);
    runEnd =
        range + 1 < limits->GetRangeCount() ? static_cast<int>(limits->GetStart(range + 1)) - 1 : kLastCode;
    return value == kExcluded;
}

// With only 41..5A and 61..7A (hex) open and no mapping, the first loop skips 0..40, first and
// last become 41 and 5A, and the result is false because 61 is open too.
bool CFontRec::GetCodeRange(int& first, int& last) const {
    int low = hasOffset ? firstCode : 0;
    int high = hasOffset ? lastCode : kLastCode;
    int c = low, runEnd = 0;
    while (c <= high && ExcludedRun(c, runEnd))
        c = runEnd + 1;
    if (c > high) {
        first = kLastCode + 1;
        last = 0;
        return false;
    }
    first = c;
    // Neighbouring ranges may both include: the run goes on to the first excluded code point.
    int end = runEnd, next = 0;
    while (end < high && !ExcludedRun(end + 1, next))
        end = next;
    // A limits run may go on past the end of the mapping, so it is cut to high.
    last = end < high ? end : high;
    for (c = last + 1; c <= high; c = next + 1)
        if (!ExcludedRun(c, next))
            return false;
    return true;
}
