#pragma once
#include "layout/pages/Page.h"
#include "layout/variationpages/VariationTable.h"
#include <memory>

class CBlockHead;
class CBookFormat;
struct CItem;

// A page of variation summaries: a table over the body, mirrored on even pages, in the page frame.
class CVariationBasePage : public CPage {
public:
    // One reference; registration marks first when the format shows them. The format and the
    // block are borrowed and outlive the page.
    CVariationBasePage(CBookFormat* format, HINSTANCE module, const CBlockHead* block, unsigned firstCode,
                       unsigned lastCode, int pageNumber);

    bool IsSummaryPage() override { return true; }

    // The table layout, the table over the body, then the page frame in front of the elements.
    virtual void Layout(CDrawContext& context);
    virtual void BuildTable(CDrawContext& context, const RECT& body) = 0;
    virtual void CreateTableLayout();
    virtual void FinishTable() {}

protected:
    ~CVariationBasePage() override = default;

    CBookFormat* bookFormat; // borrowed
    std::unique_ptr<HanTableLayout> layout;
};

// The variation page of the summaries from a names-list position on.
class CVariationPage : public CVariationBasePage {
public:
    // Lays the page out from cursor, which ends where the next page starts; the page's codes become
    // those of its entries. The characters' names come from their entries in the names list from
    // entries on (the list's first item, or any item before the block's entries; borrowed).
    CVariationPage(unsigned firstCode, unsigned lastCode, CBookFormat* format, HINSTANCE module,
                   CDrawContext& context, CItem*& cursor, CItem* entries, const CBlockHead* block,
                   int pageNumber);

    // Nothing without columns; else the table of the layout's columns in front of the elements.
    void BuildTable(CDrawContext& context, const RECT& body) override;

private:
    CItem* cursor;  // borrowed: where the page starts, then where the next page starts
    CItem* entries; // borrowed
};
