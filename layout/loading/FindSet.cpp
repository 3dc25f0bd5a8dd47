#include "layout/loading/FindSet.h"
#include "chardata/names/FindNames.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/sets/BitSet.h"
#include "fonts/fonttable/FontTable.h"

CBitSet* BuildFindSetFrom(CItem* first, int findFlags, const wchar_t* pattern) {
    if (findFlags & FontFindFlag::FaceCoverage)
        return g_FontTable ? g_FontTable->GetFaceCoverage(pattern) : nullptr;
    CBitSet* found = first ? FindNamesIntoSet(pattern, first, findFlags) : nullptr;
    if ((findFlags & UnihanFindFlag::Definitions) &&
        !(findFlags & (NameFindFlag::NamesOnly | NameFindFlag::RangesAndBlocks))) {
        // A set of the names search takes the definitions in; without one the search makes its own.
        CBitSet* definitions = FindUnihanDefinitionsIntoSet(pattern, found, findFlags);
        if (!found)
            found = definitions;
    }
    return found;
}
