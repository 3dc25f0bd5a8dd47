#pragma once
#include "chardata/unihan/UnihanDatabase.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

// Unihan data loaded from the given lines (UTF-8, tab-separated) for one test, freed at its end; a
// load that reports anything fails the test.
class CLoadedUnihan {
public:
    explicit CLoadedUnihan(const std::string& lines) {
        CScriptedModal modal;
        EXPECT_TRUE(LoadUnihanDatabase(folder.Write(L"Unihan.txt", lines).c_str()));
        EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 0u);
    }
    ~CLoadedUnihan() { FreeUnihanData(); }
    CLoadedUnihan(const CLoadedUnihan&) = delete;
    CLoadedUnihan& operator=(const CLoadedUnihan&) = delete;

private:
    CTempFolder folder;
};
