#include "core/containers/KeywordList.h"
#include "core/base/Except.h"
#include "core/text/TextFunctions.h"
#include <algorithm>
#include <cwchar>
#include <new>
#include <string>
#include <utility>

namespace {

// Null stands for the empty text.
wchar_t* DuplicateText(const wchar_t* text, int* length = nullptr) {
    return DupTextLen(text ? text : L"", length);
}

unsigned FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

bool IsLooseSeparator(wchar_t c) {
    return c == L' ' || c == L'-' || c == L'_';
}

int Sign(unsigned a, unsigned b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompareUnits(const wchar_t* entry, const wchar_t* key, bool fold, bool prefix) {
    for (;; ++entry, ++key) {
        if (prefix && !*entry)
            return 0;
        unsigned a = fold ? FoldAscii(*entry) : *entry;
        unsigned b = fold ? FoldAscii(*key) : *key;
        if (a != b || !a)
            return Sign(a, b);
    }
}

struct Comparisons {
    KeywordCompare sort;
    KeywordCompare lookup;
};

Comparisons ComparisonsFor(KeywordMatch::Value kind) {
    switch (kind) {
    case KeywordMatch::NoCase:
        return {CompareKeywordNoCase, CompareKeywordNoCasePrefix};
    case KeywordMatch::Loose:
        return {CompareKeywordLoose, CompareKeywordLoosePrefix};
    default:
        return {CompareKeywordExact, CompareKeywordExactPrefix};
    }
}

Keyword* NewEntries(int n) {
    auto* entries = new (std::nothrow) Keyword[n > 0 ? n : 1];
    if (!entries)
        throw COutOfMemoryException();
    return entries;
}

inline unsigned CodeUnit(wchar_t c) {
    return c;
}

inline unsigned CodeUnit(char c) {
    return static_cast<unsigned char>(c);
}

// One pass over the entries in code-unit order, carrying the number of leading units already
// matched. An entry is only considered when it shares those units; since the list is sorted, the
// first entry that does not share them, or that sorts above the text, ends the search.
template <class Unit> bool ScanSorted(const Unit* text, int n, const CKeywordList& list, int& value) {
    int matched = 0;
    for (int e = 0; e < list.GetCount(); ++e) {
        const Keyword& entry = list.GetAt(e);
        if (matched >= entry.length)
            return false;
        for (int j = 0; j < matched; ++j) {
            if (CodeUnit(text[j]) != entry.name[j])
                return false;
        }
        while (matched < n && matched < entry.length && CodeUnit(text[matched]) == entry.name[matched])
            ++matched;
        if (matched == n && matched == entry.length) {
            value = entry.value;
            return true;
        }
        unsigned t = matched < n ? CodeUnit(text[matched]) : 0;
        unsigned k = matched < entry.length ? entry.name[matched] : 0;
        if (t < k)
            return false;
    }
    return false;
}

} // namespace

Keyword::Keyword(Keyword&& other) noexcept : value(other.value), name(other.name), length(other.length) {
    other.name = nullptr;
    other.length = 0;
}

Keyword& Keyword::operator=(Keyword&& other) noexcept {
    std::swap(value, other.value);
    std::swap(name, other.name);
    std::swap(length, other.length);
    return *this;
}

void Keyword::Set(int newValue, const wchar_t* newName) {
    wchar_t* copy = DuplicateText(newName, &length);
    delete[] name;
    name = copy;
    value = newValue;
}

int CompareKeywordExact(const wchar_t* entry, const wchar_t* key) {
    return CompareUnits(entry, key, false, false);
}

int CompareKeywordNoCase(const wchar_t* entry, const wchar_t* key) {
    return CompareUnits(entry, key, true, false);
}

int CompareKeywordLoose(const wchar_t* entry, const wchar_t* key) {
    return CompareLoose(entry, key, true, false);
}

int CompareKeywordExactPrefix(const wchar_t* entry, const wchar_t* key) {
    return CompareUnits(entry, key, false, true);
}

int CompareKeywordNoCasePrefix(const wchar_t* entry, const wchar_t* key) {
    return CompareUnits(entry, key, true, true);
}

// CompareLoose's prefix is the second text; the sign is turned back to the entry's side.
int CompareKeywordLoosePrefix(const wchar_t* entry, const wchar_t* key) {
    return -CompareLoose(key, entry, true, true);
}

int CompareLoose(const wchar_t* keyword, const wchar_t* text, bool loose, bool prefix) {
    for (;;) {
        unsigned a = FoldAscii(*keyword);
        unsigned b = FoldAscii(*text);
        if (a != b && loose && (IsLooseSeparator(*keyword) || IsLooseSeparator(*text))) {
            while (IsLooseSeparator(*keyword))
                ++keyword;
            while (IsLooseSeparator(*text))
                ++text;
            continue;
        }
        if (a != b)
            return prefix && !b ? 0 : Sign(a, b);
        if (!a)
            return 0;
        ++keyword;
        ++text;
    }
}

CKeywordList::CKeywordList(const KeywordPair* pairs, int n, const wchar_t* name, KeywordMatch::Value kind)
    : CKeywordList(name, kind) {
    SetEntries(pairs, n);
}

CKeywordList::CKeywordList(const wchar_t* name, KeywordMatch::Value kind)
    : entries(NewEntries(0)), count(0), listName(DuplicateText(name)), sortCompare(ComparisonsFor(kind).sort),
      lookupCompare(ComparisonsFor(kind).lookup), capacity(0) {}

CKeywordList::~CKeywordList() {
    delete[] entries;
    delete[] listName;
}

void CKeywordList::SetEntries(const KeywordPair* pairs, int n) {
    if (n < 0)
        throw CInvalidLengthException(n);
    Keyword* copies = NewEntries(n);
    for (int i = 0; i < n; ++i)
        copies[i].Set(pairs[i].value, pairs[i].name);
    delete[] entries;
    entries = copies;
    count = capacity = n;
    Sort();
}

void CKeywordList::Sort() {
    KeywordCompare compare = sortCompare;
    std::sort(entries, entries + count,
              [compare](const Keyword& a, const Keyword& b) { return compare(a.name, b.name) < 0; });
}

bool CKeywordList::Find(const wchar_t* text, int& value) const {
    return Answer(FindPosition(text), text, sortCompare, value);
}

// A bisection with the prefix comparison can step past the entry it looks for: in "a", "aa", "ab",
// "ac", "b" the key "ad" lies beyond "ac", so the search never comes back to "a". An entry that is a
// prefix of the key equals the key cut to some length, and then it is the last entry that does not
// sort above that cut key; the cuts are tried from the whole key down, so the longest such entry wins.
bool CKeywordList::FindPrefix(const wchar_t* text, int& value) const {
    if (!text)
        text = L"";
    std::wstring key(text);
    for (;;) {
        int at = FindPosition(key.c_str());
        // A shorter cut sorts no higher, so it finds no entry either.
        if (at < 0)
            return false;
        if (Answer(at, text, lookupCompare, value))
            return true;
        if (key.empty())
            return false;
        key.pop_back();
    }
}

bool CKeywordList::Answer(int at, const wchar_t* text, KeywordCompare compare, int& value) const {
    if (at < 0 || compare(entries[at].name, text) != 0)
        return false;
    value = entries[at].value;
    return true;
}

int CKeywordList::FindPosition(const wchar_t* key) const {
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (sortCompare(entries[mid].name, key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

int CKeywordList::Add(KeywordPair& pair) {
    int at = FindPosition(pair.name);
    if (at >= 0 && sortCompare(entries[at].name, pair.name) == 0)
        return entries[at].value;
    if (pair.value == -1)
        pair.value = count;
    if (count == capacity) {
        Keyword* grown = NewEntries(capacity + 5);
        for (int i = 0; i < count; ++i)
            grown[i] = std::move(entries[i]);
        delete[] entries;
        entries = grown;
        capacity += 5;
    }
    for (int i = count; i > at + 1; --i)
        entries[i] = std::move(entries[i - 1]);
    entries[at + 1].Set(pair.value, pair.name);
    ++count;
    return pair.value;
}

void CKeywordList::Assign(const CKeywordList& other) {
    if (&other == this)
        return;
    Keyword* copies = NewEntries(other.count);
    for (int i = 0; i < other.count; ++i)
        copies[i].Set(other.entries[i].value, other.entries[i].name);
    wchar_t* name = DuplicateText(other.listName);
    delete[] entries;
    delete[] listName;
    entries = copies;
    listName = name;
    count = capacity = other.count;
    sortCompare = other.sortCompare;
    lookupCompare = other.lookupCompare;
}

bool ScanKeywordList(const wchar_t* text, const CKeywordList& list, int& value) {
    return text && ScanSorted(text, static_cast<int>(wcslen(text)), list, value);
}

bool ScanKeywordListNarrow(const char* text, const CKeywordList& list, int n, int& value) {
    return text && n >= 0 && ScanSorted(text, n, list, value);
}

bool EqualsNarrowWide(int n, const char* text, const wchar_t* wide) {
    if (n <= 0 || !text || !wide)
        return false;
    for (int i = 0; i < n; ++i) {
        if (!wide[i] || wide[i] != static_cast<unsigned char>(text[i]))
            return false;
    }
    return !wide[n];
}
