#pragma once
#include "layout/grids/CharBlock.h"
#include "layout/pages/Page.h"

class CBookFormat;

// A page of code charts: up to kMaxBlocks chart blocks side by side, with the page frame among its
// elements. Hit tests, code lookups and drawing go to the blocks in their order.
class CChartPage : public CPage {
public:
    static constexpr int kMaxBlocks = 8;

    // One reference, no blocks, empty; a CRegisterMark first when the format shows registration marks.
    // block: borrowed, may be null.
    CChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber, const CBlockHead* block,
               unsigned firstCode, unsigned lastCode);

    // The page's elements, then each block.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // A CChartLocate (the caller's) of the first block whose cell under the point has a code; else
    // the elements' hit.
    CLocate* HitTest(POINT point) override;
    unsigned CodeAtPoint(POINT point) override;
    bool FindCodeRect(RECT& out, unsigned code) override;
    bool IsChartPage() override { return true; }
    bool IsEmptyPage() override;

    // Builds the blocks and the page frame; answers the block count, and the page is empty without
    // blocks.
    virtual int BuildBlocks(CDrawContext& context) = 0;
    // The top-left corner of the chart's first cell for a chart of the columns: centred in the body,
    // standing on its bottom.
    virtual void PlaceBlocks(POINT& origin, SIZE cell, int columns);

    int blockCount = 0;
    CCharBlock* blocks[kMaxBlocks] = {}; // owned

protected:
    ~CChartPage() override;

    // The record of a block of the format's cells at the origin; the display word is the options.
    ChartBlockRecord BlockRecord(POINT origin, int columns, int codePage, unsigned options) const;
    // Takes the block; a block past kMaxBlocks, or with dropEmpty an empty one unless the format
    // shows empty charts, is deleted. Answers whether it was kept.
    bool AddBlock(CCharBlock* block, bool dropEmpty);
};

// A bare block under display bit 31, else a framed one, captioned with the name (copied, may be null),
// with the format's highlight colours that are set, its sets attached for the chart font. Null when
// memory runs out.
CCharBlock* CreateChartBlock(const wchar_t* name, const CBookFormat& format, const ChartBlockRecord& record,
                             unsigned firstCode);
