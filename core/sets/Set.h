#pragma once
#include "core/sets/ReferenceCountedObject.h"

constexpr unsigned kLastCodePoint = 0x10FFFF;
// The answer of the queries when no code point qualifies.
constexpr unsigned kNoCodePoint = 0x110000;

// Sets alive now, shown by the statistics. Sets are made on both threads, so it changes with
// interlocked operations.
extern volatile LONG g_LiveSetCount;

// A set of code points 0..0x10FFFF. Ranges are inclusive.
class CSet : public CReferenceCountedObject {
public:
    CSet() { InterlockedIncrement(&g_LiveSetCount); }
    CSet(const CSet& other) : CReferenceCountedObject(other) { InterlockedIncrement(&g_LiveSetCount); }
    ~CSet() override { InterlockedDecrement(&g_LiveSetCount); }

    // False above 0x10FFFF.
    virtual bool Contains(unsigned c) const = 0;
    // The first member in from..to (to at most 0x10FFFF), else kNoCodePoint.
    virtual unsigned FirstMember(unsigned from, unsigned to) const = 0;
    // The first code point in from..to (to at most 0x10FFFF) that is no member, else kNoCodePoint.
    virtual unsigned FirstNonMember(unsigned from, unsigned to) const = 0;
    // False when to < from or to > 0x10FFFF.
    virtual bool ContainsAny(unsigned from, unsigned to) const = 0;
    // 0 when to < from or to > 0x10FFFF.
    virtual unsigned CountRange(unsigned from, unsigned to) const = 0;
    virtual unsigned Count() const { return CountRange(0, kLastCodePoint); }
    virtual bool IsEmpty() const { return !ContainsAny(0, kLastCodePoint); }
    virtual bool IsFontCoverage() const { return false; }
};

// Drops one reference to the set (null: none); returns the new count.
inline LONG ReleaseSet(CSet* set) {
    return set ? set->Release() : 0;
}
