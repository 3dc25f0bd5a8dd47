#pragma once

// One layout of the multi-source Han tables: which sources, in which order, how many entry columns a
// page has and how many glyph cells an entry row, and the header row above the glyph cells.
struct CSrcFormat {
    int count;          // sources
    const int* sources; // the source numbers in display order (static)
    // Per source: -1 in a variable layout, whose rows pack the glyphs of the present sources;
    // otherwise the number of header cells the source's header label spans, 0 when the source's
    // glyph stands under the label of the source before it.
    const int* widths;
    int columns;
    int cells;
    bool hasHeader; // the widths add up to a positive number
    bool variable;  // the running sum of the widths reaches -1
};

constexpr int kSrcFormatCount = 17;

// The formats by index, fixed for the whole run, so that the layout thread reads them freely.
extern const CSrcFormat g_SrcFormats[kSrcFormatCount];

// The format of the index (borrowed, static); null outside the table.
const CSrcFormat* GetSrcFormat(int index);

// One label of a format's header row. The cells are those of the glyph row below, whose tab stops
// (0 .. cells) the page computes: the label spans the stops firstCell .. firstCell + span.
struct CSrcHeaderCell {
    const wchar_t* label; // the header label of the source that opens the span (static)
    int firstCell;
    int span;
};

// The header labels of the format, left to right, into cells (room for the format's count); answers
// how many. A source of positive width opens a label over that many cells, starting where the widths
// before it end; a source of width 0 adds no label and no cell. A format without a header row has none.
int GetSrcHeaderCells(const CSrcFormat& format, CSrcHeaderCell* cells);
