#pragma once
#include "chardata/project/ProjState.h"
#include "core/settings/SettingsText.h"
#include "fonts/fonttable/FontTable.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/model/Font.h"
#include "fonts/model/SingleFont.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A font-table test: its own settings keys, a scripted seam, a temporary folder for lists and
// font-table files, settings files imported as such, a project made on demand for the loaders, and
// no face chosen in the font chooser yet (the defaults' main font depends on it).
class FontTableTest : public ::testing::Test {
protected:
    FontTableTest() : previousKind(g_SettingsFileKind), previousFilter(g_SettingsNameFilter) {
        g_SettingsFileKind = [](const CTextFile&) { return 0; };
        g_SettingsNameFilter = nullptr;
        g_LastChosenFace[0] = 0;
    }
    ~FontTableTest() override {
        project.reset();
        g_SettingsFileKind = previousKind;
        g_SettingsNameFilter = previousFilter;
        g_LastChosenFace[0] = 0;
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // The project, with the slot naming the file.
    CProjState& Project(int slot, const std::wstring& path) {
        if (!project)
            project.reset(new CProjState(nullptr));
        project->SetSlotPath(slot, path.c_str());
        return *project;
    }

    // The fixed font's description as the table stores it.
    static std::wstring Description(CFontTable& table, FontId id) {
        CRefString text(L"");
        table.GetFont(id)->GetDescription(text, true, false);
        return text.Chars();
    }

    CTestSettingsRoot root;
    CScriptedModal modal;
    CTempFolder temp;
    std::unique_ptr<CProjState> project;

private:
    SettingsFileKindHook previousKind;
    SettingsNameFilterHook previousFilter;
};
