#include "layout/hansources/HanSource.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/base/GlyphSettings.h"
#include "core/sets/SetPtrArray.h"
#include <cwchar>

namespace {

const CHanSource kSources[kLastHanSource - kFirstHanSource + 1] = {
    {-1, L"B", L"B", 36},
    {UnihanKey::IRG_GSource, L"G", L"C", 27},
    {UnihanKey::IRG_TSource, L"T", L"T", 28},
    {UnihanKey::IRG_JSource, L"J", L"J", 29},
    {UnihanKey::IRG_KSource, L"K", L"K", 30},
    {UnihanKey::IRG_KPSource, L"KP", L"KP", 31},
    {UnihanKey::IRG_VSource, L"V", L"V", 32},
    {UnihanKey::IRG_HSource, L"H-", L"H", 33},
    {UnihanKey::IRG_MSource, L"M", L"M", 34},
    {UnihanKey::IRG_USource, L"U", L"U", 35},
    {UnihanKey::IRG_UKSource, L"UK", L"UK", 39},
    {UnihanKey::IRG_SSource, L"S", L"S", 40},
    {UnihanKey::TGT_MergedSrc, L"", L"TGT", 37},
    {UnihanKey::SEAL_THXSrc, L"", L"THX", 41},
    {UnihanKey::SEAL_QJZSrc, L"", L"QJZ", 45},
    {UnihanKey::SEAL_DYCSrc, L"", L"DYC", 46},
};

constexpr unsigned short kChartFontId = 0;

// The Kangxi position as the labels show it: the dictionary writes a last digit that is 0 for the
// main entries, which the position leaves off.
COwnedString KangXiLabel(unsigned code) {
    COwnedString label(L"KX");
    if (const wchar_t* position = FindUnihanValue(UnihanKey::IRGKangXi, code)) {
        int length = static_cast<int>(wcslen(position));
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

unsigned short GetSourceFontId(int source, unsigned code) {
    const CHanSource* info = GetHanSource(source);
    if (!info || code == g_NotACharGlyph || code == g_ReservedGlyph)
        return kChartFontId;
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
    if (wcscmp(value, L"KX") == 0)
        return KangXiLabel(code);
    if (value[0] == info->prefix[0])
        return COwnedString(value);
    COwnedString label(info->prefix);
    label.AppendText(value);
    return label;
}
