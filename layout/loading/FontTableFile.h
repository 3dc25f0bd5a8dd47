#pragma once

// What a font-table file holds, as its import reads it: the number of fonts its "NumberOfFonts"
// declares (0 without) and the number of fonts it lists (the stored IDs it names a value for).
struct FontTableFileCount {
    int declared;
    int listed;
};

// Reads the file as a font-table import would, into a key of its own that is deleted afterwards.
// Errors of the file throw as the import's do.
FontTableFileCount CountFontTableFile(const wchar_t* path);

// Shows IDS_FONT_COUNT_MISMATCH (the path, the fonts declared, the fonts listed) when the two
// differ; a file the font table saved declares every font it lists. True when they agree. The
// file's errors were the import's to show: none is shown here, and such a file counts as agreeing.
bool CheckFontTableFileCount(const wchar_t* path);
