/*
 * Checks the built-in block table against the Unicode block data file at three levels: the raw
 * rows of column counts with their string resources, the heads built from those rows, and the
 * lookups the book uses when it has no names list. Rows carry no start code, so the tests add up
 * the counts from code 0 to find each range. Unicode14Blocks is the yardstick for all of them,
 * BlockOf finds the block of a code in it, and NamesBlock accepts the table's shortened names. The
 * last test works on the global tables and empties them before and after.
 */
#include "core/text/Modules.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/BuiltinBlocks.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include <gtest/gtest.h>
#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Block {
    unsigned first, last;
    std::wstring name;
};

// The blocks the built-in table stands for: those of Unicode 14.0, which are those of the 15.0 file
// less the seven blocks 15.0 added and with the format controls of Egyptian hieroglyphs at their
// 14.0 size.
const std::vector<Block>& Unicode14Blocks() {
    // Built on the first call and kept for the run, so the file is read once and the pointers
    // BlockOf returns into this vector stay valid.
    static const std::vector<Block> blocks = [] {
        const std::set<std::wstring> added = {L"Arabic Extended-C",
                                              L"Devanagari Extended-A",
                                              L"Kawi",
                                              L"Kaktovik Numerals",
                                              L"Cyrillic Extended-D",
                                              L"Nag Mundari",
                                              L"CJK Unified Ideographs Extension H"};
        std::vector<Block> found;
        ForEachLine(L"Blocks.txt", [&](const std::wstring& line) {
            std::vector<std::wstring> fields = DataFields(line);
            // Lines that do not split into exactly a range and a name are passed over, as are the
            // blocks listed above.
            if (fields.size() != 2 || added.count(fields[1]))
                return;
            // For "0370..03FF" the dots are at 4, so the start is the first four characters and
            // the end begins at 6. Both ends are hexadecimal and inclusive.
            size_t dots = fields[0].find(L"..");
            Block block{static_cast<unsigned>(std::stoul(fields[0].substr(0, dots), nullptr, 16)),
                        static_cast<unsigned>(std::stoul(fields[0].substr(dots + 2), nullptr, 16)),
                        fields[1]};
            if (block.name == L"Egyptian Hieroglyph Format Controls")
                block.last = 0x1343F;
            found.push_back(block);
        });
        return found;
    }();
    return blocks;
}

// Null means that the code lies in a gap between blocks, which the row tests use to tell where a
// gap ends.
const Block* BlockOf(unsigned code) {
    for (const Block& block : Unicode14Blocks())
        if (block.first <= code && code <= block.last)
            return &block;
    return nullptr;
}

std::wstring RowName(int row) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in a NUL, so the string is built from the count;
    // a failed load returns 0 and gives an empty name.
    int n = LoadStringW(g_ResourceModule, IDS_BLOCK_FIRST + row, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text, n > 0 ? n : 0);
}

bool IsUnassignedName(const std::wstring& name) {
    // Four letters are enough to match both spellings in the table, "Unas." and "Unassigned".
    return name.compare(0, 4, L"Unas") == 0;
}

// Splits at spaces and hyphens, lowers the case and drops full stops, so "Var. Sel." gives "var"
// and "sel", and "Latin-1 Supplement" gives "latin", "1" and "supplement".
std::vector<std::wstring> Words(const std::wstring& name) {
    std::vector<std::wstring> words;
    std::wstring word;
    // The added space ends the last word, which would otherwise never be stored.
    for (wchar_t c : name + L" ") {
        if (c == L' ' || c == L'-') {
            if (word == L"&")
                word = L"and";
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else if (c != L'.') {
            word += static_cast<wchar_t>(std::towlower(c));
        }
    }
    return words;
}

// Whether a row or head name is the block's name or a shortening of it: each of its words begins a
// word of the block's name, in order. A few names are shortened otherwise, or name the control codes
// that the table splits off their blocks.
bool NamesBlock(const std::wstring& name, const std::wstring& blockName) {
    static const std::map<std::wstring, std::wstring> otherwise = {
        {L"CO Controls", L"Basic Latin"},
        {L"C1 Controls", L"Latin-1 Supplement"},
        {L"Kan- bun", L"Kanbun"},
        {L"UCAS Ext.-A", L"Unified Canadian Aboriginal Syllabics Extended-A"},
        {L"S'hd. Fmt. Ctrl.", L"Shorthand Format Controls"}};
    auto known = otherwise.find(name);
    if (known != otherwise.end())
        return known->second == blockName;
    std::vector<std::wstring> words = Words(name), blockWords = Words(blockName);
    size_t j = 0;
    // Takes the earliest block word that starts with each word, which leaves the most words for
    // the rest. "Var. Sel." fits "Variation Selectors" this way, and words of the block's name may
    // be skipped.
    for (const std::wstring& word : words) {
        while (j < blockWords.size() && blockWords[j].compare(0, word.size(), word) != 0)
            ++j;
        // The increment also steps past the matched word, so one word of the block's name cannot
        // serve two words of the shortened one.
        if (j++ == blockWords.size())
            return false;
    }
    return true;
}

std::vector<CBlockHead*> HeadsOf(const CDynArray<CBlockHead*>& table) {
    return std::vector<CBlockHead*>(table.Begin(), table.End());
}

} // namespace

