/*
 * Builds a property as a list of range starts, written in ascending order behind a cursor,
 * nextCode. Each write first closes the gap since the previous one with the default, and Finish
 * closes the last gap up to the end of the code space. BuildValueSet goes the other way and
 * collects the code points that carry one value.
 */
#include "chardata/properties/Property.h"
#include "core/base/Except.h"
#include <new>

namespace {

constexpr int kInitialRanges = 256;

CKeywordList* CopyList(const CKeywordList& names) {
    auto* copy = new (std::nothrow) CKeywordList(L"", KeywordMatch::Loose);
    if (!copy)
        throw COutOfMemoryException();
    copy->Assign(names);
    return copy;
}

} // namespace

CProperty::CProperty(const CKeywordList& names, long defaultValue)
    : CRangeTable<long>(kInitialRanges, defaultValue), valueNames(CopyList(names)), nextCode(0) {}

CProperty::CProperty(const CKeywordList& names) : CProperty(names, names.GetCount()) {}

CProperty::~CProperty() {
    delete valueNames;
}

const wchar_t* CProperty::GetValueName(long value) const {
    // Entries are searched by value, because a value need not equal its entry's position.
    for (int i = 0; i < valueNames->GetCount(); ++i) {
        if (valueNames->GetAt(i).value == value)
            return valueNames->GetAt(i).name;
    }
    return nullptr;
}

void CProperty::FillGapTo(long c) {
    if (nextCode < c)
        SetFrom(nextCode, defaultValue);
}

void CProperty::WriteFrom(long c, long value, bool fillGap) {
    if (fillGap)
        FillGapTo(c);
    SetFrom(c, value);
    nextCode = c + 1;
}

// The value stays open beyond end until something later is written. After [0x41, 0x5B), a run at
// 0x61 first puts the default at 0x5B.
void CProperty::WriteRun(long first, long end, long value) {
    FillGapTo(first);
    SetFrom(first, value);
    nextCode = end;
}

void CProperty::Finish() {
    // A run that reached the last code point leaves no gap to close.
    if (nextCode <= static_cast<long>(kLastCodePoint))
        SetFrom(nextCode, defaultValue);
    nextCode = kNoCodePoint;
}

void CProperty::Empty() {
    starts.Truncate(0);
    values.Truncate(0);
    lastRange = -1;
    nextCode = 0;
}

CBitSet* BuildValueSet(CRangeTable<long>* table, long value) {
    auto* set = new (std::nothrow) CBitSet();
    if (!set)
        throw COutOfMemoryException();
    int n = table->GetRangeCount();
    if (n == 0) {
        if (value == table->GetDefault())
            set->AddRange(0, kLastCodePoint);
        return set;
    }
    // Below the first start the table answers its default.
    if (table->GetStart(0) > 0 && value == table->GetDefault())
        set->AddRange(0, table->GetStart(0) - 1);
    for (int i = 0; i < n; ++i) {
        // A range ends just before the next start, and the last one runs to the end of the code
        // space. Starts 0x41 and 0x5B give 0x41..0x5A for the first value.
        if (table->GetRangeValue(i) == value)
            set->AddRange(table->GetStart(i), i + 1 < n ? table->GetStart(i + 1) - 1 : kLastCodePoint);
    }
    return set;
}
