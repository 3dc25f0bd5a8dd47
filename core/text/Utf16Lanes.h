#pragma once
#ifdef __SSE2__
#include <emmintrin.h>

// Eight UTF-16 units side by side, for the scans that look at every character of every name of a
// load. A lane is all ones where a test holds and zero elsewhere.
using Utf16Lanes = __m128i;

// text[0..7]; no alignment needed.
inline Utf16Lanes LoadUtf16Lanes(const wchar_t* text) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
}

inline void StoreUtf16Lanes(wchar_t* out, Utf16Lanes units) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
}

inline Utf16Lanes LanesEqual(Utf16Lanes units, wchar_t c) {
    return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(c)));
}

// first <= unit <= last. SSE2 has no unsigned comparison of 16-bit lanes, but a saturating
// subtraction leaves zero exactly where unit - first, taken unsigned, is at most last - first.
inline Utf16Lanes LanesInRange(Utf16Lanes units, wchar_t first, wchar_t last) {
    Utf16Lanes offset = _mm_sub_epi16(units, _mm_set1_epi16(static_cast<short>(first)));
    Utf16Lanes excess = _mm_subs_epu16(offset, _mm_set1_epi16(static_cast<short>(last - first)));
    return _mm_cmpeq_epi16(excess, _mm_setzero_si128());
}

// Whether every lane of a test holds.
inline bool AllLanes(Utf16Lanes test) {
    return _mm_movemask_epi8(test) == 0xFFFF;
}
#endif
