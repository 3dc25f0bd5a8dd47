/*
 * Counts the lines of the Unicode 15.0 names list independently of the loader and then holds the
 * loader's statistics and item list against those counts. CountNamesList walks the text once,
 * sorts each line by its leading characters and keeps a little state (open entry, current block,
 * pending variation lines), because the meaning of a line depends on what stands before it. The
 * test loads the same file through CNamesListLoad, which leaves its figures in the global
 * g_NamesListStats, so the load has to come before the comparisons. Last, the recorded entries are
 * looked up in the loaded list in one forward pass.
 */
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/project/ProjState.h"
#include "core/sets/BitSet.h"
#include "tests/chardata/NamesListFixture.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Upper case only: a lower-case word such as "face" is not taken for a code.
bool IsHex(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}

// Letters go up to U+02FF, leaving out the multiplication sign D7 and the division sign F7, which
// stand between words.
bool IsWordChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           (c >= 0xC0 && c < 0x300 && c != 0xD7 && c != 0xF7);
}

// The code references of a comment text: runs of four or more hex digits worth at most 10FFFF
// that start a word or follow a blank, an opening mark or a range hyphen, and do not number a
// standard ("ISO 8859", "JIS X 0208"). The letters A-F start runs too, so in "JIS C 6226" it is the
// C that is taken for the standard's number, and 6226 counts.
int CountReferences(const std::wstring& text) {
    // Each ending is the three characters right before the blank in front of the number, so "S X"
    // matches the tail of "JIS X 0208" and " GB" needs a blank of its own before GB.
    static const std::vector<std::wstring> standards = {L"DIN", L"S X", L"S C", L"ISO", L"IEC", L"JIS",
                                                        L"CEI", L"CNS", L"CII", L"C X", L" GB"};
    int references = 0;
    // Stays true from a counted code across the hyphen behind it. In "0041-005A" the second run
    // follows a hyphen but counts, giving 2, while in "X-0041" the hyphen follows no code and the
    // result is 0.
    bool afterReference = false;
    size_t standardEnd = std::wstring::npos; // where the last run taken for a standard's number ends
    for (size_t i = 0; i < text.size();) {
        wchar_t previous = i ? text[i - 1] : L' ';
        // An apostrophe blocks the run only when a word character stands before it, so a quoted
        // code counts and the tail of a contraction does not. At index 0 the previous character is
        // taken as a blank.
        bool startsRun = IsHex(text[i]) && !IsWordChar(previous) && previous != L'.' && previous != L':' &&
                         previous != L'\\' && (previous != L'-' || afterReference) &&
                         !(previous == L'\'' && i >= 2 && IsWordChar(text[i - 2]));
        // Stepping by one character is enough to pass over a refused run: in "x0041" each digit
        // has a word character before it, so none of them starts a run later.
        if (!startsRun) {
            afterReference = afterReference && text[i] == L'-';
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsHex(text[end]))
            ++end;
        bool standard = false;
        // In "ISO 8859" the run starts at i = 4 and the characters 0 to 2 are compared. The
        // standardEnd test keeps one standard from swallowing two runs: in "JIS C 6226" the C ends
        // at 5, which is i - 1 for 6226, so that run is not compared at all.
        if (previous == L' ' && i >= 4 && IsWordChar(text[i - 2]) && standardEnd != i - 1)
            for (const std::wstring& ending : standards)
                standard = standard || text.compare(i - 4, 3, ending) == 0;
        // What follows the run is not looked at, so "0041x" counts. A value too large for wcstoul
        // comes back as its maximum and falls to the upper limit as well.
        bool reference =
            end - i >= 4 && !standard && wcstoul(text.substr(i, end - i).c_str(), nullptr, 16) <= 0x10FFFF;
        references += reference ? 1 : 0;
        afterReference = reference;
        standardEnd = standard ? end : std::wstring::npos;
        i = end;
    }
    return references;
}

// "x (name - CODE)" as the names list rewrites it.
std::wstring NewStyleCrossRef(const std::wstring& text) {
    // "x (greek small letter alpha - 03B1)" becomes an arrow, "03B1" and then the name. The last "
    // - " is the divider, so a name may hold one itself; a text that starts with "x (" must
    // contain it. Texts such as "x 4E00" come back unchanged.
    if (text.compare(0, 3, L"x (") != 0)
        return text;
    size_t dash = text.rfind(L" - ");
    return L"\u2192 " + text.substr(dash + 3, text.size() - dash - 4) + L" " + text.substr(3, dash - 3);
}

