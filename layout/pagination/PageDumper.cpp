/*
 * Writes the pagination of the laid-out book as a text file with one semicolon-separated line per
 * page. WriteHeader puts out a dated title and the description of the fields, WritePages walks the
 * page makers in order, and both send their text through WriteLine. The two are separate calls, so
 * the caller has to write the header first for it to stand at the top.
 */
#include "layout/pagination/PageDumper.h"
#include "core/files/Path.h"
#include "core/files/TextFile.h"
#include "core/text/HexCodes.h"
#include "core/text/RefString.h"
#include "layout/blocks/BlockHead.h"
#include "layout/makers/PageMakerTable.h"
#include <cwchar>
#include <initializer_list>

namespace {

// These lines describe the format to whoever reads the file, so they must agree with the names
// PageType returns and the field order in WritePages. A new type needs a first letter other than
// E, T, N, C, B and S.
const wchar_t* const kHeaderLines[] = {
    L"#",
    L"# Pagination information",
    L"#",
    L"# Field 1: Page number",
    L"# Field 2: First character code on page, or special value",
    L"# Filed 3: Last character code on page (inclusive), or special value",
    L"# Field 4: Type of page, one of:",
    L"#\t\t\t\tEMPTY - intentionally blank page",
    L"#\t\t\t\tTEXT - title or info page, ahead of first chart",
    L"#\t\t\t\tNAME - name list",
    L"#\t\t\t\tCHART - chart table",
    L"#\t\t\t\tBOTH - combination of chart table and names list, including CJK Compatibility",
    L"#\t\t\t\tSUMMARY - Standard Variation or Alternate Glyph summary",
    L"#          New type values may be added to this file, but their first letter will remain distinct.",
    L"# Field 5: Header string (block name or empty)",
    L"#",
    L"# Normally the same character code appears on two pages, one of type CHART, and",
    L"#\tone of type NAME. Alternatively, it may appear once in a page of type BOTH; in ",
    L"# addition it may appear in one or more pages of type SUMMARY.",
    L"#",
    L"# Pages of type EMPTY and TEXT do not contain character codes and Fields 2 and 3",
    L"# will have special values that together do not form a valid Unicode range.",
    L"#",
    L"# Pagination information depends on font and configuration settings.",
    L"#",
};

// The first match wins, so the codes matter only for a page that is no summary, names list or
// chart. Of those, kNoCodePoint in both codes means EMPTY, kNoCodePoint with a last code of 0
// means TEXT, and any other pair falls through to BOTH.
const wchar_t* PageType(const CPageMaker& maker) {
    if (maker.IsSummaryPage())
        return L"SUMMARY";
    if (maker.IsNamesListPage())
        return L"NAME";
    if (maker.IsChartPage())
        return L"CHART";
    if (maker.firstCode == kNoCodePoint && maker.lastCode == kNoCodePoint)
        return L"EMPTY";
    if (maker.firstCode == kNoCodePoint && maker.lastCode == 0)
        return L"TEXT";
    return L"BOTH";
}

} // namespace

std::unique_ptr<CPageDumper> CPageDumper::Create(CTextFile& file) {
    return std::unique_ptr<CPageDumper>(new CPageDumper(file));
}

void CPageDumper::WriteLine(const wchar_t* text) {
    file.WriteWide(static_cast<int>(wcslen(text)), text);
    // The line end is added here, so callers pass text without one.
    file.WriteWide(2, L"\r\n");
}

void CPageDumper::WriteHeader() {
    // The file is being written now: its time on disk is still that of the file it replaces.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    wchar_t date[64];
    CRefString line(L"# ");
    line.AppendText(kPaginationFileName);
    line.AppendText(L" ");
    line.AppendText(FormatFileTime(64, date, now));
    WriteLine(line.Chars());
    for (const wchar_t* text : kHeaderLines)
        WriteLine(text);
}

int CPageDumper::WritePages() {
    int index = 0;
    // The first null maker ends the walk, which makes the index returned both the page count and
    // the number of lines written. Page numbers in the file therefore start at 0.
    for (; const CPageMaker* maker = GetPageMaker(index); ++index) {
        // Twelve characters hold the longest int, a sign and ten digits, with its terminator.
        wchar_t first[9], last[9], number[12];
        FormatCodePointHex(maker->firstCode, first);
        FormatCodePointHex(maker->lastCode, last);
        swprintf(number, 12, L"%d", index);
        CRefString line(number);
        for (const wchar_t* field : std::initializer_list<const wchar_t*>{
                 first, last, PageType(*maker), maker->block ? maker->block->name : L""}) {
            // The separator goes before each field, so a page without a block still has its fifth
            // field, empty: a blank first page starts with 0 and ends in ";EMPTY;".
            line.AppendText(L";");
            line.AppendText(field);
        }
        WriteLine(line.Chars());
    }
    return index;
}
