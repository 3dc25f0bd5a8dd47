#include "core/Modules.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The French table is reached through its language block: LoadStringW under Wine answers with the
// English text whatever the thread's UI language.
std::wstring FrenchString(UINT id) {
    HRSRC info = FindResourceExW(g_ResourceModule, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1),
                                 MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
    if (!info)
        return L"";
    auto* p = static_cast<const WCHAR*>(LockResource(LoadResource(g_ResourceModule, info)));
    for (UINT i = 0; i < id % 16; ++i)
        p += 1 + *p;
    return std::wstring(p + 1, *p);
}

std::wstring EnglishString(UINT id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text, n);
}

} // namespace

TEST(Resources, BothTablesHoldTheApplicationTitle) {
    EXPECT_EQ(EnglishString(1025), L"Tessera Character Browser");
    EXPECT_EQ(FrenchString(1025), L"Tessera, navigateur de caract\u00e8res");
}