// One code line of the file, with the code kept as its digits so that it can be compared with the
// item text directly.
struct Entry {
    std::wstring code;
    std::wstring name;
};

// The counts of the file's lines, made from the lines themselves as the names-list format defines
// them, for a list whose title section is shown and which holds no errors.
struct FileCounts {
    // Zeroed, because some fields are not counted here: altGlyphHeaders, mixedSummaryHeaders,
    // sidebarLines, isoComments and annexPNotes stay 0, and the test expects the loader to find
    // none of them.
    NamesListStats stats = {};
    std::vector<Entry> entries;
};

// Makes the expected figures in a single pass. Each line is tried as first line, entry, header,
// empty or ignored line and then secondary line, and a branch that recognises it returns at once,
// so the order of the tests decides how a line is counted.
FileCounts CountNamesList(const wchar_t* name) {
    FileCounts counts;
    NamesListStats& s = counts.stats;
    bool first = true, inBlockList = false, entryOpen = false, summarySuppressed = false;
    // prevNext is the code after the last entry. It starts above the code range, so no gap can be
    // found before the first entry.
    unsigned prevNext = 0x110001, blockStart = 0, noncharacters = 0;
    std::vector<std::pair<unsigned, unsigned>> generatedBlocks;
    std::set<unsigned> defined;
    // The entries of the current block with variation lines, and how many each has: the block's
    // summary repeats their codes, names and variation lines under a heading.
    std::vector<std::pair<size_t, int>> variationEntries;
    // Runs at the next block header and once more after the last line. The summary costs one item
    // for the heading and two for each entry plus its variation lines: a block with one entry of
    // two such lines gives 1 + 2 + 2 = 5. Suppression holds for one block, so it is cleared here
    // too.
    auto endBlock = [&] {
        if (!summarySuppressed && !variationEntries.empty()) {
            ++s.generatedHeaders;
            s.items += 1;
            for (auto [entry, lines] : variationEntries)
                s.items += 2 + lines;
        }
        variationEntries.clear();
        summarySuppressed = false;
    };
    ForEachLine(name, [&](const std::wstring& line) {
        ++s.linesInFile;
        // The first line is counted as ignored whatever it holds, and no later branch sees it.
        if (first) {
            first = false;
            ++s.specialLines;
            ++s.ignoredLines;
            return;
        }
        size_t tab = line.find(L'\t');
        // An entry line has four to six hex digits and then a TAB. When there is no TAB, find
        // gives npos, which fails the upper bound.
        if (tab >= 4 && tab <= 6 && line.find_first_not_of(L"0123456789ABCDEF") == tab) {
            unsigned code = HexValue(line);
            std::wstring text = line.substr(tab + 1);
            // The loader fills a small gap between two entries with generated lines. After 0377
            // the entry 037A gives from = 0378 and adds 2, for 0378 and 0379. A gap of more than
            // 513 codes adds nothing, nor does one behind a subheader, page break or block header,
            // since these close the entry.
            if (code > 0x100 && entryOpen) {
                unsigned from = prevNext > blockStart ? prevNext : blockStart;
                if (code > from && code - from <= 513)
                    s.generatedLines += static_cast<int>(code - from);
            }
            prevNext = code + 1;
            entryOpen = true;
            s.items += 2;
            ++s.nameLines;
            // Reserved entries are recorded under one fixed name, which is what the loaded list is
            // expected to show for them. They stay out of defined, so they do not make a block
            // count as listed.
            if (text.empty() || text.compare(0, 2, L"<r") == 0) {
                ++s.reserved;
                text = L"<reserved>";
            } else {
                ++s.characters;
                defined.insert(code);
                // Noncharacters count as characters here and are taken off totalCharacters at the
                // end.
                noncharacters += IsNoncharacter(code) ? 1 : 0;
            }
            counts.entries.push_back({line.substr(0, tab), text});
            return;
        }
        if (line[0] == L'@') {
            ++s.headerLines;
            // The number of @ signs and the tag up to the first TAB choose the kind of header.
            // Without a TAB the tag is the rest of the line and the text is empty, as with "@@+".
            size_t n = line.find_first_not_of(L'@');
            std::wstring tag = line.substr(n, line.find(L'\t') - n);
            size_t textStart = line.find_first_not_of(L'\t', line.find(L'\t'));
            std::wstring text = textStart == std::wstring::npos ? L"" : line.substr(textStart);
            if (n == 1 && tag == L"+") {
                ++s.notices;
                ++s.items;
                s.codeReferences += CountReferences(text);
            } else if (n == 1 && tag == L"~") {
                ++s.variationHeaders;
                // A text that starts with an exclamation mark switches off the block's summary. A
                // later header in the same block cannot switch it on again.
                summarySuppressed = summarySuppressed || text[0] == L'!';
            } else if (n == 1) {
                ++s.subheaders;
                ++s.items;
                // With the entry closed, cross references that follow count as bare and the next
                // entry fills no gap.
                entryOpen = false;
            } else if (n == 2 && tag == L"+") {
                ++s.indexTabs;
                ++s.items;
            } else if (n == 2 && text.empty()) {
                // Has to be tested before the block header, which has the same two signs but
                // carries a text.
                ++s.pageBreaks;
                ++s.items;
                entryOpen = false;
            } else if (n == 2) {
                // The variation lines gathered so far belong to the block before, so its summary
                // is settled before the new block's values are set.
                endBlock();
                ++s.blocks;
                // The start, the name and the end of the block are an item each.
                s.items += 3;
                inBlockList = true;
                entryOpen = false;
                blockStart = HexValue(text);
                unsigned blockEnd = HexValue(text.substr(text.rfind(L'\t') + 1));
                // Blocks that start in these ranges may stand in the file without entries. They
                // are remembered so that their characters can be added to the total after the last
                // line.
                if (IsCjkUnifiedIdeograph(blockStart) || (blockStart >= 0xAC00 && blockStart <= 0xD7AF) ||
                    (blockStart >= 0x38000 && blockStart <= 0x3AB5F) || IsTangutRange(blockStart))
                    generatedBlocks.push_back({blockStart, blockEnd});
            } else if (n == 3) {
                ++(tag == L"+" ? s.subtitles : s.titleLines);
                ++s.items;
            }
            return;
        }
        size_t start = line.find_first_not_of(L'\t');
        if (start == std::wstring::npos) {
            ++s.specialLines;
            ++s.emptyLines;
            return;
        }
        // Only the part up to the next TAB is kept.
        std::wstring text = line.substr(start, line.find(L'\t', start) - start);
        if (text[0] == L';') {
            ++s.specialLines;
            ++s.ignoredLines;
            return;
        }
        ++s.secondaryLines;
        ++s.items;
        // Before the first block header a secondary line counts as a comment, whatever character
        // it starts with.
        wchar_t kind = inBlockList ? text[0] : L'*';
        // Returns before the references are counted: codes in aliases, and in the variation lines
        // below, add nothing to codeReferences.
        if (kind == L'=' || kind == L'%') {
            ++(kind == L'=' ? s.aliases : s.formalAliases);
            return;
        }
        if (kind == L'~') {
            ++s.variationLines;
            // A variation line belongs to the last entry read, so one must come before it.
            // Consecutive lines of one entry share a single pair, as the summary repeats the code
            // and name only once.
            size_t entry = counts.entries.size() - 1;
            if (variationEntries.empty() || variationEntries.back().first != entry)
                variationEntries.push_back({entry, 0});
            ++variationEntries.back().second;
            return;
        }
        if (kind == L'x') {
            ++(entryOpen ? s.crossRefs : s.bareCrossRefs);
            // The references are counted in the rewritten text, where the code stands before the
            // name, because what precedes a run decides whether it counts.
            text = NewStyleCrossRef(text);
        } else if (kind == L'#') {
            ++s.compatibilityDecompositions;
        } else if (kind == L':') {
            ++s.canonicalDecompositions;
        } else {
            ++s.comments;
        }
        s.codeReferences += CountReferences(text);
    });
    // No header follows the last block, so its summary is settled here.
    endBlock();
    s.totalCharacters = s.characters - static_cast<int>(noncharacters);
    // A remembered block adds its whole range only when no defined code lies in it: lower_bound
    // finds the first one at or after its start. AC00 to D7AF without an entry adds 11184.
    for (auto [from, to] : generatedBlocks)
        if (defined.lower_bound(from) == defined.end() || *defined.lower_bound(from) > to)
            s.totalCharacters += static_cast<int>(to - from + 1);
    // Generated lines count as name lines but not as items. This comes last because gaps are found
    // throughout the pass.
    s.nameLines += s.generatedLines;
    return counts;
}

