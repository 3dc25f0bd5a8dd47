#include "chardata/names/Namelist.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/sets/SetSlots.h"
#include "core/text/Modules.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/book/BookModel.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/format/BookState.h"
#include "layout/hanpages/MultihanPage.h"
#include "layout/makers/PageLookups.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pages/Page.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/LayoutRunFixture.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

struct DumpedPage {
    int index;
    unsigned first;
    unsigned last;
    std::wstring type;
    std::wstring block;
};

// Index;first;last;type;block name (which may hold anything but a line end).
std::vector<DumpedPage> ParseDump(const std::vector<std::wstring>& lines) {
    std::vector<DumpedPage> pages;
    for (const std::wstring& line : lines) {
        std::vector<std::wstring> fields;
        size_t from = 0;
        for (size_t end; fields.size() < 4 && (end = line.find(L';', from)) != std::wstring::npos;
             from = end + 1)
            fields.push_back(line.substr(from, end - from));
        EXPECT_EQ(fields.size(), 4u) << testing::PrintToString(line);
        fields.resize(4);
        pages.push_back({static_cast<int>(wcstol(fields[0].c_str(), nullptr, 10)),
                         static_cast<unsigned>(wcstoul(fields[1].c_str(), nullptr, 16)),
                         static_cast<unsigned>(wcstoul(fields[2].c_str(), nullptr, 16)), fields[3],
                         line.substr(from)});
    }
    return pages;
}

// The dumped pages of the block of that name, in page order.
std::vector<DumpedPage> PagesOfBlock(const std::vector<DumpedPage>& pages, const wchar_t* block) {
    std::vector<DumpedPage> found;
    for (const DumpedPage& page : pages)
        if (page.block == block)
            found.push_back(page);
    return found;
}

// The whole book of the real names list in the default format and fonts, with the real Unihan IRG
// sources and multi-column Han charts, laid out once on the layout thread and shown by the book model.
class DefaultBookModelTest : public testing::Test {
protected:
    DefaultBookModelTest() : state(g_ResourceModule) {
        // The model makes the default font table and frees it with the Unihan data and the list.
        model.reset(new CBookModel(state, g_ResourceModule));
        CBookFormat& format = state.Format();
        format.SetViewFlags(ViewMode::BookStyle | ViewFlag::MultiColumnHan,
                            ViewFlag::ModeMask | ViewFlag::MultiColumnHan);
        EXPECT_TRUE(LoadUnihanDatabase(TESSERA_UNIHAN_DATA L"\\Unihan_IRGSources.txt"))
            << "scripts/setup puts the plain parts into build/data/unihan";
        CNamelist* list = new CNamelist;
        LoadRealNamesList(*list);
        delete model->SetNamesList(list);
        model->ResetPaginationTables();
        laidOut = LayOutAndWait(progress, list->First(), format);
        model->SetPageCount(g_LaidOutPageCount);
        model->RecountPages();
    }

    int Current() const { return model->GetCurrentPage(); }
    bool Shows(unsigned code) const {
        const CPage* page = model->GetPage();
        return page && page->firstCode <= code && code <= page->lastCode;
    }
    // The first page of the block that holds the code, from the tables.
    static int FirstPageOfBlockOf(unsigned code) {
        for (int index = 0; const CBlockHead* head = GetBlockHead(index); ++index)
            if (head->firstCode <= code && code <= head->lastCode)
                return FindPageOfBlock(head);
        return -1;
    }

    CTestSettingsRoot root;
    CScriptedModal modal;
    // Without a printer every page the model re-makes asks again for the default one.
    CPaginationTables tables{modal, 2000};
    CAddedSymbolFonts symbols;
    CProgressWindow progress;
    CTempFolder folder;
    CBookState state;
    std::unique_ptr<CBookModel> model;
    bool laidOut = false;
};

} // namespace

