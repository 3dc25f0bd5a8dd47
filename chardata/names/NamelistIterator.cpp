/*
 * Slips generated entries into a walk over a names list. Arrive notes a block's start and end from
 * its header items; at the next header, or past the last item, it lets Generate step through the
 * block just left. Meanwhile current stays put, and the waiting header shows once Generate has
 * nothing more. The holder being handed out tells Generate what follows: name after code and, for
 * Hangul, decomposition after name.
 */
#include "chardata/names/NamelistIterator.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "core/sets/SetSlots.h"
#include <cwchar>

namespace {

unsigned ItemCode(const CItem* item) {
    return ParseHexCode(item->Text(), nullptr, nullptr);
}

} // namespace

CNamelistIterator::CNamelistIterator(CItem* first) : CItemlistIterator(first) {
    Arrive();
}

CNamelistIterator::~CNamelistIterator() {
    DropCurrentText();
    for (CItemText* holder : holders)
        delete holder;
}

bool CNamelistIterator::AtEnd() const {
    return !current && !generating;
}

void CNamelistIterator::Next() {
    if (AtEnd())
        return;
    if (!generating) {
        current = current->next;
        DropCurrentText();
    }
    Arrive();
}

void CNamelistIterator::Arrive() {
    if (current && current->type == ItemType::BlockEnd && blockEnd == kNone)
        blockEnd = ItemCode(current);
    if (current && current->type != ItemType::BlockStart)
        return;
    // The new block's start waits here while nextCode still runs through the previous block.
    if (current && blockStart == kNone)
        blockStart = ItemCode(current);
    generating = Generate();
    if (generating)
        return;
    DropCurrentText();
    nextCode = blockStart;
    blockStart = kNone;
    blockEnd = kNone;
}

bool CNamelistIterator::Generate() {
    // The end is inclusive, and nextCode moves on only after a code's last record: AC00 to AC01,
    // if neither is refused below, gives three records per code before nextCode reaches AC02.
    if (blockEnd < nextCode)
        return false;
    if (IsHanding(Code)) {
        struct Maker {
            Holder holder;
            wchar_t* (*make)(unsigned);
        };
        static const Maker kMakers[] = {{CjkName, MakeCjkIdeographName},
                                        {TangutName, MakeTangutIdeographName},
                                        {SealName, MakeSealIdeographName},
                                        {KhitanName, MakeKhitanCharacterName},
                                        {NushuName, MakeNushuCharacterName}};
        for (const Maker& maker : kMakers) {
            if (wchar_t* name = maker.make(nextCode)) {
                Hand(maker.holder, ItemType::CharName, name);
                ++nextCode;
                return true;
            }
        }
        // The Code step passed only codes with a generated name and no maker above took this one,
        // so Hangul is left; nextCode stays for the decomposition line.
        Hand(HangulName, ItemType::CharName, MakeHangulSyllableName(nextCode, false));
        return true;
    }
    if (IsHanding(HangulName)) {
        Hand(HangulDecomposition, ItemType::CanonDecomposition, MakeHangulDecompositionLine(nextCode));
        ++nextCode;
        return true;
    }
    // A code with no name of its own ends the block's entries rather than standing there without a
    // name line.
    if (!HasGeneratedName(nextCode) || IsNotInNamesList(nextCode))
        return false;
    wchar_t* code = new wchar_t[9];
    FormatCodePointHex(nextCode, code);
    Hand(Code, ItemType::CharCode, code);
    return true;
}

void CNamelistIterator::Hand(Holder holder, int type, wchar_t* text) {
    int length = static_cast<int>(wcslen(text));
    // The record is reused, so its address keeps identifying the step for IsHanding; Replace frees
    // the earlier text, which ends pointers to it.
    if (holders[holder])
        holders[holder]->Replace(text, length, type, true);
    else
        holders[holder] = new CItemText(text, length, type, true);
    SetCurrentText(holders[holder], true);
}
