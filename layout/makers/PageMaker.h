#pragma once
#include "core/sets/Set.h"
#include <windows.h>

class CBitSet;
class CBlockHead;
class CBookFormat;
class CDrawContext;
class CPage;
struct CItem;

// The module whose strings the pages of the book take; set by the layout run from its start record.
extern HINSTANCE g_LayoutModule;

// The recipe of one laid-out page: enough to make exactly that page again on demand. The layout run
// keeps one per page in g_PageMakers; the user interface re-makes the page it shows from it.
class CPageMaker {
public:
    // block: borrowed from g_BlockHeads, null for title and blank pages; startNode: the names-list
    // item where the page begins, null for pages that take nothing from the names list; endNode: the
    // item after the page's last one. The format is borrowed and outlives the maker.
    CPageMaker(const CBlockHead* block, unsigned firstCode, unsigned lastCode, CItem* startNode,
               CItem* endNode, CBookFormat* format);
    // Virtual because the table deletes every kind of maker through this base.
    virtual ~CPageMaker() = default;
    CPageMaker(const CPageMaker&) = delete;
    CPageMaker& operator=(const CPageMaker&) = delete;

    virtual bool IsNamesListPage() const { return false; }
    virtual bool IsSummaryPage() const { return false; }
    // A new page with one reference, numbered pageIndex + the format's starting page: here an empty
    // page with only the registration marks when the format shows them.
    virtual CPage* MakePage(int pageIndex, CDrawContext& context);

    // Whether the page shows code points: not a title, listing or blank page.
    bool HasCodes() const;
    // A chart page: it takes nothing from the names list and shows codes.
    bool IsChartPage() const { return !startNode && firstCode != kNoCodePoint; }
    bool IsBlank() const { return firstCode == kNoCodePoint && lastCode == kNoCodePoint; }
    // A new set (one reference, the caller's) of the page's codes: none for a page without codes; a
    // summary page's entries (the CharCode items from startNode up to endNode); else firstCode..lastCode.
    CBitSet* GetCodeSet() const;

    const CBlockHead* block;
    unsigned firstCode; // inclusive; kNoCodePoint where there is none
    unsigned lastCode;
    CItem* startNode;
    CItem* endNode; // the cursor that the page moves when it is made
    CBookFormat* format;

protected:
    int PageNumber(int pageIndex) const;
    // Puts the cursor back where the page begins, for the pages that lay themselves out from it.
    CItem*& ResetCursor() { return endNode = startNode; }
};

using CBlankPageMaker = CPageMaker;

// A title page of the book (no block) or a block's title page.
class CTextPageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A page of a names list marked as a listing. Its line numbers are kept apart from the codes, which
// are those of a page without code points.
class CListingPageMaker : public CPageMaker {
public:
    CListingPageMaker(const CBlockHead* block, CItem* startNode, CItem* endNode, CBookFormat* format,
                      int firstLine);
    CPage* MakePage(int pageIndex, CDrawContext& context) override;

    int firstLine;
};

// A names-list page over firstCode..lastCode.
class CTablePageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    bool IsNamesListPage() const override { return true; }
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A chart page of a block over firstCode..lastCode, its blocks built at once.
class CExtChartPageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A small block's chart with its names list beside it.
class CCombiPageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A multi-column page of ideographs with their source glyphs over firstCode..lastCode, its table
// built at once.
class CMultihanPageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A names-list page of compatibility ideographs (or Tangut) with their source glyphs, laid out from
// the cursor over firstCode..lastCode.
class CCompatHanPageMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    CPage* MakePage(int pageIndex, CDrawContext& context) override;
};

// A page of variation summaries from the cursor. Its codes are those of its entries, not a range.
class CVariationPageMaker : public CPageMaker {
public:
    // entries: where the characters' names are searched from (the names list's first item, or any item
    // before the block's entries); borrowed.
    CVariationPageMaker(const CBlockHead* block, unsigned firstCode, unsigned lastCode, CItem* startNode,
                        CItem* endNode, CBookFormat* format, CItem* entries);
    bool IsSummaryPage() const override { return true; }
    CPage* MakePage(int pageIndex, CDrawContext& context) override;

    CItem* entries;
};