TEST_F(DefaultBookModelTest, WholeBookWithItsHanPagesIsLaidOutAndNavigated) {
    ASSERT_TRUE(laidOut);
    const std::vector<CProgressWindow::Message>& messages = progress.Messages();
    ASSERT_GT(messages.size(), 2u);
    EXPECT_EQ(messages.back(), CProgressWindow::Message(0, 0));
    EXPECT_GT(messages[messages.size() - 2].second >> 16, 0) << "the Han blocks count as progress";

    const std::vector<DumpedPage> pages = ParseDump(DumpPages(folder));
    ASSERT_EQ(static_cast<int>(pages.size()), model->GetPageCount());
    EXPECT_EQ(pages.size(), static_cast<size_t>(g_LaidOutPageCount));
    EXPECT_EQ(pages.size(), static_cast<size_t>(g_LayoutTimings.pagesLaidOut));
    for (size_t i = 0; i < pages.size(); ++i)
        ASSERT_EQ(pages[i].index, static_cast<int>(i));

    // The unified ideographs: multi-source charts, a few dozen ideographs each where a code chart
    // holds 14 or 16 columns of 16, one after the other over the whole block, and no names-list pages.
    const std::vector<DumpedPage> unified = PagesOfBlock(pages, L"CJK Unified Ideographs");
    ASSERT_GT(unified.size(), 300u);
    EXPECT_EQ(unified.front().first, 0x4E00u);
    EXPECT_EQ(unified.back().last, 0x9FFFu);
    for (size_t i = 0; i < unified.size(); ++i) {
        SCOPED_TRACE(unified[i].index);
        EXPECT_EQ(unified[i].type, L"CHART");
        EXPECT_LT(unified[i].last - unified[i].first, 0x80u);
        if (i > 0) {
            EXPECT_EQ(unified[i].first, unified[i - 1].last + 1);
        }
    }
    // The compatibility ideographs carry their names on their own pages, up to the last one assigned.
    for (const auto& [block, last] :
         {std::pair<const wchar_t*, unsigned>{L"CJK Compatibility Ideographs", 0xFAD9},
          {L"CJK Compatibility Ideographs Supplement", 0x2FA1D}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(block)));
        const std::vector<DumpedPage> compat = PagesOfBlock(pages, block);
        ASSERT_GT(compat.size(), 5u);
        EXPECT_EQ(compat.back().last, last);
        for (const DumpedPage& page : compat)
            EXPECT_EQ(page.type, L"BOTH") << page.index;
    }

    // By code point, and back through the history.
    ASSERT_EQ(Current(), 0);
    ASSERT_TRUE(model->GoToCode(0x4E00));
    EXPECT_EQ(Current(), FirstPageOfBlockOf(0x4E00));
    EXPECT_TRUE(Shows(0x4E00));
    EXPECT_NE(dynamic_cast<CMultihanPage*>(model->GetPage()), nullptr);
    const int unifiedPage = Current();
    ASSERT_TRUE(model->GoToCode(0x9FA5));
    EXPECT_TRUE(Shows(0x9FA5));
    const int latePage = Current();
    ASSERT_TRUE(model->GoToCode(0xF901));
    EXPECT_TRUE(Shows(0xF901));
    EXPECT_NE(dynamic_cast<CCompatHanPage*>(model->GetPage()), nullptr);
    EXPECT_FALSE(model->GoToCode(0x110000));
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), latePage);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), unifiedPage);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(model->CanGoBack());

    // By plane: to the first page of each plane's first block and back.
    ASSERT_TRUE(model->GoToPage(unifiedPage));
    const unsigned planeStarts[] = {0x10000, 0x20000, 0x30000};
    for (unsigned start : planeStarts) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(model->NextPlane());
        EXPECT_EQ(Current(), FirstPageOfBlockOf(start));
        EXPECT_EQ(model->GetFirstCodeOfPage(), start);
    }
    EXPECT_NE(dynamic_cast<CMultihanPage*>(model->GetPage()), nullptr) << "extension G";
    for (unsigned start : {0x20000u, 0x10000u, 0x0000u}) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(model->PreviousPlane());
        EXPECT_EQ(Current(), FirstPageOfBlockOf(start));
    }
    const size_t sounds = modal.Count(CScriptedModal::Kind::Sound);
    EXPECT_FALSE(model->CanGoPreviousPlane());
    EXPECT_FALSE(model->PreviousPlane());
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::Sound), sounds + 1);
    ASSERT_TRUE(model->GoToPage(model->GetPageCount() - 1));
    EXPECT_FALSE(model->CanGoNextPlane());
    EXPECT_FALSE(model->NextPlane());
    model->NextPage();
    EXPECT_EQ(Current(), model->GetPageCount() - 1);

    // By section: block by block over the whole book, onto the first page of each block that has
    // pages, and back.
    std::vector<int> blockStarts;
    for (int index = 0, block = -1; const CPageMaker *maker = GetPageMaker(index); ++index)
        if (maker->block && GetBlockIndexOfPage(index) != block) {
            block = GetBlockIndexOfPage(index);
            blockStarts.push_back(index);
        }
    ASSERT_GT(blockStarts.size(), 300u);
    ASSERT_TRUE(model->GoToPage(0));
    std::vector<int> visited;
    while (model->CanGoNextSection() && model->NextSection())
        visited.push_back(Current());
    EXPECT_EQ(visited, std::vector<int>(blockStarts.begin() + 1, blockStarts.end()));
    visited.clear();
    while (model->CanGoPreviousSection() && model->PreviousSection())
        visited.push_back(Current());
    EXPECT_EQ(visited, std::vector<int>(blockStarts.rbegin() + 1, blockStarts.rend()));
    ASSERT_TRUE(model->GoToPage(unifiedPage + 3));
    EXPECT_TRUE(model->PreviousSection());
    EXPECT_EQ(Current(), FirstPageOfBlockOf(0x4DC0)) << "from inside a block to the one before it";

    // By highlight: scattered codes of two sets, met page by page in code order and back.
    const unsigned highlighted[] = {0x0041, 0x4E01, 0xF901, 0x1F600, 0x20001};
    CBitSet* first = new CBitSet(0x0041, 0x0041);
    first->AddRange(0xF901, 0xF901);
    first->AddRange(0x20001, 0x20001);
    StoreInSetSlot(first, SetSlot::Highlight1);
    CBitSet* second = new CBitSet(0x4E01, 0x4E01);
    second->AddRange(0x1F600, 0x1F600);
    StoreInSetSlot(second, SetSlot::Highlight2);
    ASSERT_TRUE(model->GoToPage(0));
    std::vector<int> met;
    for (unsigned code : highlighted) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(model->GoToNextHighlight());
        EXPECT_TRUE(Shows(code));
        EXPECT_TRUE(model->PageHasHighlight());
        EXPECT_FALSE(model->GetPage()->IsTablePage()) << "the chart, not the names that follow it";
        met.push_back(Current());
    }
    EXPECT_FALSE(model->HasNextHighlight());
    for (size_t i = met.size() - 1; i-- > 0;) {
        SCOPED_TRACE(highlighted[i]);
        ASSERT_TRUE(model->GoToPreviousHighlight());
        EXPECT_EQ(Current(), met[i]);
    }
    EXPECT_FALSE(model->HasPreviousHighlight());

    ASSERT_TRUE(model->GoToPage(unifiedPage));
    CTwipBitmap bitmap(state.Format().paperWidth, state.Format().paperHeight, 96);
    const RECT paper{0, 0, state.Format().paperWidth, state.Format().paperHeight};
    model->DrawPage(bitmap.Context(), paper);
    EXPECT_GT(bitmap.DarkIn(paper), 5000) << "the ideographs of the five sources";
    SavePageIfAsked(*model->GetPage(), state.Format(), L"default-book-4e00");
}
