/*
 * Two constant tables give each fixed font ID its texts: the name shown in the dialogs, the
 * section of the CJK font list, and the value name its description is stored under. Position alone
 * ties a row to its ID, so both tables must follow the order of the FixedFont enumeration.
 */
#include "fonts/fonttable/FontIds.h"

namespace {

// A row too few would still compile and leave the last one with null pointers. Unihan Radical (ID
// 25) has a section although IsCjkSourceId starts at 27, so tables from before the CJK sources are
// still read for it.
const CFixedFontInfo kFixedFonts[kFixedFontCount] = {
    {L"Chart Font", L""},
    {L"PopUp Font", L""},
    {L"Namelist Font", L""},
    {L"Other line", L""},
    {L"PopUp Han", L""},
    {L"Code point", L""},
    {L"Block Header", L""},
    {L"Row/Column Label", L""},
    {L"Page Number", L""},
    {L"Text label", L""},
    {L"CType", L""},
    {L"Name line", L""},
    {L"Subhead font", L""},
    {L"Page header", L""},
    {L"Code in list", L""},
    {L"Popup code point", L""},
    {L"ISO Page Header", L""},
    {L"ISO Page Number", L""},
    {L"ISO Namelist", L""},
    {L"ISO Table Header", L""},
    {L"Notice", L""},
    {L"Page header left", L""},
    {L"Page header right", L""},
    {L"Unihan Code Label", L""},
    {L"Unihan Info", L""},
    {L"Unihan Radical", L"RADICAL"},
    {L"Popup Label", L""},
    {L"G Source", L"GSOURCE"},
    {L"T Source", L"TSOURCE"},
    {L"J Source", L"JSOURCE"},
    {L"K Source", L"KSOURCE"},
    {L"KP Source", L"KPSOURCE"},
    {L"V Source", L"VSOURCE"},
    {L"H Source", L"HSOURCE"},
    {L"M Source", L"MSOURCE"},
    {L"U Source", L"USOURCE"},
    {L"B Source", L"BSOURCE"},
    {L"Main Tangut", L"TANGUT"},
    {L"Tangut Radical", L"TANGUTRADICAL"},
    {L"UK Source", L"UKSOURCE"},
    {L"S Source", L"SSOURCE"},
    {L"Seal", L"SEAL"},
    {L"Seal Modern", L"SEALMODERN"},
    {L"Seal Radical", L"SEALRADICAL"},
    {L"Nushu", L"NUSHU"},
    {L"Seal QJZ", L"SEALQJZ"},
    {L"Seal DYC", L"SEALDYC"},
};

} // namespace

// The index is not checked here: the dynamic IDs start right after the last row, at 47.
const CFixedFontInfo& FixedFontInfo(FontId fixed) {
    return kFixedFonts[fixed];
}

// Shifted by one against the IDs: Row/Column Label is ID 7 and its value name is entry 8. Values
// already saved are found by these spellings, so changing one cuts them off.
const wchar_t* const g_FontValueNames[kFontValueNameCount] = {
    L"NumberOfFonts",  L"ChartFont",      L"PopUpFont",      L"NamelistFont",    L"Otherline",
    L"PopUpHan",       L"Codepoint",      L"BlockHeader",    L"RowColumnLabel",  L"PageNumber",
    L"Textlabel",      L"CType",          L"Nameline",       L"Subheadfont",     L"Pageheader",
    L"Codeinlist",     L"Popupcodepoint", L"ISOPageHeader",  L"ISOPageNumber",   L"ISONamelist",
    L"ISOTableHeader", L"Notice",         L"Pageheaderleft", L"Pageheaderright", L"UnihanCodeLabel",
    L"UnihanInfo",     L"UnihanRadical",  L"PopupLabel",     L"GSource",         L"TSource",
    L"JSource",        L"KSource",        L"KPSource",       L"VSource",         L"HSource",
    L"MSource",        L"USource",        L"BSource",        L"MainTangut",      L"TangutRadical",
    L"UKSource",       L"SSource",        L"Seal",           L"SealModern",      L"SealRadical",
    L"Nushu",          L"SealQJZ",        L"SealDYC",
};
