#pragma once
#include "core/containers/RangeTable.h"
#include <windows.h>

class CSingleFont;

// One font as a description line gives it: face and size in points, style, baseline shift, charset,
// the code mapping of an offset font and the code points it must not serve. Shared by reference
// within one thread (a load or a dialog); the last Release deletes it.
class CFontRec {
public:
    // The last code point of the code space, the end of every mapping and range.
    static constexpr int kLastCode = 0x10FFFF;
    // Limits value of a code point the font must not serve.
    static constexpr long kExcluded = 1;

    // A zeroed record of the face (at most 31 characters) and size with an empty limits table and
    // one reference for the caller.
    CFontRec(const wchar_t* face, int size);
    CFontRec(const CFontRec&) = delete;
    CFontRec& operator=(const CFontRec&) = delete;

    void AddReference() { ++refs; }
    void Release();
    int GetRefs() const { return refs; }

    // Every field of other but the reference count; the limits become a copy of other's (none when
    // other has none).
    void Assign(const CFontRec& other);
    // For a referenced record that has a face and a size: a non-empty face and a non-zero size
    // replace its own; a null face throws CNullPointerException. False when nothing was asked of
    // the record.
    bool SetFace(const wchar_t* face, int size);
    // The record of the font (null throws CNullPointerException): its LOGFONT's face, size, style,
    // charset and escapement, its shift and adjustment in whole points, its minimum size, base
    // character and mapping, and every code point outside its coverage excluded.
    void FillFromFont(CSingleFont* font);
    // The font the record describes (the caller's reference): an offset font when it has a mapping,
    // else a single font with its coverage, less the excluded code points. Null when no GDI font
    // could be made.
    CSingleFont* CreateFont() const;
    // Lets the user change the record's font in the font chooser; true when it changed.
    bool ChooseFont(HWND owner);
    // The code points the limits exclude; null when there are none (the caller's reference).
    CBitSet* ExcludedSet() const;
    // The mapped range (the whole code space without a mapping) narrowed to its first run of code
    // points the limits do not exclude; first 0x110000 and last 0 when every one is excluded. True
    // when no further included code point follows that run.
    bool GetCodeRange(int& first, int& last) const;

    wchar_t faceName[LF_FACESIZE];
    int size;               // points
    int baselineShift;      // points
    int minimumSize;        // points; 0 none
    double combiningAdjust; // points
    int escapement;         // tenths of a degree
    int weight;
    bool italic;
    bool underline;
    int charset;
    unsigned short baseChar; // 0 none
    // Code points firstCode..lastCode are drawn with the glyph codes offset + (c - firstCode).
    bool hasOffset;
    int offset;
    int firstCode;
    int lastCode;
    CRangeTable<long>* limits; // owned; kExcluded marks a code point the font must not serve
    int lineNumber;            // of the description line

private:
    ~CFontRec();
    // Whether the code point is excluded and the last code point of its limits range.
    bool ExcludedRun(int c, int& runEnd) const;

    int refs;
};
