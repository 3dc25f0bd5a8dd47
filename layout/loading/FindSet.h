#pragma once

class CBitSet;
struct CItem;

// The find flag that searches the faces of the main font instead of the names.
struct FontFindFlag {
    enum Value { FaceCoverage = 0x20 };
};

// The code points a find gives, as a new set with one reference for the caller (null when nothing
// was found). FaceCoverage: the coverage of the main font's elements of the pattern's face, which
// throws CExceptSound when the main font has none. Otherwise the names search from first (the first
// item of the loaded list; null: none) and, with UnihanFindFlag::Definitions but neither
// NameFindFlag::NamesOnly nor NameFindFlag::RangesAndBlocks, the kDefinition values of the Unihan
// data besides.
CBitSet* BuildFindSetFrom(CItem* first, int findFlags, const wchar_t* pattern);
