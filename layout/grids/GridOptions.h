#pragma once

// The option word of a chart grid and of a chart block. Stored format files and the chart pages
// pass these bits as they are.
namespace GridOption {
enum : unsigned {
    // Shade grids hatch unassigned code points (in a legacy code page: cells that convert to U+FFFD).
    HatchUnassigned = 0x1,
    BlankUnassigned = 0x2,
    // Cells of code points the grid's font lacks are blank.
    BlankMissingGlyphs = 0x4,
    // Blocks: cell codes in decimal.
    DecimalCodes = 0x8,
    // Control codes are blank; shade grids fill them light grey.
    BlankControls = 0x10,
    // Shade grids draw the glyph-box diagnostics when the glyph leaves its cell.
    DiagnosticsWhenOutside = 0x20,
    // Private-use code points never count as unassigned.
    PrivateUseAssigned = 0x80,
    // The dotted-circle base of a combining mark is drawn grey; in a block also proposal-style
    // codes, whose leading digits show as "x".
    GreyMarkBase = 0x100,
    ProposalCodes = 0x100,
    NoCornerMarks = 0x400,
    // No highlight colours: no highlight shading, glyphs in the context's text colour.
    NoHighlightColours = 0x200000,
    // Shade grids always draw the glyph-box diagnostics, over an 11 by 11 grid.
    DiagnosticsAlways = 0x400000,
    // Blocks: the frame's sides do not rise above the grid.
    FrameDoesNotRise = 0x800000,
    HasCaption = 0x8000000,
    // Consecutive code points whatever the code page; nothing is blank, noncharacters not blacked.
    RawCells = 0x10000000,
    NoLeftFrameSide = 0x20000000,
    NoRightFrameSide = 0x40000000,
};
}

// The code page of Unicode charts.
constexpr int kUnicodeCodePage = 1200;
