#include "chardata/Namelist.h"
#include "chardata/NamesListStats.h"
#include "core/BitSet.h"
#include "core/Modules.h"
#include "core/TextFunctions.h"

namespace {

constexpr int kReservedTextId = 1040;

} // namespace

CNamelist::CNamelist() : reservedText{}, noncharacterText{} {
    ResetStatistics();
    reservedLength = LoadStringW(g_ResourceModule, kReservedTextId, reservedText, kTextCapacity);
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
