#pragma once
#include "core/text/OwnedString.h"
#include "fonts/fonttable/FontIds.h"

// The sources that submitted the ideographs to the multi-source charts, numbered 300 to 315: China
// (301), Taiwan, Japan, Korea and the others, then Tangut (312) and the three seal sources.
constexpr int kFirstHanSource = 300;
constexpr int kLastHanSource = 315;
constexpr int kUcs2003Source = 300;

// The range whose glyphs source 300 shows; it has no key of its own.
constexpr unsigned kUcs2003First = 0x20000;
constexpr unsigned kUcs2003Last = 0x2A6DF;

struct CHanSource {
    int key;               // the Unihan key of its references; -1 for source 300
    const wchar_t* prefix; // put in front of a reference that does not already start with it
    const wchar_t* header; // the header label of its column
    unsigned short fontId; // the font its glyphs are drawn in
};

// The source's record (borrowed, static); null outside 300..315.
const CHanSource* GetHanSource(int source);

// True when Unihan data are loaded and the source has the code point: source 300 for every code of
// its range, the others when the code is in their key's set.
bool IsSourcePresent(int source, unsigned code);

// The font of the source's glyph of code: 0 (the chart font) for a source outside 300..315 and for
// the glyphs shown for noncharacters and reserved positions, which only the chart font has.
FontId GetSourceFontId(int source, unsigned code);

// The label under the source's glyph of code: "UCS2003" for source 300; else the source's reference
// for the code, with the source's prefix in front unless the reference already starts with the
// prefix's first letter (so "G0-523B" and "HB1-A440" stay as they are). A reference "KX" stands for
// the Kangxi dictionary position: "KX" and the code's kIRGKangXi value without one trailing "0".
// Empty when the source has no reference for the code.
COwnedString GetSourceGlyphLabel(int source, unsigned code);
