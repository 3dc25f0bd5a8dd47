/*
 * Builds an entry's chain of lines from texts computed from the code, and frees those texts after
 * the lines. The base constructor makes the code and name lines; the Hangul class adds its
 * decomposition line afterwards, since that text lives in a member that does not exist until the
 * base is complete.
 */
#include "layout/entries/CharEntryGenerated.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "layout/format/BookFormat.h"
#include <cwchar>

CCharEntryGenerated::CCharEntryGenerated(unsigned entryCode, CBookFormat* format, const RECT& r,
                                         wchar_t* name, CPageElem* after)
    : CCharEntry(r, format), name(name) {
    code = entryCode;
    FormatCodePointHex(code, digits);
    // Each maker takes the successor of its line, so the chain grows from the back: what follows,
    // then the name, then the code.
    CPageElem* chain = after;
    if (name)
        chain = CreateNameLine(chain, name, static_cast<int>(wcslen(name)), r, code, false);
    lines = CreateCodeLine(chain, digits, static_cast<int>(wcslen(digits)), r, code, false);
}

CCharEntryGenerated::~CCharEntryGenerated() {
    // The lines borrow the texts: they go first.
    DeleteLines();
    delete[] name;
}

CCharEntrySeal::CCharEntrySeal(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeSealIdeographName(code), nullptr) {}

CCharEntryTangut::CCharEntryTangut(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeTangutIdeographName(code), nullptr) {}

CCharEntryKhitan::CCharEntryKhitan(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeKhitanCharacterName(code), nullptr) {}

CCharEntryNushu::CCharEntryNushu(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeNushuCharacterName(code), nullptr) {}

// The format must not be null: its style is read here once, so a later style change does not reach
// this entry's texts.
CCharEntryHangul::CCharEntryHangul(unsigned code, CBookFormat* format, const RECT& r)
    : CCharEntryGenerated(code, format, r, MakeHangulSyllableName(code, format->IsIsoStyle()), nullptr),
      decomposition(format->IsIsoStyle() ? nullptr : MakeHangulDecompositionLine(code)) {
    if (decomposition)
        lines = PrependChain(
            lines, CreateTextLine(nullptr, decomposition, static_cast<int>(wcslen(decomposition)), r, 0));
}

// This runs before the base destructor, whose own DeleteLines would come after decomposition is
// freed.
CCharEntryHangul::~CCharEntryHangul() {
    DeleteLines();
    delete[] decomposition;
}
