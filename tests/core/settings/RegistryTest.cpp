/*
 * Runs the registry helpers against a key below a test root. Values are written with the helpers
 * under test or, where a case needs a text they might not produce, more directly, and then read
 * back. Capacities and returned lengths count characters including the NUL, and failures are told
 * apart by message id or exception type.
 */
#include "core/base/Except.h"
#include "core/settings/Registry.h"
#include "tests/support/TestSettingsRoot.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The message a failed read throws, 0 when it reads.
int ReadFailure(HKEY key, const wchar_t* name, int capacity) {
    // Has to hold the largest capacity a caller passes, kSettingTextCapacity included.
    wchar_t buffer[400];
    try {
        ReadRegString(capacity, name, key, buffer);
        return 0;
    } catch (const CExcept& e) {
        return e.MessageId();
    }
}

} // namespace

TEST(Registry, TextsAndNumbersReadBackWithTheirLimitsAndErrors) {
    CTestSettingsRoot root;
    CRegCloseKey key;
    OpenUserRegKey(root.Path(L"Values").c_str(), key);
    WriteRegDword(L"Number", key.Get(), 3856);
    WriteRegString(L"a.lst", key.Get(), L"Text");
    PutText(key.Get(), L"Longest", std::wstring(kSettingTextCapacity - 1, L'x'));
    // One character more than fits: the capacity also has to cover the NUL.
    PutText(key.Get(), L"TooLong", std::wstring(kSettingTextCapacity, L'x'));
    // Another program may store a text without its NUL; it must not be read past its end.
    const wchar_t bare[] = {L'a', L'b', L'c'};
    RegSetValueExW(key.Get(), L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(bare), sizeof bare);

    EXPECT_EQ(ReadRegDword(L"Number", key.Get()), 3856u);
    // No Version value was written, and that reads as 0 instead of throwing.
    EXPECT_EQ(ReadRegVersion(key.Get()), 0u);
    wchar_t buffer[8];
    // Five characters and the NUL make 6.
    EXPECT_EQ(ReadRegString(8, L"Text", key.Get(), buffer), 6);
    EXPECT_STREQ(buffer, L"a.lst");
    // The three stored characters need room for the NUL the read adds, so capacity 4 succeeds and
    // 3 fails below.
    EXPECT_EQ(ReadRegString(4, L"Bare", key.Get(), buffer), 4);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(ReadFailure(key.Get(), L"Bare", 3), IDS_ERROR_LOADING_FILE);
    EXPECT_EQ(ReadFailure(key.Get(), L"Longest", kSettingTextCapacity), 0);
    EXPECT_EQ(ReadFailure(key.Get(), L"TooLong", kSettingTextCapacity), IDS_ERROR_LOADING_FILE);
    EXPECT_EQ(ReadFailure(key.Get(), L"Number", kSettingTextCapacity), IDS_ERROR_LOADING_FILE);
    EXPECT_EQ(ReadFailure(key.Get(), L"Missing", kSettingTextCapacity), IDS_REGISTRY_VALUE_NOT_LOADED);
    EXPECT_THROW(ReadRegDword(L"Text", key.Get()), CExceptLastError);

    COwnedString any;
    ReadRegStringAny(key.Get(), any, L"TooLong");
    EXPECT_EQ(any.Chars(), std::wstring(kSettingTextCapacity, L'x'));
    EXPECT_THROW(ReadRegStringAny(key.Get(), any, L"Missing"), CRuntimeErrorException);
    // The failed read left the earlier text in place.
    EXPECT_EQ(any.Chars(), std::wstring(kSettingTextCapacity, L'x'));
}

TEST(Registry, IsSettingName) {
    for (const wchar_t* name : {L"Margin_Top", L"Indent_1", L"a.b", L"_x", L""})
        EXPECT_TRUE(IsSettingName(name)) << testing::PrintToString(name);
    // A digit or a dot may not come first, and blanks, hyphens and accented letters are refused
    // anywhere.
    for (const wchar_t* name : {L"1abc", L"Chart Font", L".a", L"Scale ", L"Caf\u00E9", L"a-b"})
        EXPECT_FALSE(IsSettingName(name)) << testing::PrintToString(name);
}
