#pragma once
#include "chardata/project/ProjState.h"
#include "core/files/SavedCurrentDir.h"
#include "core/settings/SettingsText.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <string>

// A project test: its own Project key, a scripted seam, a temporary folder that is the current
// directory while the test runs, project files imported as such, and no WM_QUIT left behind by
// the project states it destroys.
class ProjectTest : public ::testing::Test {
protected:
    ProjectTest() : previousKind(g_SettingsFileKind), previousFilter(g_SettingsNameFilter) {
        g_SettingsFileKind = [](const CTextFile&) { return 0; };
        g_SettingsNameFilter = nullptr;
        SetCurrentDirectoryW(temp.Folder().c_str());
    }
    ~ProjectTest() override {
        g_SettingsFileKind = previousKind;
        g_SettingsNameFilter = previousFilter;
        g_DiscardOnExit = false;
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // Writes the file under the temporary folder, making the folders of its relative name.
    std::wstring File(const std::wstring& name, const std::string& content) const {
        for (size_t slash = name.find(L'\\'); slash != std::wstring::npos;
             slash = name.find(L'\\', slash + 1))
            CreateDirectoryW(temp.Path(name.substr(0, slash)).c_str(), nullptr);
        return temp.Write(name, content);
    }
    std::wstring Path(const std::wstring& name) const { return temp.Path(name); }

    CTestSettingsRoot root;
    CScriptedModal modal;
    CTempFolder temp;
    CSavedCurrentDir savedDirectory; // put back before the folder is removed

private:
    SettingsFileKindHook previousKind;
    SettingsNameFilterHook previousFilter;
};

// Small files of each kind the tests need.
constexpr const char* kUnicodeDataLine = "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\r\n";
constexpr const char* kPropertyLines = "# a property file\r\n0000..001F    ; 1.1\r\n";
constexpr const char* kNamesListLines = "@@@\tThe Unicode Standard\r\n";
