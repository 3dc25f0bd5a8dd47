/*
 * Answers questions about a Han source from one static table: its record, whether it has a code
 * point, the font to draw in and the label to show. The lookups go through the table by source
 * number and then, for presence and labels, to the Unihan data by the record's key. Source 300 has
 * no key, so both of those paths branch off before the key is used.
 */
#include "layout/hansources/HanSource.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/base/GlyphSettings.h"
#include "core/sets/SetPtrArray.h"
#include <cwchar>

namespace {

// Indexed by source number minus 300, so the order of the rows is the numbering; a row put in the
// middle would shift all that follow.
const CHanSource kSources[kLastHanSource - kFirstHanSource + 1] = {
    {-1, L"B", L"B", FixedFont::BSource},
    {UnihanKey::IRG_GSource, L"G", L"C", FixedFont::GSource},
    {UnihanKey::IRG_TSource, L"T", L"T", FixedFont::TSource},
    {UnihanKey::IRG_JSource, L"J", L"J", FixedFont::JSource},
    {UnihanKey::IRG_KSource, L"K", L"K", FixedFont::KSource},
    {UnihanKey::IRG_KPSource, L"KP", L"KP", FixedFont::KPSource},
    {UnihanKey::IRG_VSource, L"V", L"V", FixedFont::VSource},
    {UnihanKey::IRG_HSource, L"H-", L"H", FixedFont::HSource},
    {UnihanKey::IRG_MSource, L"M", L"M", FixedFont::MSource},
    {UnihanKey::IRG_USource, L"U", L"U", FixedFont::USource},
    {UnihanKey::IRG_UKSource, L"UK", L"UK", FixedFont::UKSource},
    {UnihanKey::IRG_SSource, L"S", L"S", FixedFont::SSource},
    {UnihanKey::TGT_MergedSrc, L"", L"TGT", FixedFont::MainTangut},
    {UnihanKey::SEAL_THXSrc, L"", L"THX", FixedFont::Seal},
    {UnihanKey::SEAL_QJZSrc, L"", L"QJZ", FixedFont::SealQJZ},
    {UnihanKey::SEAL_DYCSrc, L"", L"DYC", FixedFont::SealDYC},
};

// The Kangxi position as the labels show it: the dictionary writes a last digit that is 0 for the
// main entries, which the position leaves off.
COwnedString KangXiLabel(unsigned code) {
    COwnedString label(L"KX");
    if (const wchar_t* position = FindUnihanValue(UnihanKey::IRGKangXi, code)) {
        int length = static_cast<int>(wcslen(position));
        // Only one zero goes: "1213.010" becomes "KX1213.01", and "1213.100" becomes "KX1213.10".
        // The length test keeps an empty position from being read before its start.
        label.AppendTextN(position, length > 0 && position[length - 1] == L'0' ? length - 1 : length);
    }
    return label;
}

} // namespace

const CHanSource* GetHanSource(int source) {
    return source >= kFirstHanSource && source <= kLastHanSource ? &kSources[source - kFirstHanSource]
                                                                 : nullptr;
}

bool IsSourcePresent(int source, unsigned code) {
    const CHanSource* info = GetHanSource(source);
    if (!info || !g_UnihanKeySets)
        return false;
    if (source == kUcs2003Source)
        return code >= kUcs2003First && code <= kUcs2003Last;
    return g_UnihanKeySets->ContainsAt(info->key, code);
}

FontId GetSourceFontId(int source, unsigned code) {
    const CHanSource* info = GetHanSource(source);
    if (!info || code == g_NotACharGlyph || code == g_ReservedGlyph)
        return FixedFont::ChartFont;
    return info->fontId;
}

COwnedString GetSourceGlyphLabel(int source, unsigned code) {
    const CHanSource* info = GetHanSource(source);
    if (!info)
        return COwnedString();
    if (source == kUcs2003Source)
        return COwnedString(L"UCS2003");
    const wchar_t* value = FindUnihanValue(info->key, code);
    if (!value)
        return COwnedString();
    // Must come before the prefix test: under the prefix "K" the bare "KX" would pass as already
    // prefixed, and under "G" it would become "GKX".
    if (wcscmp(value, L"KX") == 0)
        return KangXiLabel(code);
    // Only the first letter is compared, so with the prefix "H-" the reference "HB1-A440" stays
    // whole while "B1-A440" becomes "H-B1-A440". An empty prefix matches no letter, and the
    // reference then comes out unchanged below.
    if (value[0] == info->prefix[0])
        return COwnedString(value);
    COwnedString label(info->prefix);
    label.AppendText(value);
    return label;
}
