#pragma once

class CBookModel;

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

// Imports the font-table file (null or empty: the project's FontTable slot file) into the font
// table once the layout run was asked to stop, checks its count of fonts (CheckFontTableFileCount)
// and makes the current page again. The import's result; false, changing nothing, while a paint of
// the page does not end.
bool LoadFontTableFile(CBookModel& model, const wchar_t* path);
