#pragma once
#include "layout/elements/PatternFormat.h"
#include "layout/elements/TextLine.h"

// A text line that owns its text, an array from new[] that it frees.
class CTextLabel : public CTextLine {
public:
    // Takes text; spacings, indents and the height limit are 0.
    CTextLabel(CPageElem* next, wchar_t* text, const RECT& r, FontId fontId, unsigned short flags);
    // The default style of CTextLine, over the taken text.
    CTextLabel(CPageElem* next, wchar_t* text);
    ~CTextLabel() override;

    // The whole string-table entry of the module in a new array (empty when missing); null
    // when memory runs out.
    static wchar_t* NewResourceText(HINSTANCE module, unsigned id);
};

// The text of a string-table entry.
class CTextLabelFromIDS : public CTextLabel {
public:
    CTextLabelFromIDS(FontId fontId, const RECT& r, CPageElem* next, unsigned stringId, unsigned short flags);
};

// A string-table entry used as a pattern for the arguments (FormatPattern), in "Block Header".
class CTextLabelFromIDSAndInts : public CTextLabel {
public:
    CTextLabelFromIDSAndInts(const RECT& r, CPageElem* next, unsigned stringId, const CFormatArgs& args,
                             unsigned short flags);
};

// A given pattern with the arguments (FormatPattern), in "Block Header".
class CTextLabelFromStringAndInts : public CTextLabel {
public:
    CTextLabelFromStringAndInts(const RECT& r, CPageElem* next, const wchar_t* pattern,
                                const CFormatArgs& args, unsigned short flags);
};
