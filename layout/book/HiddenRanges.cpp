/*
 * Decides which stretches of code points the plain chart view leaves out, and whether a page has
 * anything left to draw. One pass over a constant table moves the caller's start past hidden
 * ranges. The page test hands over its own first by reference, so its coverage query then begins
 * at the first code that is not hidden.
 */
#include "layout/book/HiddenRanges.h"
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/book/Model.h"
#include "layout/format/BookFormat.h"

namespace {

struct HiddenRange {
    unsigned first;
    unsigned last;
    DWORD viewBit;
};

constexpr HiddenRange kHiddenRanges[] = {
    {0x4E00, 0x9FFF, ViewFlag::CjkUnified},      {0x3400, 0x4DBF, ViewFlag::CjkExtensionA},
    {0x20000, 0x2A6DF, ViewFlag::CjkExtensionB}, {0x2A700, 0x2B73F, ViewFlag::CjkExtensionC},
    {0x2B740, 0x2B81F, ViewFlag::CjkExtensionD}, {0x2B820, 0x2CEAF, ViewFlag::CjkExtensionE},
    {0x2CEB0, 0x2EBEF, ViewFlag::CjkExtensionF}, {0x30000, 0x3134F, ViewFlag::CjkExtensionG},
    {0x31350, 0x323AF, ViewFlag::CjkExtensionG}, {0xAC00, 0xD7AF, ViewFlag::Hangul},
    {0x17000, 0x187FF, ViewFlag::Tangut},        {0x18D00, 0x18D7F, ViewFlag::Tangut},
    {0x38000, 0x3AB5F, ViewFlag::SealScript},    {0xD800, 0xDFFF, ViewFlag::Surrogates},
    {0xE000, 0xF8FF, ViewFlag::PrivateUse},      {0xF0000, 0x10FFFF, ViewFlag::PrivateUsePlanes},
};

} // namespace

bool IsInHiddenRange(DWORD viewFlags, unsigned code, unsigned& start) {
    for (const HiddenRange& range : kHiddenRanges) {
        // A set view bit means the range is shown. A page that starts before a range is not hidden
        // by it, even when it ends inside.
        if ((viewFlags & range.viewBit) || start < range.first || start > range.last)
            continue;
        if (code >= range.first && code <= range.last)
            return true;
        // An adjoining later entry can hide the rest: with both bits clear, start 0x2B700 and code
        // 0x2B780, start becomes 0x2B740 and the next entry answers true.
        start = range.last + 1;
    }
    return false;
}

bool ChartPageHasGlyphs(unsigned first, const CModel& model, unsigned last) {
    if (IsInHiddenRange(model.GetFormat()->viewFlags, last, first))
        return false;
    if (!g_FontTable)
        return false;
    // A font without a coverage set covers every code point.
    CReleaseReference<CBitSet> coverage(g_FontTable->GetFont(FixedFont::ChartFont)->GetCoverage());
    return !coverage.Get() || coverage->ContainsAny(first, last);
}
