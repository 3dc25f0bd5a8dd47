#pragma once
#include "layout/entries/CharEntry.h"

// An entry whose name is made from its code: the code line, the name line and the lines a subclass
// puts after them.
class CCharEntryGenerated : public CCharEntry {
public:
    ~CCharEntryGenerated() override;

    const wchar_t* Name() const { return name; }

protected:
    // Takes the name (null: no name line) and the chain of lines after it (taken).
    CCharEntryGenerated(unsigned code, CBookFormat* format, const RECT& r, wchar_t* name, CPageElem* after);

private:
    wchar_t* name;      // owned
    wchar_t digits[10]; // the code as the name ends with it
};

class CCharEntrySeal : public CCharEntryGenerated {
public:
    CCharEntrySeal(unsigned code, CBookFormat* format, const RECT& r);
};

class CCharEntryTangut : public CCharEntryGenerated {
public:
    CCharEntryTangut(unsigned code, CBookFormat* format, const RECT& r);
};

class CCharEntryKhitan : public CCharEntryGenerated {
public:
    CCharEntryKhitan(unsigned code, CBookFormat* format, const RECT& r);
};

class CCharEntryNushu : public CCharEntryGenerated {
public:
    CCharEntryNushu(unsigned code, CBookFormat* format, const RECT& r);
};

// A Hangul syllable: in the book style with its decomposition line, in the ISO style with the
// alternative short names in its name.
class CCharEntryHangul : public CCharEntryGenerated {
public:
    CCharEntryHangul(unsigned code, CBookFormat* format, const RECT& r);
    ~CCharEntryHangul() override;

private:
    wchar_t* decomposition; // owned; null in the ISO style
};
