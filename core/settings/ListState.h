#pragma once
#include "core/settings/State.h"
#include "core/settings/StateValue.h"
#include <memory>

// A settings group of a fixed number of texts and DWORDs, each list with a count value that says how
// many of its entries are in use; only those are loaded and saved.
class CListState : public CState {
public:
    // dwordCount DWORD values and stringCount texts, none in use; version 768.
    CListState(int dwordCount, int stringCount);

    // "Version", then for each list that has entries its count value and the entries in use.
    void Save(HKEY key) override;
    // Nothing when "Version" is missing or 0. A stored count above the list's size is lowered to it
    // and marked modified. A value that cannot be read keeps its default (CStateValue::TryLoad).
    void Load(HKEY key) override;
    // Whether a text or DWORD changed; the count values are not counted.
    bool IsModified() const override;
    // Every text empty, every DWORD 0, none in use; each marked modified when it changes.
    void Reset() override;

    // Names the values (static texts, borrowed: one name per text and per DWORD) and opens the
    // group on the key path.
    void Open(const wchar_t* keyPath, const wchar_t* stringCountName, const wchar_t* const* stringNames,
              const wchar_t* dwordCountName, const wchar_t* const* dwordNames);

    // The index of the first text in use equal to text ignoring case, else the count in use.
    int FindString(const wchar_t* text) const;
    // Moves the text to entry 0: an equal entry is taken out, otherwise one more entry is in use (on
    // a full list the last one is dropped); the entries above it move down one place. Returns the
    // count in use.
    int AddMostRecent(const wchar_t* text);

    // Indexes run over the whole list, in use or not; others throw CIndexOutOfRangeException.
    const wchar_t* GetString(int index) const;
    void SetString(int index, const wchar_t* text);
    DWORD GetDword(int index) const;
    void SetDword(int index, DWORD value);
    int GetStringsInUse() const { return static_cast<int>(stringsInUse.Get()); }
    // At least count texts in use, as far as the list has room; a count that grows is written back.
    void EnsureStringsInUse(int count);
    int GetDwordsInUse() const { return static_cast<int>(dwordsInUse.Get()); }

protected:
    void SetInUse(int stringsUsed, int dwordsUsed);

    DWORD version; // written as "Version"

private:
    int stringCount;
    int dwordCount;
    std::unique_ptr<CStringStateValue[]> strings;
    CDwordStateValue stringsInUse;
    std::unique_ptr<CDwordStateValue[]> dwords;
    CDwordStateValue dwordsInUse;
};
