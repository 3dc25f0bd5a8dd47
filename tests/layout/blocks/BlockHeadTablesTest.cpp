#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/IndexRange.h"
#include "layout/blocks/PageTableLock.h"
#include "tests/layout/PageTableLockHolder.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Every test starts and ends with empty tables and without a names list.
class PageTables : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SetBlockHeadSource(BlockHeadSource::Builtin);
        FreeBlockHeads(g_BlockHeads);
        FreeBlockHeads(g_IndexBlockHeads);
        FreeIndexRanges();
    }
};

CBlockHead* Head(const wchar_t* name, unsigned first, unsigned last) {
    return new CBlockHead(name, static_cast<int>(wcslen(name)), first, last);
}

} // namespace

TEST_F(PageTables, StoresKeepTheTableNullTerminated) {
    // Past the end appends.
    EXPECT_EQ(StoreBlockHead(Head(L"Basic Latin", 0x00, 0x7F), 5), 1);
    EXPECT_EQ(g_BlockHeads.GetCount(), 2);
    EXPECT_EQ(g_BlockHeads.At(1), nullptr);
    // The run's null after its last block is stored where the next block goes.
    EXPECT_EQ(StoreBlockHead(Head(L"Greek", 0x370, 0x3FF), 1), 2);
    EXPECT_EQ(StoreBlockHead(nullptr, 2), 3);
    EXPECT_EQ(StoreBlockHead(Head(L"Cyrillic", 0x400, 0x4FF), 2), 3);
    EXPECT_EQ(StoreBlockHead(Head(L"Greek and Coptic", 0x370, 0x3FF), 1), 2);
    EXPECT_EQ(GetBlockHeadCount(), 3);
    EXPECT_STREQ(GetBlockHead(1)->name, L"Greek and Coptic");
    EXPECT_EQ(GetBlockHead(3), nullptr);
    EXPECT_EQ(GetBlockHead(50), nullptr);
    EXPECT_EQ(FindBlockHeadOfCode(0x41), GetBlockHead(0));
    EXPECT_EQ(FindBlockHeadOfCode(0x4FF), GetBlockHead(2));
    EXPECT_EQ(FindBlockHeadOfCode(0x500), nullptr);
    EXPECT_EQ(GetLastBlockHead(), GetBlockHead(2));
}

// Built-in heads that a reader filled in before the run stored its first block do not outlive it.
TEST_F(PageTables, TheBooksBlocksReplaceBuiltinHeadsReadBeforeTheRun) {
    ASSERT_STREQ(GetBlockHead(0)->name, L"CO Controls");
    StoreBlockHead(Head(L"Basic Latin", 0x00, 0x7F), 0);
    StoreBlockHead(nullptr, 1);
    EXPECT_EQ(GetBlockHeadCount(), 1);
    EXPECT_STREQ(GetBlockHead(0)->name, L"Basic Latin");
    EXPECT_EQ(GetBlockHead(1), nullptr);
    EXPECT_EQ(GetLastBlockHead(), nullptr);
    EXPECT_EQ(FindBlockHeadOfCode(0x10FFFF), nullptr);
    // A new run of the names list starts from empty tables and no built-in heads.
    FreeBlockHeads(g_BlockHeads);
    EXPECT_EQ(GetBlockHead(0), nullptr);
    EXPECT_EQ(GetBlockHeadCount(), 0);
    SetBlockHeadSource(BlockHeadSource::Builtin);
    EXPECT_STREQ(GetBlockHead(0)->name, L"CO Controls");
    SetBlockHeadSource(BlockHeadSource::NamesList);
    EXPECT_EQ(GetBlockHead(0), nullptr);
    // The Index view keeps the built-in table whatever the book holds.
    EXPECT_STREQ(GetIndexBlockHead(0)->name, L"CO Controls");
}

TEST_F(PageTables, IndexRangeOfCodeIsTheFirstSectionHoldingIt) {
    EXPECT_EQ(FindIndexRangeOfCode(0x41), kNoIndexRange);
    StoreIndexRange(new CIndexRange{0x0000, 0x04FF}, 0);
    StoreIndexRange(new CIndexRange{0x0500, 0x1FFF}, 1);
    StoreIndexRange(new CIndexRange{0x2000, 0x10FFFF}, 2);
    StoreIndexRange(nullptr, 3);
    const struct {
        unsigned code;
        int section;
    } cases[] = {{0x0000, 0},
                 {0x04FF, 0},
                 {0x0500, 1},
                 {0x2000, 2},
                 {0x50000, 2},
                 {0x10FFFF, 2},
                 {0x110000, kNoIndexRange}};
    for (const auto& c : cases)
        EXPECT_EQ(FindIndexRangeOfCode(c.code), c.section) << std::hex << c.code;
    FreeIndexRanges();
    EXPECT_EQ(g_IndexRanges.GetCount(), 0);
    EXPECT_EQ(FindIndexRangeOfCode(0x41), kNoIndexRange);
}

TEST_F(PageTables, TryReadersGiveTheirBusyAnswerWhileAnotherThreadHoldsTheLock) {
    StoreBlockHead(Head(L"Basic Latin", 0x00, 0x7F), 0);
    {
        CPageTableLockHolder holder;
        DWORD start = GetTickCount();
        EXPECT_EQ(GetBlockHeadCount(), 0);
        EXPECT_EQ(GetIndexBlockHeadCount(), 0);
        // One try and 25 more, 10 ms apart, for each reader.
        EXPECT_GE(GetTickCount() - start, 2 * 240u);
    }
    EXPECT_EQ(GetBlockHeadCount(), 1);
    EXPECT_GT(GetIndexBlockHeadCount(), 300);
}

// The layout thread stores block after block, each followed by a null, while the user interface
// counts with the try reader and reads the last block counted.
TEST_F(PageTables, ReadersSeeWholeHeadsWhileTheLayoutThreadStores) {
    constexpr int kBlocks = 400;
    SetBlockHeadSource(BlockHeadSource::NamesList);
    std::thread layout([] {
        for (int i = 0; i < kBlocks; ++i) {
            std::wstring name = L"Block " + std::to_wstring(i);
            StoreBlockHead(Head(name.c_str(), i * 256u, i * 256u + 255), i);
            StoreBlockHead(nullptr, i + 1);
        }
    });
    int seen = 0;
    while (seen < kBlocks) {
        int count = GetBlockHeadCount();
        ASSERT_GE(count, seen);
        if (count > 0) {
            const CBlockHead* head = GetBlockHead(count - 1);
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(std::wstring(head->name), L"Block " + std::to_wstring(count - 1));
            EXPECT_EQ(head->firstCode, (count - 1) * 256u);
            EXPECT_EQ(head->lastCode, head->firstCode + 255);
        }
        seen = count;
    }
    layout.join();
    EXPECT_EQ(GetBlockHeadCount(), kBlocks);
}
