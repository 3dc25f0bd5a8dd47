#pragma once
#include "core/text/OwnedString.h"
#include <windows.h>
#include <memory>

// The find flags the finders read; the other bits belong to the callers.
struct FindFlag {
    enum Value {
        Exact = 0x01,     // the whole text must match
        MatchCase = 0x02, // otherwise both sides are compared lower-cased
    };
};

// What ValidateSearchPattern finds wrong with a pattern. 9 and 10 are not used.
struct FindPatternError {
    enum Value {
        Valid = 0,
        Empty = 1,
        MisplacedStar = 2,
        MisplacedPlus = 3,
        MisplacedBar = 4,
        MisplacedCaret = 5,
        MisplacedDollar = 6,
        TrailingBackslash = 7,
        MisplacedBrace = 8,
        MisplacedAngle = 11,
        MisplacedQuestion = 12,
        BadClass = 13,
        BadEscape = 14,
    };
};

// A search for one pattern, used for every text of one search.
class CFinder {
public:
    // True when the text matches; GetMatchStart then gives where. length -1: up to the NUL.
    virtual bool Find(const wchar_t* text, int length) = 0;
    // The text with its first match replaced by the finder's template, in a new array the caller frees
    // with delete[]; null when nothing matched.
    virtual wchar_t* Replace(const wchar_t* text, int length) = 0;
    // Into the text last searched; null when it did not match.
    virtual const wchar_t* GetMatchStart() const = 0;
    virtual const wchar_t* GetMatchText() const = 0;
    virtual int GetFlags() const = 0;
    virtual ~CFinder() = default;
};

// The state every finder shares: the match of the last search as positions in the searched text.
class CFinderImp : public CFinder {
public:
    CFinderImp(const CFinderImp&) = delete;
    CFinderImp& operator=(const CFinderImp&) = delete;

    wchar_t* Replace(const wchar_t* text, int length) override;
    const wchar_t* GetMatchStart() const override { return matchStart; }
    const wchar_t* GetMatchText() const override { return matchStart; }
    int GetFlags() const override { return flags; }

protected:
    // Both texts are copied; a null replacement is the empty template.
    CFinderImp(int flags, const wchar_t* pattern, const wchar_t* replacement);

    // False for a null text, a text shorter than the pattern or, with Exact, of another length.
    // length -1 becomes the text's length.
    bool CheckLength(const wchar_t* text, int& length) const;
    // Searches length units of a text that is not null; sets matchStart and matchEnd.
    virtual bool Search(const wchar_t* text, int length) = 0;
    // The replacement for the match just found, as a new array.
    virtual wchar_t* BuildReplacement(const wchar_t* text, int length) const = 0;
    // The text with the match replaced by count units of insert.
    wchar_t* SpliceMatch(const wchar_t* text, int length, const wchar_t* insert, int count) const;
    // A lower-cased copy of length units of text in a buffer the finder reuses (borrowed until the next
    // call); null when it cannot be allocated. The copy is unit for unit, so offsets carry over.
    const wchar_t* LowerText(const wchar_t* text, int length);
    void SetMatch(const wchar_t* start, const wchar_t* end) {
        matchStart = start;
        matchEnd = end;
    }

    int flags;
    COwnedString pattern;      // as given, or the lower-cased or rewritten form the finder searches for
    COwnedString replacement;  // the template
    const wchar_t* matchStart; // borrowed from the searched text
    const wchar_t* matchEnd;
    int patternLength;
    int replacementLength;

private:
    std::unique_ptr<wchar_t[]> lowered;
    int loweredCapacity;
};

// A wildcard finder when the pattern holds '[', '\' or other wildcard syntax, else a plain substring
// finder; null when it cannot be allocated. The caller deletes the finder. replacement: the template
// of Replace (copied; null: empty).
CFinder* CreateFinder(int flags, const wchar_t* pattern, const wchar_t* replacement = nullptr);
// A leading '^', any of * + . < > ? { | }, a '$' at the end or two backslashes in a row.
bool HasWildcardSyntax(const wchar_t* pattern);
// Checks a pattern typed by the user before a finder is made for it.
FindPatternError::Value ValidateSearchPattern(const wchar_t* pattern);

// The simple lower-case form of a code point under the user's locale; code points above U+FFFF stay
// as they are, as the system maps only UTF-16 units.
unsigned LowerCodePoint(unsigned c);
inline unsigned CombineSurrogates(unsigned high, unsigned low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// Reads the code escape at text, which starts behind the backslash: 'u' and four or 'U' and six
// upper-case hex digits. Returns the units read (0 when text holds no such escape) and sets code.
int ReadCodeEscape(const wchar_t* text, unsigned& code);