TEST(BuiltinBlocks, RowsCoverTheCodeSpaceInPagesAndHoldTheirTellingRows) {
    struct Telling {
        int row;
        const wchar_t* name;
        unsigned first, last;
    };
    const Telling telling[] = {{0, L"CO Controls", 0x0000, 0x001F},
                               {1, L"Basic Latin", 0x0020, 0x007F},
                               {2, L"C1 Controls", 0x0080, 0x009F},
                               {3, L"Latin-1 Supplement", 0x00A0, 0x00FF},
                               {5, L"Latin Extended-B", 0x0180, 0x01FF},
                               {6, L"Latin Extended-B", 0x0200, 0x024F},
                               {111, L"Unas.", 0x2FE0, 0x2FEF},
                               {168, L"Var. Sel.", 0xFE00, 0xFE0F},
                               {175, L"Sp.", 0xFFF0, 0xFFFF},
                               {411, L"Unassigned", 0x31400, 0xDFFFF},
                               {417, L"Supplementary Private Use Area-A", 0xF0000, 0xFFFFF},
                               {418, L"Supplementary Private Use Area-B", 0x100000, 0x10FFFF}};
    std::vector<unsigned> starts;
    unsigned first = 0;
    for (int row = 0; row < kBuiltinBlockCount; ++row) {
        // An entry counts columns of 16 codes: row 0 covers 0000 to 001F, so its entry is 2.
        unsigned end = first + 16u * g_BuiltinBlocks[row];
        EXPECT_LT(first, end) << "row " << row;
        // A row either stays within one 256-code page or consists of whole pages. That is why
        // Latin Extended-B takes two rows, 0180 to 01FF and 0200 to 024F, while F0000 to FFFFF
        // fits in one.
        bool onePage = first >> 8 == (end - 1) >> 8, wholePages = first % 256 == 0 && end % 256 == 0;
        EXPECT_TRUE(onePage || wholePages) << "row " << row << " crosses a multiple of 256";
        starts.push_back(first);
        first = end;
    }
    // The counts must add up to exactly the size of the code space; one wrong entry would shift
    // every row after it.
    EXPECT_EQ(first, 0x110000u);
    EXPECT_EQ(g_BuiltinBlocks[kBuiltinBlockCount], 2000);
    EXPECT_EQ(RowName(kBuiltinBlockCount), L"SENTINEL-1");
    // The end of the code space goes in as one more start, so that starts[row + 1] also exists for
    // the last row.
    starts.push_back(first);
    for (const Telling& t : telling) {
        EXPECT_EQ(RowName(t.row), t.name) << "row " << t.row;
        EXPECT_EQ(starts[t.row], t.first) << "row " << t.row;
        EXPECT_EQ(starts[t.row + 1] - 1, t.last) << "row " << t.row;
    }
}

// A row is a stretch of one block, or of a gap between blocks, cut only at a multiple of 256 or
// where its block or gap ends.
TEST(BuiltinBlocks, EveryRowStandsForPartOfOneBlockOrGapOfUnicode14) {
    unsigned first = 0;
    for (int row = 0; row < kBuiltinBlockCount; ++row) {
        unsigned last = first + 16u * g_BuiltinBlocks[row] - 1;
        std::wstring name = RowName(row);
        bool pageStart = first % 256 == 0, pageEnd = (last + 1) % 256 == 0;
        if (IsUnassignedName(name)) {
            // No block may overlap a gap row anywhere, not just at its ends. For 2FE0 to 2FEF, the
            // codes 2FDF and 2FF0 must then belong to blocks, since neither edge is a multiple of
            // 256.
            for (const Block& b : Unicode14Blocks())
                EXPECT_TRUE(b.last < first || b.first > last) << "row " << row << " meets " << b.name;
            EXPECT_TRUE(pageStart || BlockOf(first - 1)) << "row " << row;
            EXPECT_TRUE(pageEnd || BlockOf(last + 1)) << "row " << row;
        } else {
            const Block* block = BlockOf(first);
            // Stops the test here if the row starts in a gap, because the checks below read
            // through the pointer.
            ASSERT_NE(block, nullptr) << "row " << row;
            EXPECT_LE(last, block->last) << "row " << row;
            EXPECT_TRUE(NamesBlock(name, block->name)) << "row " << row << ": " << name;
            // Basic Latin and Latin-1 Supplement are each cut once inside a page, after 1F and
            // after 9F; these are the only cuts allowed away from a page edge or block edge.
            bool controlsApart = first == 0x20 || first == 0xA0;
            bool controls = last == 0x1F || last == 0x9F;
            EXPECT_TRUE(pageStart || first == block->first || controlsApart) << "row " << row;
            EXPECT_TRUE(pageEnd || last == block->last || controls) << "row " << row;
        }
        first = last + 1;
    }
}

