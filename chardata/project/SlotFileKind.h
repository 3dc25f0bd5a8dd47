#pragma once

// Whether the file at path is of the kind the slot holds, judged by its content: the first lines
// that are not comments decide, within the first 1000 lines. A font file (".ttf", ".ttc", ".otf")
// passes only for the font-list slots. False for an empty path or a slot outside the table; a
// CExcept while reading is reported and gives false.
bool FileMatchesSlotKind(const wchar_t* path, int slot);

// Tells the user that the file is not of the slot's kind (message IDS_WRONG_FILE_TYPE with the slot's label).
void ReportWrongFileKind(int slot, const wchar_t* path);
