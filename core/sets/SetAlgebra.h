#pragma once
#include "core/sets/BitSet.h"

// The set algebra works block by block on the second operand in place and returns it. a may be the
// target itself.
CBitSet* UnionInto(const CBitSet* a, CBitSet* target);
CBitSet* IntersectInto(const CBitSet* a, CBitSet* target);
CBitSet* XorInto(const CBitSet* a, CBitSet* target);
// In place; returns the set.
CBitSet* ComplementSet(CBitSet* set);

// CompareSets flags.
constexpr int kSetsOverlap = 1;   // some code point is in both
constexpr int kSecondHasMore = 2; // b has members outside a
constexpr int kFirstHasMore = 4;  // a has members outside b
int CompareSets(const CBitSet* a, const CBitSet* b);

// A new set with the same members, with its pages renumbered compactly; takes over the caller's
// reference to set.
CBitSet* CompactSet(CBitSet* set);
// A new plain CBitSet with the same members, built run by run, for sets of other kinds; takes over
// the caller's reference to set.
CBitSet* FlattenSet(CSet* set);
