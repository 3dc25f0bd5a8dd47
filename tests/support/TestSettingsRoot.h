#pragma once
#include "core/settings/State.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <string>

// Points the settings groups at HKEY_CURRENT_USER\Software\BRANT-inc\TesseraTests\<test>\ while it
// lives and deletes that key before and after, so that no test reads or writes the user's settings.
class CTestSettingsRoot {
public:
    CTestSettingsRoot() : previous(GetSettingsRootKey()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        root = kParent + std::wstring(name.begin(), name.end()) + L"\\";
        RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
        SetSettingsRootKey(root.c_str());
    }
    ~CTestSettingsRoot() {
        SetSettingsRootKey(previous.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
        // Only empty keys go; a test running beside this one keeps its own.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\BRANT-inc\\TesseraTests");
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\BRANT-inc");
    }
    CTestSettingsRoot(const CTestSettingsRoot&) = delete;
    CTestSettingsRoot& operator=(const CTestSettingsRoot&) = delete;

    // The key path of a group, ending in a backslash.
    std::wstring Path(const wchar_t* group) const { return root + group + L"\\"; }

    // A group's key, created when missing; the caller closes it (CRegCloseKey).
    HKEY Open(const wchar_t* group) const {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Path(group).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

private:
    static constexpr const wchar_t* kParent = L"Software\\BRANT-inc\\TesseraTests\\";
    std::wstring previous;
    std::wstring root;
};

inline void PutDword(HKEY key, const wchar_t* name, DWORD value) {
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
}

inline void PutText(HKEY key, const wchar_t* name, const std::wstring& text) {
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// Every value of the key as name -> "dword N" or "text T" (any other type as "type N").
inline std::map<std::wstring, std::wstring> KeyValues(HKEY key) {
    std::map<std::wstring, std::wstring> values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        BYTE data[4096];
        DWORD nameLength = 256, size = sizeof data, type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            return values;
        if (type == REG_DWORD)
            values[name] = L"dword " + std::to_wstring(*reinterpret_cast<DWORD*>(data));
        else if (type == REG_SZ) {
            std::wstring text(reinterpret_cast<wchar_t*>(data), size / sizeof(wchar_t));
            values[name] = L"text " + text.substr(0, text.find(L'\0'));
        } else
            values[name] = L"type " + std::to_wstring(type);
    }
}
