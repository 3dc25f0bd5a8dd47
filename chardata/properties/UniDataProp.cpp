/*
 * One pass over the semicolon-separated lines fills five properties together. The table of
 * properties is made on construction; Read empties them, hands the lines one by one to the column
 * scan, and finishes the properties after the last line. The parser carries the line's code point
 * and range state from the first two columns to the writes for the later ones, so the columns have
 * to be taken from left to right.
 */
#include "chardata/properties/UniDataProp.h"
#include "core/base/Except.h"
#include "core/text/HexCodes.h"
#include "core/parse/StdParser.h"
#include <cwchar>
#include <new>

// The UnicodeData parser with the state of its current line.
class CUniPropParser : public CStdFileParser {
public:
    explicit CUniPropParser(CTextFile* file)
        : CStdFileParser(file, L"Unicode Character Database"), rangeEnd(false), currentCode(0) {}

    bool rangeEnd; // the line closes a range: its name holds "Last>"
    // Set from the first column; the later columns of the line are written at it.
    unsigned currentCode;
};

namespace {

// Control characters such as tabs count as blank, and so does an empty text.
bool IsBlankText(const wchar_t* text) {
    for (; *text; ++text) {
        if (*text > L' ')
            return false;
    }
    return true;
}

// The highest code point whose bracketed name never closes a range: the controls are named
// "<control>".
constexpr unsigned kLastControl = 0x9F;

// Columns count from 0, which holds the code point.
constexpr int kNameColumn = 1;
// The column of each property, in UniDataField order; the last one ends the line.
constexpr int kColumns[UniDataField::Count] = {2, 4, 5, 3, 9};

} // namespace

CUniDataProp::CUniDataProp(CTextFile& file) : CMultiProp(file) {
    CreateTable(UniDataField::Count);
}

// A table smaller than UniDataField::Count gets just the first fields, and slots beyond that count
// stay unfilled. Read goes through all the fields, so it needs a table of at least that size.
void CUniDataProp::CreateTable(int n) {
    ReleaseReference(table);
    table = new (std::nothrow) CPropertiesTable(n);
    if (!table)
        throw COutOfMemoryException();
    for (int field = 0; field < UniDataField::Count && field < n; ++field) {
        const UniDataList& list = GetUniDataList(field);
        CKeywordList names(list.entries.pairs, list.entries.count, list.name, KeywordMatch::Loose);
        CProperty* property = nullptr;
        // The explicit default makes code points that no line covers unassigned.
        if (field == UniDataField::GeneralCategory)
            property = new (std::nothrow) CProperty(names, kUnassignedCategory);
        else
            property = new (std::nothrow) CProperty(names);
        if (!property)
            throw COutOfMemoryException();
        table->SetAt(field, property);
    }
}

int CUniDataProp::Read() {
    for (int field = 0; field < UniDataField::Count; ++field)
        table->GetAt(field)->Empty();
    CUniPropParser parser(file);
    parser.SetDelimiters(L";");
    int lines = 0;
    while (parser.NextLine()) {
        ++lines;
        const wchar_t* line = parser.LineText();
        // Blank and "#" lines are not parsed but still count in the result.
        if (!IsBlankText(line) && line[0] != L'#')
            ReadFields(parser);
    }
    for (int field = 0; field < UniDataField::Count; ++field)
        table->GetAt(field)->Finish();
    return lines;
}

void CUniDataProp::Write(const CUniPropParser& parser, int field, int value) {
    // The last argument is false on the closing line of a range. After a first line at 4E00, a
    // closing line at 9FFF thus leaves 4E01..9FFE with the values of the first.
    table->GetAt(field)->WriteFrom(parser.currentCode, value, !parser.rangeEnd);
}

bool CUniDataProp::LookupName(CUniPropParser& parser, int field, int& value) {
    CProperty* property = table->GetAt(field);
    if (parser.LookupKeyword(value, &property->GetValueNames(), nullptr))
        return true;
    parser.ReportError(L"Corrupt %a property token %t", property->GetName());
    return false;
}

