/*
 * Sets up the texts for code points without a name and releases the set of defined code points
 * before the base class disposes of the items.
 */
#include "chardata/names/Namelist.h"
#include "chardata/names/NamesListStats.h"
#include "core/sets/BitSet.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"

CNamelist::CNamelist() : reservedText{}, noncharacterText{} {
    ResetStatistics();
    // LoadStringW takes the buffer size with the NUL and returns the length without it, 0 on
    // failure.
    reservedLength = LoadStringW(g_ResourceModule, IDS_RESERVED_TEXT, reservedText, kTextCapacity);
}

CNamelist::~CNamelist() {
    ReleaseSet(defined);
}

void CNamelist::SetReservedText(const wchar_t* text) {
    reservedLength = CopyTextN(reservedText, text, kTextCapacity - 1);
}

void CNamelist::SetNoncharacterText(const wchar_t* text) {
    CopyTextN(noncharacterText, text, kTextCapacity - 1);
}
