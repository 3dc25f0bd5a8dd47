/*
 * Builds text lines over arrays they own, made from a given text, a string-table entry or a
 * filled-in pattern. The derived constructors create the array while calling the base constructor,
 * which takes it; the destructor here frees it. A null array, from failed memory, becomes a line
 * of length 0.
 */
#include "layout/elements/TextLabel.h"
#include "core/text/Modules.h"
#include <algorithm>
#include <new>

namespace {

wchar_t* NewFormattedEntry(unsigned id, const CFormatArgs& args) {
    // The pattern is only needed while formatting, so it is freed here and the result is an array
    // of its own.
    wchar_t* pattern = CTextLabel::NewResourceText(g_ResourceModule, id);
    wchar_t* text = pattern ? NewFormattedText(pattern, args) : nullptr;
    delete[] pattern;
    return text;
}

} // namespace

CTextLabel::CTextLabel(CPageElem* next, wchar_t* text, const RECT& r, FontId fontId, unsigned short flags)
    : CTextLine(next, text, 0, r, fontId, flags, 0, 0, 0, 0) {}

CTextLabel::CTextLabel(CPageElem* next, wchar_t* text)
    : CTextLine(next, text, text ? static_cast<int>(wcslen(text)) : 0) {}

CTextLabel::~CTextLabel() {
    delete[] const_cast<wchar_t*>(text);
}

wchar_t* CTextLabel::NewResourceText(HINSTANCE module, unsigned id) {
    const wchar_t* entry = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and answers its
    // length. That text is read-only and need not end in a NUL, hence the copy below.
    int n = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&entry), 0);
    // A missing entry goes on as an empty text, so null is left to mean failed memory.
    if (n < 0 || !entry)
        n = 0;
    wchar_t* text = new (std::nothrow) wchar_t[n + 1];
    if (text) {
        std::copy(entry, entry + n, text);
        text[n] = L'\0';
    }
    return text;
}

CTextLabelFromIDS::CTextLabelFromIDS(FontId fontId, const RECT& r, CPageElem* next, unsigned stringId,
                                     unsigned short flags)
    : CTextLabel(next, NewResourceText(g_ResourceModule, stringId), r, fontId, flags) {}

CTextLabelFromIDSAndInts::CTextLabelFromIDSAndInts(const RECT& r, CPageElem* next, unsigned stringId,
                                                   const CFormatArgs& args, unsigned short flags)
    : CTextLabel(next, NewFormattedEntry(stringId, args), r, FixedFont::BlockHeader, flags) {}

CTextLabelFromStringAndInts::CTextLabelFromStringAndInts(const RECT& r, CPageElem* next,
                                                         const wchar_t* pattern, const CFormatArgs& args,
                                                         unsigned short flags)
    : CTextLabel(next, NewFormattedText(pattern, args), r, FixedFont::BlockHeader, flags) {}
