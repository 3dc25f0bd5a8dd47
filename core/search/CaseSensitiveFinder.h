#pragma once
#include "core/search/Finder.h"

// Plain text searched as a substring, unit for unit; with Exact the text must be the pattern.
class CCaseSensitiveFinder : public CFinderImp {
public:
    CCaseSensitiveFinder(int flags, const wchar_t* pattern, const wchar_t* replacement = nullptr)
        : CFinderImp(flags, pattern, replacement) {}

    bool Find(const wchar_t* text, int length) override { return FindChecked(text, length); }

protected:
    bool FindChecked(const wchar_t* text, int length);
    // Searches length units of subject (the text, or a copy of it unit for unit) and records the match
    // at the same offsets in text.
    bool SearchIn(const wchar_t* subject, const wchar_t* text, int length);
    bool Search(const wchar_t* text, int length) override { return SearchIn(text, text, length); }
    // The template as it stands.
    wchar_t* BuildReplacement(const wchar_t* text, int length) const override;
};

// The same search with both sides lower-cased; the pattern is lowered once.
class CCaseInSensitiveFinder : public CCaseSensitiveFinder {
public:
    CCaseInSensitiveFinder(int flags, const wchar_t* pattern, const wchar_t* replacement = nullptr);

    bool Find(const wchar_t* text, int length) override { return FindLowered(text, length); }

protected:
    bool FindLowered(const wchar_t* text, int length);
};
