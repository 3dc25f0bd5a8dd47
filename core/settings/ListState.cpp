/*
 * Keeps fixed-size lists of strings and numbers as registry values, each list with a count of the
 * items in use. Open names the values, Load reads the counts before the items they cover, and Save
 * writes them back in the same order. The string list can also serve as a most-recently-used list,
 * with the newest text at index 0.
 */
#include "core/settings/ListState.h"
#include "core/base/Except.h"
#include <cwchar>

namespace {

template <class Value> void LoadList(HKEY key, CDwordStateValue& inUse, int size, Value* values) {
    inUse.TryLoad(key);
    // A stored count may exceed the array, so it is cut to size before it bounds the loop.
    if (inUse.Get() > static_cast<DWORD>(size))
        inUse.Set(size);
    for (int i = 0; i < static_cast<int>(inUse.Get()); ++i)
        values[i].TryLoad(key);
}

template <class Value> void SaveList(HKEY key, CDwordStateValue& inUse, int size, Value* values) {
    if (size == 0)
        return;
    inUse.Save(key);
    // The count in use can be set without a check, so the array size bounds the loop too.
    for (int i = 0; i < static_cast<int>(inUse.Get()) && i < size; ++i)
        values[i].Save(key);
}

template <class Value> bool AnyModified(int size, const Value* values) {
    for (int i = 0; i < size; ++i)
        if (values[i].IsModified())
            return true;
    return false;
}

void CheckIndex(int index, int size) {
    if (index < 0 || index >= size)
        throw CIndexOutOfRangeException(index);
}

} // namespace

CListState::CListState(int dwordCount, int stringCount)
    : version(768), stringCount(stringCount), dwordCount(dwordCount),
      strings(new CStringStateValue[stringCount]), dwords(new CDwordStateValue[dwordCount]) {}

void CListState::Save(HKEY key) {
    WriteRegDword(L"Version", key, version);
    SaveList(key, stringsInUse, stringCount, strings.get());
    SaveList(key, dwordsInUse, dwordCount, dwords.get());
}

void CListState::Load(HKEY key) {
    // A version of 0 leaves all values and counts as they are.
    if (ReadRegVersion(key) == 0)
        return;
    LoadList(key, stringsInUse, stringCount, strings.get());
    LoadList(key, dwordsInUse, dwordCount, dwords.get());
}

bool CListState::IsModified() const {
    return AnyModified(stringCount, strings.get()) || AnyModified(dwordCount, dwords.get());
}

void CListState::Reset() {
    // Clears the whole arrays, not just the items in use, so raising a count later shows no old
    // values.
    for (int i = 0; i < stringCount; ++i)
        strings[i].Set(L"");
    for (int i = 0; i < dwordCount; ++i)
        dwords[i].Set(0);
    SetInUse(0, 0);
}

// The name arrays need at least stringCount and dwordCount entries, since every item gets its
// name, in use or not.
void CListState::Open(const wchar_t* keyPath, const wchar_t* stringCountName,
                      const wchar_t* const* stringNames, const wchar_t* dwordCountName,
                      const wchar_t* const* dwordNames) {
    stringsInUse.Init(stringCountName, stringsInUse.Get());
    dwordsInUse.Init(dwordCountName, dwordsInUse.Get());
    for (int i = 0; i < stringCount; ++i)
        strings[i].InitText(stringNames[i], L"");
    for (int i = 0; i < dwordCount; ++i)
        dwords[i].Init(dwordNames[i], 0);
    CState::Open(keyPath);
}

// Ignores case and treats null as an empty text. When nothing matches it returns the count in use,
// which callers must compare against before using the result as an index.
int CListState::FindString(const wchar_t* text) const {
    int inUse = GetStringsInUse();
    for (int i = 0; i < inUse; ++i)
        if (_wcsicmp(strings[i].Get(), text ? text : L"") == 0)
            return i;
    return inUse;
}

// Moves text to the front and returns the count in use. In a full list A, B, C, adding C gives C,
// A, B, while adding D drops C and gives D, A, B.
int CListState::AddMostRecent(const wchar_t* text) {
    if (stringCount == 0)
        return 0;
    int inUse = GetStringsInUse();
    int from = FindString(text);
    if (from == inUse) {
        if (inUse < stringCount)
            stringsInUse.Set(++inUse);
        from = inUse - 1;
    }
    // Runs from the back so that each string is copied before it is overwritten.
    for (int i = from; i > 0; --i)
        strings[i].Set(strings[i - 1].Get());
    strings[0].Set(text);
    return inUse;
}

// Only raises the count, at most to the array size; it never lowers it.
void CListState::EnsureStringsInUse(int count) {
    if (count > stringCount)
        count = stringCount;
    if (GetStringsInUse() < count)
        stringsInUse.Set(count);
}

const wchar_t* CListState::GetString(int index) const {
    CheckIndex(index, stringCount);
    return strings[index].Get();
}

void CListState::SetString(int index, const wchar_t* text) {
    CheckIndex(index, stringCount);
    strings[index].Set(text);
}

DWORD CListState::GetDword(int index) const {
    CheckIndex(index, dwordCount);
    return dwords[index].Get();
}

void CListState::SetDword(int index, DWORD value) {
    CheckIndex(index, dwordCount);
    dwords[index].Set(value);
}

void CListState::SetInUse(int stringsUsed, int dwordsUsed) {
    stringsInUse.Set(stringsUsed);
    dwordsInUse.Set(dwordsUsed);
}
