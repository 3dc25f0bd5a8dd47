/*
 * Finds a plain substring, either as written or with both sides lower-cased. Both ways clear the
 * old match, check the length and end in SearchIn, which compares in one buffer but records the
 * match in the caller's text.
 */
#include "core/search/CaseSensitiveFinder.h"
#include <cwchar>

bool CCaseSensitiveFinder::FindChecked(const wchar_t* text, int length) {
    SetMatch(nullptr, nullptr);
    return CheckLength(text, length) && Search(text, length);
}

bool CCaseSensitiveFinder::SearchIn(const wchar_t* subject, const wchar_t* text, int length) {
    const wchar_t* wanted = pattern.Chars();
    // Exact has made the lengths equal, so the one candidate is the text start.
    int lastStart = length - patternLength;
    for (int start = 0; start <= lastStart; ++start) {
        if (patternLength > 0) {
            // Jumps to the next possible start: for "ab" in "xxab" lastStart is 2, so 3 units are
            // looked through and start becomes 2. An empty pattern skips this and matches at 0.
            const wchar_t* first = wmemchr(subject + start, wanted[0], lastStart - start + 1);
            if (!first)
                return false;
            start = static_cast<int>(first - subject);
        }
        if (wmemcmp(subject + start, wanted, patternLength) == 0) {
            SetMatch(text + start, text + start + patternLength);
            return true;
        }
    }
    return false;
}

wchar_t* CCaseSensitiveFinder::BuildReplacement(const wchar_t* text, int length) const {
    return SpliceMatch(text, length, replacement.Chars(), replacementLength);
}

CCaseInSensitiveFinder::CCaseInSensitiveFinder(int flags, const wchar_t* pattern, const wchar_t* replacement)
    : CCaseSensitiveFinder(flags, pattern, replacement) {
    // Lowers the finder's own copy in place, so patternLength stays right.
    if (patternLength > 0)
        CharLowerBuffW(this->pattern.GetBuffer(patternLength), static_cast<DWORD>(patternLength));
}

bool CCaseInSensitiveFinder::FindLowered(const wchar_t* text, int length) {
    SetMatch(nullptr, nullptr);
    if (!CheckLength(text, length))
        return false;
    const wchar_t* lower = LowerText(text, length);
    return lower && SearchIn(lower, text, length);
}