TEST(BuiltinBlocks, HeadsAreTheWholeBlocksOfUnicode14WithTheControlsApart) {
    CDynArray<CBlockHead*> table;
    // The return value counts the rows read, not the heads made. Rows of one block are joined into
    // one head and gap rows make none, so the table ends up with fewer entries.
    EXPECT_EQ(BuildBuiltinBlockHeads(table), kBuiltinBlockCount);
    std::vector<CBlockHead*> heads = HeadsOf(table);
    // The two extra heads are 0000 to 001F and 0080 to 009F, which are split off their blocks.
    EXPECT_EQ(heads.size(), Unicode14Blocks().size() + 2);
    unsigned previousLast = 0;
    for (size_t i = 0; i < heads.size(); ++i) {
        const CBlockHead& head = *heads[i];
        std::wstring name(head.name, head.nameLength);
        EXPECT_EQ(head.name[head.nameLength], L'\0');
        EXPECT_FALSE(IsUnassignedName(name)) << name;
        // Ascending and without overlap: each head starts above the end of the one before.
        EXPECT_TRUE(i == 0 || head.firstCode > previousLast) << name;
        previousLast = head.lastCode;
        const Block* block = BlockOf(head.firstCode);
        ASSERT_NE(block, nullptr) << name;
        EXPECT_TRUE(NamesBlock(name, block->name)) << name;
        // A control head spans 32 codes, so the one at 80 ends at 9F. The head after it starts at
        // A0 instead of its block's first code, but still ends with the block, at FF.
        bool control = head.firstCode == 0x00 || head.firstCode == 0x80;
        bool afterControl = head.firstCode == 0x20 || head.firstCode == 0xA0;
        EXPECT_EQ(head.firstCode, afterControl ? head.firstCode : block->first) << name;
        EXPECT_EQ(head.lastCode, control ? head.firstCode + 0x1F : block->last) << name;
    }
    // Frees the heads the table points to, so it has to follow the last read through the heads
    // vector.
    table.DeleteAll();
}

// Without a names list the book's blocks are the built-in ones.
TEST(BuiltinBlocks, BookWithoutNamesListReadsTheBuiltinHeads) {
    SetBlockHeadSource(BlockHeadSource::Builtin);
    // Drops heads left by earlier tests. No build call follows: the first lookup below has to fill
    // the table from the source just set.
    FreeBlockHeads(g_BlockHeads);
    struct Expected {
        CBlockHead* head;
        const wchar_t* name;
        unsigned first, last;
    };
    // Index 5 is reached with both control heads counted, and it spans rows 5 and 6 of the table.
    // Code 0378 shows that a lookup goes by block range, whether or not a character is assigned
    // there.
    const Expected cases[] = {
        {GetBlockHead(0), L"CO Controls", 0x0000, 0x001F},
        {GetBlockHead(5), L"Latin Extended-B", 0x0180, 0x024F},
        {GetIndexBlockHead(5), L"Latin Extended-B", 0x0180, 0x024F},
        {FindBlockHeadOfCode(0x0378), L"Greek and Coptic", 0x0370, 0x03FF},
        {FindBlockHeadOfCode(0x2B800), L"CJK Unified Ideographs Extension D", 0x2B740, 0x2B81F},
        {GetLastBlockHead(), L"Supplementary Private Use Area-B", 0x100000, 0x10FFFF},
    };
    for (const Expected& e : cases) {
        ASSERT_NE(e.head, nullptr) << e.name;
        EXPECT_EQ(std::wstring(e.head->name), e.name);
        EXPECT_EQ(e.head->firstCode, e.first) << e.name;
        EXPECT_EQ(e.head->lastCode, e.last) << e.name;
    }
    int count = GetBlockHeadCount();
    EXPECT_EQ(count, static_cast<int>(Unicode14Blocks().size() + 2));
    EXPECT_EQ(GetIndexBlockHeadCount(), count);
    EXPECT_EQ(GetBlockHead(count), nullptr);
    EXPECT_EQ(GetBlockHead(-1), nullptr);
    EXPECT_EQ(GetIndexBlockHead(count), nullptr);
    // 2FE0 lies in a gap, and gaps have no head.
    EXPECT_EQ(FindBlockHeadOfCode(0x2FE0), nullptr);
    // The expected cases hold pointers into these tables, so the tables are emptied after the
    // checks; being global, they would otherwise carry over into later tests.
    FreeBlockHeads(g_BlockHeads);
    FreeBlockHeads(g_IndexBlockHeads);
}
