#include "core/text/Modules.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr LANGID kFrench = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);

// A string resource is a block of 16 counted strings: block b holds the ids (b - 1) * 16 to
// b * 16 - 1. The French table is reached through its language block because LoadStringW under
// Wine answers with the English text whatever the thread's UI language.
std::vector<std::wstring> StringBlock(UINT block, LANGID language) {
    std::vector<std::wstring> strings(16);
    HRSRC info = FindResourceExW(g_ResourceModule, RT_STRING, MAKEINTRESOURCEW(block), language);
    if (!info)
        return strings;
    auto* p = static_cast<const WCHAR*>(LockResource(LoadResource(g_ResourceModule, info)));
    for (std::wstring& text : strings) {
        text.assign(p + 1, *p);
        p += 1 + *p;
    }
    return strings;
}

std::wstring FrenchString(UINT id) {
    return StringBlock(id / 16 + 1, kFrench)[id % 16];
}

std::wstring EnglishString(UINT id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text, n);
}

BOOL CALLBACK CollectStringBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<UINT>*>(blocks)->push_back(LOWORD(name));
    return TRUE;
}

// The inserts FormatMessageW fills (%1..%9) and those of the parse reports (%a, %t), sorted.
std::wstring Inserts(const std::wstring& text) {
    std::wstring found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == L'%' && text[i + 1] && wcschr(L"123456789at", text[i + 1]))
            found += text[i + 1];
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

TEST(Resources, BothTablesHoldTheApplicationTitle) {
    EXPECT_EQ(EnglishString(IDS_APP_TITLE), L"Tessera Character Browser");
    EXPECT_EQ(FrenchString(IDS_APP_TITLE), L"Tessera, navigateur de caract\u00e8res");
}

TEST(Resources, EveryEnglishStringHasAFrenchStringWithTheSameInserts) {
    std::vector<UINT> blocks;
    ASSERT_TRUE(EnumResourceNamesW(g_ResourceModule, RT_STRING, CollectStringBlock,
                                   reinterpret_cast<LONG_PTR>(&blocks)));
    ASSERT_FALSE(blocks.empty());
    for (UINT block : blocks) {
        std::vector<std::wstring> english = StringBlock(block, kEnglish);
        std::vector<std::wstring> french = StringBlock(block, kFrench);
        for (UINT i = 0; i < 16; ++i) {
            if (english[i].empty())
                continue;
            UINT id = (block - 1) * 16 + i;
            EXPECT_FALSE(french[i].empty()) << "string " << id;
            EXPECT_EQ(Inserts(english[i]), Inserts(french[i])) << "string " << id;
        }
    }
}