// Needs a local variable called expected at the place of use, and adds the field's name to a
// failure message.
#define EXPECT_COUNT(field) EXPECT_EQ(g_NamesListStats.field, expected.stats.field) << #field

// Runs once for each set of diagnostic flags given below. The four reference files are set for
// both runs, so checks that read them find the real data.
class NamesListRealData : public testing::TestWithParam<DWORD> {
protected:
    NamesListRealData() : state(nullptr) {
        g_DiscardOnExit = true;
        const std::pair<int, const wchar_t*> references[] = {
            {ProjectFileSlot::UnicodeDataFile, L"UnicodeData.txt"},
            {ProjectFileSlot::NameAliasesFile, L"NameAliases.txt"},
            {ProjectFileSlot::NamedSequencesFile, L"NamedSequences.txt"},
            {ProjectFileSlot::NamedSequencesProvFile, L"NamedSequencesProv.txt"}};
        for (auto [slot, file] : references)
            state.SetSlotPath(slot, UnicodeDataPath(file).c_str());
    }
    ~NamesListRealData() override { g_DiscardOnExit = false; }

    // Declared before state, so it is built first and still exists when state is destroyed.
    CTestSettingsRoot root;
    CProjState state;
};

} // namespace

// The Unicode 15.0 names list raises no report with any check; the counts are those of its lines,
// and every entry of the file stands in the list in the file's order.
TEST_P(NamesListRealData, TheUnicode15NamesListLoadsWithoutAReport) {
    // Static, so the file is counted once although the test runs with two flag values.
    static const FileCounts expected = CountNamesList(L"NamesList.txt");
    CNamesListLoad load(GetParam());
    load.LoadFile(UnicodeDataPath(L"NamesList.txt").c_str());
    // The text of the last report is asked for only when there is one.
    EXPECT_TRUE(load.Reports().empty()) << (load.Reports().empty() ? L"" : load.LastReportText());
    EXPECT_TRUE(load.utf8) << "declared by the first line";
    EXPECT_EQ(load.list->Head()->type, ItemType::LoadedHead);

    EXPECT_COUNT(linesInFile);
    EXPECT_COUNT(generatedLines);
    EXPECT_COUNT(generatedHeaders);
    EXPECT_COUNT(nameLines);
    EXPECT_COUNT(characters);
    EXPECT_COUNT(reserved);
    EXPECT_COUNT(secondaryLines);
    EXPECT_COUNT(aliases);
    EXPECT_COUNT(formalAliases);
    EXPECT_COUNT(comments);
    EXPECT_COUNT(crossRefs);
    EXPECT_COUNT(bareCrossRefs);
    EXPECT_COUNT(canonicalDecompositions);
    EXPECT_COUNT(compatibilityDecompositions);
    EXPECT_COUNT(variationLines);
    EXPECT_COUNT(headerLines);
    EXPECT_COUNT(blocks);
    EXPECT_COUNT(pageBreaks);
    EXPECT_COUNT(subheaders);
    EXPECT_COUNT(notices);
    EXPECT_COUNT(titleLines);
    EXPECT_COUNT(subtitles);
    EXPECT_COUNT(indexTabs);
    EXPECT_COUNT(variationHeaders);
    EXPECT_COUNT(altGlyphHeaders);
    EXPECT_COUNT(mixedSummaryHeaders);
    EXPECT_COUNT(specialLines);
    EXPECT_COUNT(emptyLines);
    EXPECT_COUNT(sidebarLines);
    EXPECT_COUNT(ignoredLines);
    EXPECT_COUNT(isoComments);
    EXPECT_COUNT(annexPNotes);
    EXPECT_COUNT(codeReferences);
    EXPECT_COUNT(items);
    EXPECT_COUNT(totalCharacters);

    size_t found = 0;
    const CItem* item = load.list->First();
    // The search only moves forward, so an entry out of order is not found. Items between entries
    // are skipped, including the codes a variation summary repeats, since the code looked for by
    // then is a later one.
    for (const Entry& entry : expected.entries) {
        while (item && !(item->type == ItemType::CharCode && entry.code == item->Text()))
            item = item->next;
        // The name must be the item right after its code. Stopping here leaves found at the index
        // of the first entry that fails, which the message below names.
        if (!item || !item->next || entry.name != item->next->Text())
            break;
        ++found;
        item = item->next->next;
    }
    EXPECT_EQ(found, expected.entries.size())
        << "the entry of code "
        << testing::PrintToString(found < expected.entries.size() ? expected.entries[found].code : L"");
    // Without a lower bound an empty or cut file would pass, as zero would equal zero.
    EXPECT_GT(expected.entries.size(), 34000u);
}

// Each value gets a readable suffix, which has to consist of letters and digits to be a valid test
// name.
INSTANTIATE_TEST_SUITE_P(Flags, NamesListRealData, testing::Values(0x00u, 0x7Eu),
                         [](const testing::TestParamInfo<DWORD>& info) {
                             return info.param ? std::string("EveryCheck") : std::string("NoCheck");
                         });
