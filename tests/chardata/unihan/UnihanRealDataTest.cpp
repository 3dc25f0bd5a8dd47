/*
 * Loads the complete Unihan data and compares them with a second, much simpler reading of the same
 * files. The parts are copied to a temporary folder and joined into one file, which
 * LoadUnihanDatabase reads. ForEachPartLine then goes through the parts line by line, and each
 * line is looked up in the loaded key sets and tables. Totals for each key show that nothing was
 * added or lost.
 */
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include "chardata/unihan/UnihanRebuild.h"
#include "chardata/unihan/UnihanTables.h"
#include "core/sets/BitSet.h"
#include "core/containers/HashTable.h"
#include "core/containers/KeywordList.h"
#include "core/sets/SetPtrArray.h"
#include "tests/support/DataFileLines.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Key and value are kept as the bytes of the file and go through Utf16 before they are compared
// with loaded text.
struct PartLine {
    unsigned code;
    std::string key;
    std::string value;
};

// A plain reading of the parts: every line that is not a comment holds "U+" and the code, a TAB,
// the key, a TAB and the value.
void ForEachPartLine(const std::vector<std::wstring>& parts,
                     const std::function<void(const PartLine&)>& visit) {
    for (const std::wstring& part : parts) {
        ForEachDataLine(CTempFolder::Read(part), [&](const std::string& line) {
            // For "U+4E00", TAB, "kDefinition", TAB, "one" the TABs are at 6 and 18, so the code
            // is the 4 characters from 2 and the key the 11 from 7. A line without a TAB fails
            // below as well: tab1 + 1 wraps to 0 and the second search finds nothing either.
            size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
            ASSERT_NE(tab2, std::string::npos) << line;
            visit({static_cast<unsigned>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16)),
                   line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
        });
    }
}

// The published parts as a user downloads them, copied from the build's data folder.
std::vector<std::wstring> CopyParts(const CTempFolder& folder) {
    std::vector<std::wstring> parts;
    std::wstring source = TESSERA_UNIHAN_DATA;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((source + L"\\Unihan_*.txt").c_str(), &found);
    // Without a match the list stays empty, which the count of parts in the test turns into a
    // failure.
    if (search == INVALID_HANDLE_VALUE)
        return parts;
    do {
        std::wstring copy = folder.Path(found.cFileName);
        if (CopyFileW((source + L"\\" + found.cFileName).c_str(), copy.c_str(), FALSE))
            parts.push_back(copy);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return parts;
}

} // namespace

TEST(UnihanRealData, TheConsolidatedUnicodeDatabaseLoadsEveryKeyAndValueOfItsParts) {
    CTempFolder folder;
    std::vector<std::wstring> parts = CopyParts(folder);
    ASSERT_EQ(parts.size(), 8u) << "scripts/setup puts the plain parts into build/data/unihan";
    CRefString consolidated = ConsolidateUnihanFiles(folder.Folder().c_str(), false);

    CScriptedModal modal;
    DWORD start = GetTickCount();
    ASSERT_TRUE(LoadUnihanDatabase(consolidated.Chars()));
    // The difference of the unsigned tick counts stays right even if the counter wraps during the
    // load.
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(modal.Calls().size(), 0u) << "no report";
    ASSERT_NE(g_UnihanArena, nullptr);
    std::printf("unihan_lines=%d\nunihan_load_ms=%lu\nunihan_arena_bytes=%llu\n", g_UnihanLineCount,
                static_cast<unsigned long>(elapsed),
                static_cast<unsigned long long>(g_UnihanArena->GetUsed()));
    RecordProperty("unihan_arena_bytes", static_cast<int>(g_UnihanArena->GetUsed()));

    const int sampleKeys[] = {UnihanKey::Definition, UnihanKey::RSUnicode, UnihanKey::IRG_GSource};
    // Data lines for each key. A key that no line uses reads as 0 further down.
    std::map<int, int> lines;
    int unknownKeys = 0, missing = 0, differing = 0;
    std::vector<std::string> examples;
    ForEachPartLine(parts, [&](const PartLine& line) {
        int key = -1;
        if (!UnihanKeyList().Find(Utf16(line.key).c_str(), key)) {
            ++unknownKeys;
            return;
        }
        ++lines[key];
        if (!g_UnihanKeySets->ContainsAt(key, line.code)) {
            ++missing;
            return;
        }
        // Keys outside the groups keep no values, so their check ends with the key set.
        if (UnihanKeyGroupOf(key) == UnihanKeyGroup::None)
            return;
        const wchar_t* value = FindUnihanValue(key, line.code);
        if (!value || Utf16(line.value) != value) {
            // All differences are counted, but only the first five are kept for the message.
            if (++differing <= 5)
                examples.push_back(line.key + " " + line.value);
        }
    });
    EXPECT_EQ(unknownKeys, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(differing, 0) << testing::PrintToString(examples);
    for (int key : sampleKeys) {
        ASSERT_NE(GetUnihanTable(key), nullptr);
        // Guards against a reading that finds almost nothing, where equal counts would prove
        // little.
        EXPECT_GT(lines[key], 20000);
        EXPECT_EQ(GetUnihanTable(key)->GetCount(), lines[key]) << UnihanKeyName(key);
    }
    for (int key = 0; key < UnihanKey::Count; ++key) {
        const CBitSet* set = g_UnihanKeySets->GetAt(key);
        // Equal numbers mean that no code point comes twice under a key and that the load marked
        // none beyond the lines. A missing set counts as 0.
        EXPECT_EQ(set ? static_cast<int>(set->Count()) : 0, lines[key]) << UnihanKeyName(key);
    }
    EXPECT_GT(lines[UnihanKey::Mandarin], 40000) << "kMandarin keeps its code points, not its values";
    EXPECT_EQ(GetUnihanTable(UnihanKey::Mandarin), nullptr);
    // No fixture cleans up here, so the test frees the global data itself.
    FreeUnihanData();
}
