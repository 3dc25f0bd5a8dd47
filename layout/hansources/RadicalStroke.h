#pragma once
#include "chardata/unihan/UnihanKeys.h"
#include "core/containers/DynArray.h"
#include "core/text/OwnedString.h"
#include <memory>

// The radical-stroke values of the Unihan database (kRSUnicode, kRSTUnicode and the seal keys) and
// the radical glyphs the multi-source charts and pop-up boxes show beside them.

using CRSList = CDynArray<RSTYPE::Value>;

// A new list of the keys shown by default: kRSUnicode, kRSTUnicode, kSEAL_Rad, kSEAL_MCJK
// (kRSAlternate is not shown).
std::unique_ptr<CRSList> CreateDefaultRSList();

// True when the loaded data hold a value of the key.
bool RSKeyHasData(RSTYPE::Value value);
// The key's value for the code point; empty when there is none.
COwnedString GetRSValue(RSTYPE::Value value, unsigned code);

// Walks a list of keys, leaving out those the loaded data hold no value of.
class CRSKeyIterator {
public:
    // list: borrowed, outlives the iterator.
    explicit CRSKeyIterator(const CRSList& list) : list(list), index(0) {}
    // The next key that has data; false once past the last.
    bool Next(RSTYPE::Value& value);

private:
    const CRSList& list;
    int index;
};

// The radical glyph of one radical-stroke value of the code point, followed by a blank; empty when
// the value names radical 0, a radical outside the block of radicals that its script draws from, or
// when the script has none (Nushu):
// - Tangut: radical n is the Tangut component U+187FF + n (1 .. 768).
// - Seal script: a leading radical number and "." are skipped; the rest is the radical's code point
//   in 4 to 6 hex digits.
// - Otherwise radical n is the Kangxi radical U+2F00 + n - 1 (1 .. 214); one apostrophe after n asks
//   for its first simplified form, two for its second, where the radical has one.
COwnedString GetRadicalGlyphText(const wchar_t* value, unsigned code);

// A kSEAL_Rad value as shown: cut before its first "." (unless the value starts with it), with "*"
// appended when the radical glyph (as GetRadicalGlyphText gives it) is the character itself.
COwnedString MarkSelfRadical(const wchar_t* value, const wchar_t* radicalGlyph, unsigned code);
