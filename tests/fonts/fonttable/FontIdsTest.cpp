/*
 * Checks the fixed font IDs against their display names, from which the stored value names are
 * derived, and against the string resources that hold their default entries in two languages.
 */
#include "core/text/Modules.h"
#include "fonts/fonttable/FontIds.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring StringOf(int id, LANGID language) {
    // Strings are stored in blocks of 16 numbered from 1: ID 100 is entry 4 of block 7.
    HRSRC info = FindResourceExW(g_ResourceModule, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
    if (!info)
        return L"";
    auto* p = static_cast<const WCHAR*>(LockResource(LoadResource(g_ResourceModule, info)));
    // Each entry is a length followed by that many characters, with no terminator, so the earlier
    // entries are stepped over one by one. An unused entry has length 0.
    for (int i = 0; i < id % 16; ++i)
        p += 1 + *p;
    return std::wstring(p + 1, *p);
}

} // namespace

TEST(FontIds, ValueNamesAreTheDisplayNamesWithoutBlanksStarsCommasAndSlashes) {
    EXPECT_STREQ(g_FontValueNames[0], L"NumberOfFonts");
    for (FontId id = 0; id < kFixedFontCount; ++id) {
        std::wstring expected;
        for (const wchar_t* p = FixedFontInfo(id).displayName; *p; ++p)
            if (*p != ' ' && *p != '*' && *p != ',' && *p != '/')
                expected += *p;
        EXPECT_EQ(FontValueName(id), expected) << id;
    }
}

TEST(FontIds, EveryStoredIdHasTheSameDefaultInBothStringTables) {
    for (FontId id = kFirstStoredFontId; id < kFixedFontCount; ++id) {
        std::wstring english =
            StringOf(DefaultEntryStringId(id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_EQ(StringOf(DefaultEntryStringId(id), MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH)), english) << id;
    }
    EXPECT_EQ(StringOf(DefaultEntryStringId(FixedFont::Nushu), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
              L"MS Song,22");
    EXPECT_STREQ(FixedFontInfo(FixedFont::TSource).sourceSection, L"TSOURCE");
    EXPECT_STREQ(FixedFontInfo(FixedFont::PageHeader).sourceSection, L"");
}
