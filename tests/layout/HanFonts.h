#pragma once
#include "core/win/CriticalSectionLock.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/FillLogFont.h"
#include "fonts/model/SingleFont.h"

// The fonts of the multi-source Han tables in g_FontTable, which the caller has made: the Noto
// Serif CJK face of each source's region at 22 points, the code labels in DejaVu Sans 10, the source
// labels in Liberation Sans Narrow 6 and the radicals in Noto Serif CJK SC 6, as the default table sizes
// them.
inline void InstallHanFonts() {
    struct Entry {
        FontId id;
        const wchar_t* face;
        int size;
    };
    const Entry entries[] = {
        {FixedFont::UnihanCodeLabel, L"DejaVu Sans", 10},
        {FixedFont::UnihanInfo, L"Liberation Sans Narrow", 6},
        {FixedFont::UnihanRadical, L"Noto Serif CJK SC", 6},
        {FixedFont::GSource, L"Noto Serif CJK SC", 22},
        {FixedFont::TSource, L"Noto Serif CJK TC", 22},
        {FixedFont::JSource, L"Noto Serif CJK JP", 22},
        {FixedFont::KSource, L"Noto Serif CJK KR", 22},
        {FixedFont::KPSource, L"Noto Serif CJK KR", 22},
        {FixedFont::VSource, L"Noto Serif CJK SC", 22},
        {FixedFont::HSource, L"Noto Serif CJK HK", 22},
        {FixedFont::MSource, L"Noto Serif CJK HK", 22},
        {FixedFont::USource, L"Noto Serif CJK TC", 22},
        {FixedFont::BSource, L"Noto Serif CJK SC", 22},
        {FixedFont::UKSource, L"Noto Serif CJK TC", 22},
        {FixedFont::SSource, L"Noto Serif CJK TC", 22},
    };
    CCriticalSectionLock lock(g_FontTableLock.Get());
    for (const Entry& entry : entries) {
        LOGFONTW logFont;
        FillLogFont(entry.face, &logFont, entry.size, FW_NORMAL, false, false, DEFAULT_CHARSET, 0);
        CFont* font = new CSingleFont(logFont, true);
        g_FontTable->SetFont(font, entry.id);
        font->Release();
    }
}
