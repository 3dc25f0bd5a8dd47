#pragma once
#include "core/text/OwnedString.h"
#include "layout/book/HighlightUnion.h"
#include "layout/book/Model.h"
#include "layout/book/PageHistory.h"

class CBitSet;
class CBlockHead;
class CBookState;
class CNamelist;
class CPage;
struct CItem;

// The book the window shows. Without a names list, or in the Index view, it is the plain chart view:
// a chart page per 256 code points (or per lead byte of a legacy code page), made on each switch.
// With a names list it is the laid-out book, whose pages the pagination tables re-make; until the
// layout run has made a page the switch keeps the page it shows.
//
// The model owns the program's loaded data for its lifetime: destroying it stops the layout run and
// frees the pagination tables, the names list, the set slots, the property table, the font table and
// the Unihan data.
class CBookModel : public CModel {
public:
    // On the format of the settings group (borrowed, it outlives the model). Makes the font table,
    // stores the control codes 0..31 and 127..159 in their set slot and counts the pages of the
    // format's code page; there is no page until the first switch.
    CBookModel(CBookState& state, HINSTANCE instance);
    ~CBookModel() override;

    bool NextPlane() override;
    bool PreviousPlane() override;
    bool NextSection() override;
    bool PreviousSection() override;
    // To the page before the current one in the history; that entry is used up, and the page left
    // is not recorded.
    bool GoBack() override;
    bool CanGoNextPlane() override;
    bool CanGoPreviousPlane() override;
    bool CanGoNextSection() override;
    bool CanGoPreviousSection() override;
    bool CanGoBack() const override { return !history.IsEmpty(); }
    bool HasNextHighlight() override;
    bool HasPreviousHighlight() override;
    bool PageHasHighlight() override;
    bool GoToNextHighlight() override;
    bool GoToPreviousHighlight() override;
    // Fails for 0xFFFF, a negative index and while a paint does not end; an index from 0x10000 on
    // is a title page (GoToTitlePage). The page left is recorded in the history.
    bool GoToPage(int index) override;
    void SetPageCount(int count) override;
    bool IsPageShown(int index) override;
    // Skipped (and counted in g_SkippedDrawCount) while the page is being changed.
    void DrawPage(CDrawContext& context, const RECT& clip) override;
    unsigned CodeAtPoint(POINT point) override;
    CLocate* HitTest(POINT point) override;
    void BeginPrintLayout() override;
    void EndPrintLayout() override;
    bool IsListing() const override { return listing; }
    int GetPrintScale() const override;

    virtual bool HasNextBlock();
    virtual bool HasPreviousBlock();
    virtual bool GoToNextBlock();
    virtual bool GoToPreviousBlock();
    // The current page's first (last) code. Plain view: from the code page, 0x110000 when the page
    // has none. Book: the page's own, 0 before the first switch.
    virtual unsigned GetFirstCodeOfPage();
    // Fails for a code beyond 0x10FFFF in code page 1200 and for a code no page shows.
    virtual bool GoToCode(unsigned code);
    virtual unsigned GetLastCodeOfPage();
    // The page count of the format's code page, then the current page made again.
    virtual void RecountPages();
    virtual bool ReloadPage() { return GoToPage(currentPage); }
    virtual void SetNamesListPageCount(int count) { namesListPageCount = count; }

    // Stores the code page in the format and counts its pages: 4352 for 1200 in the Index view, the
    // names-list page count for 1200 otherwise, 1 + the lead bytes for a double-byte code page, 1
    // for any other.
    void SetCodePage(int codePage);
    // index - 0x10000 is a laid-out page whose block's title page is made from the names list;
    // without one, page 0.
    bool GoToTitlePage(int index);
    bool GoToBlock(int blockIndex);
    // The block's first page and the page after its last; 0xFFFF when it has none.
    void GetBlockPages(int blockIndex, int& first, int& end);
    // Plain view: the page of the code. Book: the first page of the first block from the current one
    // on that reaches the code.
    bool GoToPageReaching(unsigned code);
    // Plain view: the page of the code. Book: from the current block back, the first page of the
    // first block that starts at or before the code.
    bool GoToPageBefore(unsigned code);
    // The next (previous) code of the current page that the names list defines; 0x110000 in the
    // plain view, without a page or when none.
    unsigned NextCodeOnPage(unsigned code);
    unsigned PreviousCodeOnPage(unsigned code);
    // Borrowed; see CHighlightUnion::Get.
    CBitSet* GetCombinedHighlightSet() { return highlights.Get(); }
    // The hex-digit glyphs or the thread locale changed since the names list was read.
    bool NeedsRelayout() const;

