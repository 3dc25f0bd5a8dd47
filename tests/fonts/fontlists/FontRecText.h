#pragma once
#include "fonts/fontlists/FontParser.h"
#include "fonts/fontlists/FontRec.h"
#include "resources/ResourceIds.h"
#include <sstream>
#include <string>
#include <vector>

// A record as one line of its fields, for tables of expected parses: face, size, weight, i, u,
// charset, then shift, minimum size, adjustment, base character, mapping, escapement and excluded
// ranges where they are set.
inline std::wstring DescribeFontRec(const CFontRec& r) {
    std::wostringstream s;
    s << r.faceName << L"," << r.size << L",w" << r.weight;
    if (r.italic)
        s << L",i";
    if (r.underline)
        s << L",u";
    s << L",c" << r.charset;
    if (r.baselineShift)
        s << L",s" << r.baselineShift;
    if (r.minimumSize)
        s << L",m" << r.minimumSize;
    if (r.combiningAdjust != 0)
        s << L",a" << r.combiningAdjust;
    s << std::hex << std::uppercase;
    if (r.baseChar)
        s << L",b" << r.baseChar;
    if (r.hasOffset)
        s << L",map " << r.firstCode << L"-" << r.lastCode << L"@" << r.offset;
    if (r.escapement)
        s << std::dec << L",e" << r.escapement << std::hex;
    if (r.limits && r.limits->GetRangeCount() > 0) {
        int n = r.limits->GetRangeCount();
        if (r.limits->GetStart(0) > 0 && r.limits->GetDefault() == CFontRec::kExcluded)
            s << L",x0-" << r.limits->GetStart(0) - 1;
        for (int i = 0; i < n; ++i) {
            long end = i + 1 < n ? r.limits->GetStart(i + 1) - 1 : CFontRec::kLastCode;
            if (r.limits->GetRangeValue(i) == CFontRec::kExcluded)
                s << L",x" << r.limits->GetStart(i) << L"-" << end;
        }
    }
    return s.str();
}

// One description line read in the list form or the table form; the caller's reference, null when
// it does not parse.
inline CFontRec* ParseFontRec(const wchar_t* line, bool tableForm = false) {
    CDynArray<wchar_t*> lines;
    lines.Add(const_cast<wchar_t*>(line));
    CFontParser parser(&lines, tableForm);
    return parser.NextLine() ? parser.ParseFontLine() : nullptr;
}

// The messages of the font description reader and of combined font list files.
inline const std::vector<int>& FontListMessageIds() {
    static const std::vector<int> ids = {IDS_FONT_R_SWITCH_EXPECTED,   IDS_FONT_INCOMPLETE_DESCRIPTION,
                                         IDS_FONT_UNEXPECTED_SWITCH,   IDS_FONT_VALUES_OUT_OF_RANGE,
                                         IDS_FONT_VALUE_OUT_OF_RANGE,  IDS_FONT_RANGE_SWITCH_EXPECTED,
                                         IDS_FONT_LIST_BAD_SECTION,    IDS_FONT_LIST_EMPTY,
                                         IDS_FONT_LIST_SECTION_MISSING};
    return ids;
}
