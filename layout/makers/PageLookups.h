#pragma once
#include "layout/makers/PageMakerTable.h"

class CBlockHead;

// How FindPageForCode chooses among the pages that show a code.
struct CodeLookupMode {
    enum Value {
        IndexView = 0,     // the plain chart view: the chart page of the code
        FirstPage = 1,     // the first page of the book that shows it
        NamesListPage = 2, // the same, but past a chart page to the names-list page after it
    };
};

// Try readers (one try and kPageTableRetries more), kNoPage or kNoBlockIndex while busy or when none.
// The first page whose maker has the block.
int FindPageOfBlock(const CBlockHead* block);
// The index in g_BlockHeads of the page's block.
int GetBlockIndexOfPage(int pageIndex);

// Blocking lookups made on a user's request; they throw CExcept IDS_CHARACTER_NOT_ON_ANY_PAGE when no
// page answers.
// The first page at or after start that shows the code.
int FindPageContaining(int start, unsigned code);
// The page of the code from start on: past chart and blank pages to the page before the next block's
// charts, else the page before the first one that starts beyond the code, or the first one that reaches
// it.
int FindPageForCodeFrom(int start, unsigned code);
// The last chart page of the legacy code page whose first code is at most the code.
int FindCharsetChartPage(int codePage, unsigned code);
int FindPageForCode(unsigned code, int codePage, CodeLookupMode::Value mode);
// The pages of the block: first and end (one past the last), both kNoPage when the block has none.
// plainChart: the built-in block of the Index view, a chart page per 256 codes; else the book's block,
// its pages ending where the next block's begin or at pageCount after the last block.
void GetBlockPageRange(int blockIndex, bool plainChart, int pageCount, int& first, int& end);
