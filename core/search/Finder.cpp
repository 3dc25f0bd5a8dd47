/*
 * Holds what the finders share, chooses a finder for a pattern and reads some pattern syntax.
 * Replace depends on Find having set matchStart and matchEnd, from which SpliceMatch computes the
 * offset and length to replace. Both point into the caller's text, so they are of use only while
 * that text lives.
 */
#include "core/search/Finder.h"
#include "core/search/CaseSensitiveFinder.h"
#include "core/base/Except.h"
#include "core/search/WildcardFinder.h"
#include <cwchar>
#include <new>

CFinderImp::CFinderImp(int flags, const wchar_t* pattern, const wchar_t* replacement)
    : flags(flags), pattern(pattern), replacement(replacement), matchStart(nullptr), matchEnd(nullptr),
      patternLength(this->pattern.Length()), replacementLength(this->replacement.Length()),
      loweredCapacity(0) {}

bool CFinderImp::CheckLength(const wchar_t* text, int& length) const {
    if (!text)
        return false;
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    return length >= patternLength && (!(flags & FindFlag::Exact) || length == patternLength);
}

wchar_t* CFinderImp::Replace(const wchar_t* text, int length) {
    // Find takes the length by value, so it is resolved here for BuildReplacement as well.
    if (text && length < 0)
        length = static_cast<int>(wcslen(text));
    if (!Find(text, length))
        return nullptr;
    return BuildReplacement(text, length);
}

wchar_t* CFinderImp::SpliceMatch(const wchar_t* text, int length, const wchar_t* insert, int count) const {
    return SpliceText(text, length, static_cast<int>(matchStart - text),
                      static_cast<int>(matchEnd - matchStart), insert, count);
}

const wchar_t* CFinderImp::LowerText(const wchar_t* text, int length) {
    // The capacity includes the NUL: 10 units need 11. The old buffer is given up only once the
    // new one exists.
    if (length >= loweredCapacity) {
        wchar_t* grown = new (std::nothrow) wchar_t[length + 1];
        if (!grown)
            return nullptr;
        lowered.reset(grown);
        loweredCapacity = length + 1;
    }
    wmemcpy(lowered.get(), text, length);
    lowered[length] = 0;
    if (length > 0)
        CharLowerBuffW(lowered.get(), static_cast<DWORD>(length));
    return lowered.get();
}

CFinder* CreateFinder(int flags, const wchar_t* pattern, const wchar_t* replacement) {
    if (!pattern)
        pattern = L"";
    try {
        // HasWildcardSyntax does not report '[' or a single backslash, so both are tested here;
        // "a\b" would otherwise be searched as plain text.
        if (wcspbrk(pattern, L"[\\") || HasWildcardSyntax(pattern))
            return new CWildcardFinder(flags, pattern, replacement);
        if (flags & FindFlag::MatchCase)
            return new CCaseSensitiveFinder(flags, pattern, replacement);
        return new CCaseInSensitiveFinder(flags, pattern, replacement);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const CExcept&) {
        return nullptr;
    }
}

bool HasWildcardSyntax(const wchar_t* pattern) {
    if (!pattern || !*pattern)
        return false;
    size_t length = wcslen(pattern);
    // '^' and '$' count only at their own ends: "a^b" and "$5" remain plain text.
    return pattern[0] == L'^' || pattern[length - 1] == L'$' || wcspbrk(pattern, L"*+.<>?{|}") ||
           wcsstr(pattern, L"\\\\");
}

unsigned LowerCodePoint(unsigned c) {
    // ASCII is settled without the system call, so its result does not depend on the locale.
    if (c >= L'A' && c <= L'Z')
        return c + (L'a' - L'A');
    if (c < 0x80 || c > 0xFFFF)
        return c;
    // With a high word of zero the argument is one character, not a string.
    return static_cast<unsigned>(
        reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

int ReadCodeEscape(const wchar_t* text, unsigned& code) {
    int digits = text[0] == L'u' ? 4 : text[0] == L'U' ? 6 : 0;
    if (!digits)
        return 0;
    unsigned value = 0;
    // For "u00E9" the value goes 0, 0, 14, 14 * 16 + 9 = 233, and 5 units are reported. A NUL is
    // no digit, so a short text ends the loop before anything behind it is read, and code stays
    // unchanged on failure.
    for (int i = 1; i <= digits; ++i) {
        wchar_t d = text[i];
        if (d >= L'0' && d <= L'9')
            value = value * 16 + (d - L'0');
        else if (d >= L'A' && d <= L'F')
            value = value * 16 + (d - L'A' + 10);
        else
            return 0;
    }
    code = value;
    return digits + 1;
}
