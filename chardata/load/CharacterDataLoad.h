#pragma once

class CTextFile;

// The readers of the project's character data into g_SetSlots and g_PropertyTable. Each store hands
// the table the reference of what was built and releases what the slot or entry held before.

// Opens the file (UTF-8 after a UTF-8 mark, else the ANSI code page) and returns
// LoadUnicodeDataProperties.
bool LoadUnicodeDataFile(const wchar_t* path);
// Reads UnicodeData into the set slots of the marks Mn, Mc and Me, of the code points with a
// canonical decomposition and of the mirrored ones, and into the property entries of the General
// Category, the combining class, the bidi class and the decomposition type. True when the General
// Category entry is set afterwards.
bool LoadUnicodeDataProperties(CTextFile& file);
// DerivedCoreProperties (UTF-8 unless marked otherwise): set slot DefaultIgnorable gets the
// Default_Ignorable_Code_Point set, emptied when the file has none. True.
bool LoadDefaultIgnorableSet(const wchar_t* path);
// DerivedAge (UTF-8 unless marked otherwise): the merged property at the Age entry. True.
bool LoadAgeProperty(const wchar_t* path);
// A combining-mark list: set slot CombiningMarks; when its first comment is a '#' comment the file
// also gives the mark layouts, stored at the MarkLayout entry unless the file has errors;
// otherwise that entry is emptied. False when the set could not be read.
bool LoadCombiningList(const wchar_t* path);
// Set slot CombiningMarks from General Category Mn, Mc and Me, without the default-ignorable and
// the canonically decomposable code points; the other slots stay as they are. False without the
// slots of Mn and of the default-ignorable code points.
bool DeriveCombiningMarkSet();

// The character data of the project in the order of a project load: UnicodeData and the core and
// age properties (located without asking), the combining marks (derived from the General Category
// when the project names no list, or none can be read) and the right-to-left combining marks. The
// combining lists may be looked for by asking the user when browse is set. Reports what cannot be
// read.
void LoadProjectCharacterData(bool browse);