    // For the loaders of the names list. The list is taken (null: the plain chart view); the one
    // before is handed to the caller, who frees it with its arena.
    CNamelist* SetNamesList(CNamelist* list);
    CNamelist* GetNamesList() const { return namesList; } // borrowed
    void SetListing(bool isListing) { listing = isListing; }
    const wchar_t* GetNamesListPath() const { return namesListPath.Chars(); }
    void SetNamesListPath(const wchar_t* path) { namesListPath.Assign(path); }
    DWORD GetViewFlagsAtLoad() const { return viewFlagsAtLoad; }
    void SetViewFlagsAtLoad(DWORD flags) { viewFlagsAtLoad = flags; }
    // Records the hex-digit glyphs and the thread locale that NeedsRelayout compares with.
    void RecordLoadSettings();
    // Frees the page makers, both block-head tables and the index ranges, and makes the block heads
    // come from the names list when one is loaded, else from the built-in table. The caller has
    // stopped the layout run and claimed the page.
    void ResetPaginationTables();
    const CPageHistory& GetHistory() const { return history; }
    void ClearHistory() { history.Clear(); }
    CPage* GetPage() const { return page; } // borrowed; null before the first switch

    // Loading the book's data; defined with the loaders, in layout/loading/BookModelLoading.cpp.
    // Reads the names-list file of the path (ParseNamesListFile) and lays the book out anew. Not
    // forced, the list read from the same path (in any case) for a view that differs only in the
    // view mode and the all-blocks bit is shown again without being read. False when the list was
    // not read or no layout run started.
    bool LoadNamesList(HWND window, const wchar_t* path, bool force);
    // With a names list a new layout run from its first item (from its head for a listing); without
    // one the Index view. True when a run started.
    bool Relayout(HWND window);
    // Stops the run, frees the pagination tables and starts a run from first (borrowed), the Unihan
    // database located first for multi-column Han charts. False, starting nothing, while the run
    // before does not stop (it still writes the tables) or a paint of the page does not end.
    bool RestartLayout(HWND window, CItem* first);
    // The code points of a find over the loaded names list (BuildFindSetFrom): a new set with the
    // caller's reference, or null.
    CBitSet* BuildFindSet(int findFlags, const wchar_t* pattern);
    // Drops the current page, so that nothing reaches into data about to be freed; nothing is drawn
    // until the next switch.
    void ReleasePage();

private:
    enum class Switch { Failed, Kept, Switched };

    // GoToPage; pushed tells whether the page left went into the history.
    Switch SwitchToPage(int index, bool& pushed);
    // The page of the tables or the plain chart page (one reference); null while the tables are
    // busy or have no page there yet.
    CPage* MakePage(int index);
    bool IsPlainView() const;
    bool IsUnicode() const;
    bool PageHasCodes();
    // Moves by NextPage (PreviousPage) while the current page has no codes and the move goes on.
    void SkipPagesWithoutCodes(bool forward);
    // The index in g_BlockHeads of the current page's block (book: else of the next page that has a
    // block; plain view: the last block starting at or before the page's first code); -1 when none.
    int CurrentBlockIndex();
    // The first page of the block: plain view from its first code, book from the tables; -1 when
    // it has none.
    int FirstPageOfBlock(const CBlockHead* head);
    // The page to go for the block, tried from the current block on in the direction; -1 when none.
    int FindBlockPage(int fromIndex, int step);
    // The next (previous) laid-out page that meets the set, from a chart page passing over the
    // names-list pages of the block; 0xFFFF when none.
    int FindHighlightPage(const CSet& set, bool forward);
    // Whether there is a highlight after (before) the current page; with go, moves there.
    bool StepToHighlight(bool forward, bool go);
    static void PlayLimitSound();

    int savedLayoutFlags = 0;
    CPage* page = nullptr;          // one reference
    CNamelist* namesList = nullptr; // owned
    COwnedString namesListPath;
    DWORD viewFlagsAtLoad = 0;
    int namesListPageCount = 0;
    bool listing = false;
    CPageHistory history;
    unsigned short hexDigitBaseAtLoad;
    LCID localeAtLoad;
    CHighlightUnion highlights;
};

// When the hex-digit glyphs are on, turns them off and answers true.
bool DisableHexDigitGlyphs();

// Deletes the model: what the project state, which owns the model but cannot see its class, is given
// to destroy it with (CProjState::SetModel).
void DestroyBookModel(CBookModel* model);
