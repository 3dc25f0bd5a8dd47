/*
 * Reads a data file with one code point or range and one value name per line into a single
 * property. Read empties the property, writes a run for each line it can resolve and finally fills
 * the rest with the default. An unreadable code column or an unexpected token kind sets error; a
 * missing or unknown value is only reported, and its code points are left to the default.
 */
#include "chardata/properties/SingleEnumPropFile.h"
#include "core/base/Except.h"
#include "core/parse/TokParser.h"
#include <new>

CSingleEnumPropFile::CSingleEnumPropFile(CTextFile& file, const CKeywordList& values, bool allowEmpty)
    : CPropFile(file), values(&values), property(nullptr), allowEmpty(allowEmpty) {}

CSingleEnumPropFile::~CSingleEnumPropFile() {
    ReleaseReference(property);
}

void CSingleEnumPropFile::CreateProperty() {
    if (!property) {
        property = new (std::nothrow) CProperty(*values);
        if (!property)
            throw COutOfMemoryException();
    }
    property->Empty();
}

CProperty* CSingleEnumPropFile::GetProperty() {
    if (property)
        property->AddReference();
    return property;
}

void CSingleEnumPropFile::AddRange(unsigned first, unsigned last, int value) {
    // last is 0 for a single code point, so the larger of the two counts: 0x41 with 0 ends at
    // 0x42, and 0x41..0x5A ends at 0x5B.
    property->WriteRun(first, (last > first ? last : first) + 1, value);
}

void CSingleEnumPropFile::ReadDirective(CTokParser& parser, bool& missingSeen) {
    if (!parser.MatchExact(L"missing")) {
        parser.ReportError(L"Unknown directive: %t\n", nullptr);
        return;
    }
    if (missingSeen) {
        parser.ReportError(L"Duplicate directive ignored: %t\n", nullptr);
        return;
    }
    // Set before the checks, so even a malformed first directive makes later ones duplicates.
    missingSeen = true;
    unsigned first = 0;
    unsigned last = 0;
    int digits = 0;
    if (!parser.NextToken() || !parser.ParseCodeRange(first, last, digits)) {
        parser.ReportError(L"Character code range for default expected: %t\n", nullptr);
        return;
    }
    // Only a default for the whole code space is accepted, since the property holds just one.
    if (first != 0 || last != kLastCodePoint) {
        parser.ReportError(L"Invalid range for default: %t\n", nullptr);
        return;
    }
    int value = 0;
    if (parser.NextToken() && parser.LookupKeyword(value, &property->GetValueNames(), nullptr))
        property->SetDefault(value);
    else
        parser.ReportError(L"Invalid or corrupt 'missing' value: %t\n", nullptr);
}

int CSingleEnumPropFile::Read() {
    CreateProperty();
    CTokParser parser(file, property->GetName());
    bool missingSeen = false;
    int lines = 0;
    while (parser.NextLine()) {
        // Blank, comment and faulty lines count as well.
        ++lines;
        if (!parser.NextToken())
            continue;
        if (parser.TokenType() == TokenKind::CommentDirective) {
            ReadDirective(parser, missingSeen);
            continue;
        }
        unsigned first = 0;
        unsigned last = 0;
        if (!ParseCodeOrRange(parser, first, last)) {
            parser.ReportError(L"Character code or range expected: %t\nCheck use of semicolon\n", nullptr);
            error = true;
            continue;
        }
        int kind = parser.NextToken() ? parser.TokenType() : TokenKind::Empty;
        int value = 0;
        if (kind == TokenKind::Empty) {
            // Nothing is written for an empty value, so the code points become part of the next
            // gap.
            if (!allowEmpty)
                parser.ReportError(L"A property value is missing\n", nullptr);
        } else if (kind != TokenKind::Hex && kind != TokenKind::Word) {
            parser.ReportError(L"Unexpected token type: %t\n", nullptr);
            error = true;
        } else if (parser.LookupKeyword(value, &property->GetValueNames(), nullptr)) {
            AddRange(first, last, value);
        } else {
            parser.ReportError(L"Corrupt or unsupported property value: %t\n", nullptr);
        }
    }
    // Without this the last run's value would extend to the end of the code space.
    property->Finish();
    return lines;
}
