#pragma once

// One {value, name} pair of the static tables keyword lists are built from.
struct KeywordPair {
    int value;
    const wchar_t* name; // borrowed
};

// One entry of a keyword list.
class Keyword {
public:
    Keyword() : value(0x5555), name(nullptr), length(0) {}
    Keyword(const Keyword&) = delete;
    Keyword& operator=(const Keyword&) = delete;
    Keyword(Keyword&& other) noexcept;
    Keyword& operator=(Keyword&& other) noexcept;
    virtual ~Keyword() { delete[] name; }

    // Copies the name.
    void Set(int newValue, const wchar_t* newName);

    int value;
    wchar_t* name; // owned
    int length;
};

// -1, 0 or 1 as the entry's name sorts before, equal to or after the key.
typedef int (*KeywordCompare)(const wchar_t* entry, const wchar_t* key);

// Code-unit order.
int CompareKeywordExact(const wchar_t* entry, const wchar_t* key);
int CompareKeywordNoCase(const wchar_t* entry, const wchar_t* key);
int CompareKeywordLoose(const wchar_t* entry, const wchar_t* key);
// The same orders, 0 when the entry's name is a prefix of the key.
int CompareKeywordExactPrefix(const wchar_t* entry, const wchar_t* key);
int CompareKeywordNoCasePrefix(const wchar_t* entry, const wchar_t* key);
int CompareKeywordLoosePrefix(const wchar_t* entry, const wchar_t* key);

// Compares after lower-casing A-Z; with loose, runs of ' ', '-' and '_' are skipped on both sides
// where the texts differ; with prefix, 0 when text ends first. -1, 0 or 1 as keyword sorts before,
// equal to or after text.
int CompareLoose(const wchar_t* keyword, const wchar_t* text, bool loose, bool prefix);

// How the names of a keyword list are compared.
struct KeywordMatch {
    enum Value { Exact = 0, NoCase = 1, Loose = 2 };
};

// A table of value and name pairs kept sorted by name, searched by bisection.
class CKeywordList {
public:
    // Copies the count pairs and sorts them.
    CKeywordList(const KeywordPair* pairs, int count, const wchar_t* listName, KeywordMatch::Value kind);
    // An empty list.
    CKeywordList(const wchar_t* listName, KeywordMatch::Value kind);
    CKeywordList(const CKeywordList&) = delete;
    CKeywordList& operator=(const CKeywordList&) = delete;
    ~CKeywordList();

    // Replaces the entries by copies of the count pairs, sorted.
    void SetEntries(const KeywordPair* pairs, int n);

    // The entry that equals text under the sort comparison.
    bool Find(const wchar_t* text, int& value) const;
    // The longest entry whose name is a prefix of text under the lookup comparison.
    bool FindPrefix(const wchar_t* text, int& value) const;
    // The index of the last entry that does not sort above key, -1 when key sorts before every one.
    int FindPosition(const wchar_t* key) const;
    // The value of the entry equal to pair's name, else inserts the pair in sort order (a value of
    // -1 is first replaced, in the caller's pair too, by the current count) and returns its value.
    int Add(KeywordPair& pair);
    // Copies of the other list's entries, its name and its comparisons.
    void Assign(const CKeywordList& other);

    int GetCount() const { return count; }
    const Keyword& GetAt(int i) const { return entries[i]; }
    const wchar_t* GetListName() const { return listName; }

private:
    // True with the value of the entry at (-1: none) when compare finds it equal to text.
    bool Answer(int at, const wchar_t* text, KeywordCompare compare, int& value) const;
    void Sort();

    Keyword* entries; // owned, capacity entries of which count are in use
    int count;
    wchar_t* listName; // owned
    KeywordCompare sortCompare;
    KeywordCompare lookupCompare;
    int capacity;
};

// Finds the entry equal to text in a list sorted in code-unit order (an exact list) by one pass
// that relies on that order.
bool ScanKeywordList(const wchar_t* text, const CKeywordList& list, int& value);
// The same for the n bytes of text, each compared with one code unit.
bool ScanKeywordListNarrow(const char* text, const CKeywordList& list, int n, int& value);
// True when the n bytes equal wide code by code and wide ends there; false for n = 0 or a null text.
bool EqualsNarrowWide(int n, const char* text, const wchar_t* wide);
