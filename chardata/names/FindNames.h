#pragma once

class CBitSet;
struct CItem;

// The find flags of a names search beyond those of the finders.
struct NameFindFlag {
    enum Value {
        NamesOnly = 0x04,       // only the names of the entries
        IgnoreComments = 0x08,  // only names and aliases
        RangesAndBlocks = 0x40, // block names and subheads instead of entries
    };
};

// The code points whose entries (or, with RangesAndBlocks, whose blocks and subhead sections) match
// the pattern, searched from first on, generated entries included: a new set with its one reference
// for the caller, or null when nothing matched or the pattern is empty.
CBitSet* FindNamesIntoSet(const wchar_t* pattern, CItem* first, int findFlags);
