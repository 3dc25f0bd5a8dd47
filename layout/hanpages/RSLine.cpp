/*
 * Turns the radical-stroke values of one code point into a chain of text lines. The chain is built
 * by setting the code, then asking the factory for lines until its keys run out, and dropping the
 * empty ones. Between calls the factory remembers the key it is at and the values of that key not
 * yet shown, so a key with several values spans several calls.
 */
#include "layout/hanpages/RSLine.h"
#include "layout/elements/TextLine.h"
#include "layout/hanpages/ChainBuilder.h"
#include "layout/hanpages/PageElemNull.h"
#include <new>

namespace {

bool IsTangut(unsigned code) {
    return (code >= 0x17000 && code <= 0x187FF) || (code >= 0x18D00 && code <= 0x18D7F);
}

bool IsSealScript(unsigned code) {
    return code >= 0x38000 && code <= 0x3AB5F;
}

FontId RadicalFont(RSTYPE::Value key, unsigned code) {
    if (IsTangut(code))
        return FixedFont::TangutRadical;
    if (IsSealScript(code))
        return key == RSTYPE::kSEAL_Rad ? FixedFont::SealRadical : FixedFont::SealModern;
    return FixedFont::UnihanRadical;
}

} // namespace

CRSLineFactory::CRSLineFactory(const CRSList* keys, const CArray<int>* tabStops)
    : cursor(-1), code(0x10FFFF), keys(keys), tabStops(tabStops) {}

CPageElem* CRSLineFactory::CreateFirst(const RECT& r) {
    // One before the first key, since CreateLine steps forward before it reads.
    cursor = -1;
    pending.Assign(L"");
    return CreateLine(r);
}

bool CRSLineFactory::IsExhausted() {
    // Turns true only once a call has stepped past the last key, so the final call of a walk gives
    // a placeholder and no value.
    return cursor >= keys->GetCount();
}

CPageElem* CRSLineFactory::CreateLine(const RECT& r) {
    COwnedString values;
    if (pending.IsEmpty()) {
        ++cursor;
        if (cursor >= keys->GetCount())
            return NewPageElemNull(r);
        const RSTYPE::Value key = keys->At(cursor);
        if (!RSKeyHasData(key))
            return NewPageElemNull(r);
        values = GetRSValue(key, code);
    } else
        values = pending;
    const RSTYPE::Value key = keys->At(cursor);
    const wchar_t* text = values.Chars();
    while (*text == L' ')
        ++text;
    const wchar_t* end = text;
    while (*end && *end != L' ')
        ++end;
    const wchar_t* rest = end;
    while (*rest == L' ')
        ++rest;
    // With the values "120.3 120.5" this call shows "120.3" and leaves "120.5" for the next call,
    // which then stays on the same key.
    pending.Assign(rest);
    COwnedString value;
    value.AppendTextN(text, static_cast<int>(end - text));

    CRSLine* line = new (std::nothrow) CRSLine(r, nullptr, tabStops->Begin(), tabStops->GetCount());
    if (!line)
        return NewPageElemNull(r);
    if (value.IsEmpty())
        return line;
    const COwnedString radical = GetRadicalGlyphText(value.Chars(), code);
    // The cell gets a copy, because the radical is read again below for the self-radical mark.
    if (!radical.IsEmpty() && line->AddTextCell(COwnedString(radical).Detach(), 0))
        line->TrySetCellStyle(0, RadicalFont(key, code), LineAlign::Baseline, 0, 0, 0);
    COwnedString shown =
        key == RSTYPE::kSEAL_Rad ? MarkSelfRadical(value.Chars(), radical.Chars(), code) : value;
    if (line->AddTextCell(shown.Detach(), 1))
        line->TrySetCellStyle(1, FixedFont::UnihanInfo, LineAlign::Baseline, 0, 0, 0);
    return line;
}

CPageElem* BuildRSLines(unsigned code, CRSLineFactory& factory, CPageElem* following, const RECT& r) {
    factory.SetCode(code);
    CPageElem* first = nullptr;
    CChainBuilder lines(first);
    for (CPageElem* line = factory.CreateFirst(r);; line = factory.CreateNext(r)) {
        if (line && line->IsEmpty())
            delete line;
        else
            lines.Append(line);
        if (factory.IsExhausted())
            break;
    }
    // The builder fills in the head through its reference; it is still null when nothing was
    // appended.
    if (!first)
        return following;
    lines.Tail()->SetNext(following);
    return first;
}
