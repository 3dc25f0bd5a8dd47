#pragma once
#include "chardata/names/ItemlistIterator.h"

// Walks a names list and also hands out the entries of the blocks whose names are made by rule
// (CJK unified ideographs, Hangul syllables, Tangut, Khitan, Nushu, seal): when the walk reaches the
// next block header or the end of the list, the code and name records (and for Hangul the
// decomposition line) of every code of the block just left that the list defines come first, from
// the block's start to its end.
class CNamelistIterator : public CItemlistIterator {
public:
    explicit CNamelistIterator(CItem* first);
    ~CNamelistIterator() override;

    void Next() override;
    // No current item and nothing left to hand out.
    bool AtEnd() const override;

private:
    enum Holder {
        CjkName,
        HangulName,
        HangulDecomposition,
        SealName,
        TangutName,
        KhitanName,
        NushuName,
        Code,
        HolderCount
    };

    // Runs at every item the walk arrives at, and once behind the last.
    void Arrive();
    // Hands out the next generated record; false when the block has none left.
    bool Generate();
    // The generated record of a holder becomes the current text; owned text is taken over.
    void Hand(Holder holder, int type, wchar_t* text);
    bool IsHanding(Holder holder) const { return currentText && currentText == holders[holder]; }

    static constexpr unsigned kNone = 0x10FFFF;
    unsigned nextCode = kNone;
    unsigned blockStart = kNone;
    unsigned blockEnd = kNone;
    bool generating = false;
    CItemText* holders[HolderCount] = {}; // owned, made on first use and reused
};
