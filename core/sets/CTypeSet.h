#pragma once
#include "core/sets/BitSet.h"

// The characters U+0000..U+FFFF that the Windows character-type classes (GetStringTypeExW) put in
// a class: any of the CT_CTYPE1 bits of c1Mask, the CT_CTYPE2 value c2Value, any of the CT_CTYPE3
// bits of c3Mask. With both masks 0 the CT_CTYPE2 value alone decides, even when it is 0.
class CCTypeSet : public CBitSet {
public:
    CCTypeSet(WORD c1Mask, WORD c2Value, WORD c3Mask);

    // False from U+10000 on.
    bool Contains(unsigned c) const override;
    // Only from below U+10000; to is cut to U+FFFF.
    bool ContainsAny(unsigned from, unsigned to) const override;

    // Classifies the 256 characters of the block of c once.
    virtual void FillBlock(unsigned c);

private:
    WORD ctype1Mask;
    WORD ctype2Value;
    WORD ctype3Mask;
    bool blockFilled[256];
};