// Names go first, so a class number that the list names keeps its own value. Other numbers from 10
// to 199 share one value: 84, if not listed, becomes kFixedPositionClass, while an unlisted 200 is
// reported.
bool CUniDataProp::LookupCombiningClass(CUniPropParser& parser, int& value) {
    if (parser.LookupKeyword(value, &table->GetAt(UniDataField::CombiningClass)->GetValueNames(), nullptr))
        return true;
    int number = 0;
    if (parser.ParseUnsigned(number, 0) && number >= 10 && number <= 199) {
        value = kFixedPositionClass;
        return true;
    }
    parser.ReportError(L"Corrupt Combining class token: %t", nullptr);
    return false;
}

// A compatibility mapping opens with a tag, as in "<font> 0041", and the text after the tag is why
// a prefix match is used. An untagged mapping starts with a code point and is canonical.
bool CUniDataProp::LookupDecomposition(CUniPropParser& parser, int& value) {
    if (parser.LookupKeywordPrefix(value, &table->GetAt(UniDataField::DecompositionType)->GetValueNames()))
        return true;
    unsigned code = 0;
    int digits = 0;
    if (ParseHexCodePoint(parser.TokenLength(), parser.TokenText(), code, digits)) {
        value = kCanonicalDecomposition;
        return true;
    }
    parser.ReportError(L"Corrupt Compat property token: %t", nullptr);
    return false;
}

bool CUniDataProp::LookupValue(CUniPropParser& parser, int field, int& value) {
    switch (field) {
    case UniDataField::CombiningClass:
        return LookupCombiningClass(parser, value);
    case UniDataField::DecompositionType:
        return LookupDecomposition(parser, value);
    default:
        return LookupName(parser, field, value);
    }
}

void CUniDataProp::ReadFields(CUniPropParser& parser) {
    // The parser lives through the whole file, so the flag of a previous closing line must be
    // cleared.
    parser.rangeEnd = false;
    bool haveCode = false;
    // Negative until the first token. In "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N" the index runs
    // 0, 1, 2, 3, 4 and then, with a gap of 5, jumps to 9.
    int index = -1;
    while (parser.NextToken()) {
        // Runs of delimiters give no fields; the fields they leave empty still count.
        index = index < 0 ? parser.Gap() : index + parser.Gap();
        // An empty Mirrored field makes the index jump past its column, and nothing after it is
        // wanted.
        if (index > kColumns[UniDataField::Mirrored])
            return;
        int digits = 0;
        if (index == 0)
            haveCode = parser.ParseCodePoint(parser.currentCode, 0, digits);
        // This also catches a line whose first field is empty: its first token has an index above
        // 0, so no code was parsed.
        if (!haveCode) {
            // Reading on would write this line's values at the previous line's code point.
            parser.ReportError(L"Character code expected: %t\n", nullptr);
            error = true;
            return;
        }
        if (index == 0)
            continue;
        if (index == kNameColumn) {
            // The name comes before the value columns, so the flag is settled before the first
            // Write of the line.
            parser.rangeEnd = parser.TokenText()[0] == L'<' && parser.currentCode > kLastControl &&
                              wcsstr(parser.TokenText(), L"Last>");
            continue;
        }
        int field = 0;
        // A column that belongs to no property, such as 6, leaves field at Count and is passed
        // over.
        while (field < UniDataField::Count && kColumns[field] != index)
            ++field;
        int value = 0;
        // A token that cannot be read costs this one property its write; the remaining columns are
        // still taken.
        if (field < UniDataField::Count && LookupValue(parser, field, value))
            Write(parser, field, value);
        if (index == kColumns[UniDataField::Mirrored])
            return;
    }
}

CProperty* ReadGeneralCategory(CTextFile& file) {
    CUniDataProp reader(file);
    reader.Read();
    return reader.GetProperty(UniDataField::GeneralCategory);
}

CProperty* LoadGeneralCategoryFile(const wchar_t* path) {
    CTextFile file(path, false, 1252);
    return ReadGeneralCategory(file);
}
