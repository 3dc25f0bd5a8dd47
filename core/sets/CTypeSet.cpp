/*
 * Fills a bit set from the classes Windows gives the characters U+0000..U+FFFF, 256 at a time. The
 * constructor classifies all 256 blocks up front, so the queries only cut off higher code points
 * and read the inherited bits.
 */
#include "core/sets/CTypeSet.h"

CCTypeSet::CCTypeSet(WORD c1Mask, WORD c2Value, WORD c3Mask)
    : ctype1Mask(c1Mask), ctype2Value(c2Value), ctype3Mask(c3Mask), blockFilled{} {
    // During construction this virtual call runs this class's FillBlock, not an override in a
    // derived class.
    for (unsigned c = 0; c < 0x10000; c += 0x100)
        FillBlock(c);
}

bool CCTypeSet::Contains(unsigned c) const {
    return c < 0x10000 && CBitSet::Contains(c);
}

bool CCTypeSet::ContainsAny(unsigned from, unsigned to) const {
    if (from >= 0x10000)
        return false;
    return CBitSet::ContainsAny(from, to > 0xFFFF ? 0xFFFF : to);
}

void CCTypeSet::FillBlock(unsigned c) {
    unsigned base = c & 0xFF00;
    if (c > 0xFFFF || blockFilled[base >> 8])
        return;
    blockFilled[base >> 8] = true;
    WCHAR text[256];
    for (unsigned i = 0; i < 256; ++i)
        text[i] = static_cast<WCHAR>(base + i);
    WORD type1[256] = {}, type2[256] = {}, type3[256] = {};
    GetStringTypeExW(0, CT_CTYPE1, text, 256, type1);
    GetStringTypeExW(0, CT_CTYPE2, text, 256, type2);
    GetStringTypeExW(0, CT_CTYPE3, text, 256, type3);
    // A c2Value of 0 counts only when both masks are 0; otherwise characters whose CT_CTYPE2 value
    // is 0 would all be added.
    bool testType2 = ctype2Value != 0 || (ctype1Mask == 0 && ctype3Mask == 0);
    for (unsigned i = 0; i < 256; ++i) {
        if ((ctype1Mask && (type1[i] & ctype1Mask)) || (testType2 && type2[i] == ctype2Value) ||
            (ctype3Mask && (type3[i] & ctype3Mask)))
            Add(base + i);
    }
}
