#include "chardata/unihan/UnihanProp.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include "core/containers/KeywordList.h"
#include "core/files/TextFile.h"
#include "core/parse/UTF8Parser.h"
#include "core/text/HexCodes.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cstring>
#include <cwchar>

namespace {

// A line as the data write it, taken apart without the scanner, whose tokens it agrees with.
struct CPlainLine {
    const char* code; // "U+" and the digits
    int codeLength;
    int key;
    const char* value; // null for a key that keeps no values
    int valueLength;
    bool ascii; // no byte of the value is 0x80 or above
};

// The first TAB or '#' from p on, else end; high gathers the bits 0x80 of the bytes before it.
const char* FindValueEnd(const char* p, const char* end, unsigned& high) {
    for (; p < end && *p != '\t' && *p != '#'; ++p)
        high |= static_cast<unsigned char>(*p) & 0x80;
    return p;
}

// "U+" and hex digits, a TAB and a key; for a key whose values are kept, a TAB and a value that the
// scanner takes whole as its token: up to the line end or the next TAB, not empty, without a blank
// at either end (the scanner may leave those out) and without a '#' (which starts a comment). Every
// other line goes through the scanner.
bool SplitPlainLine(const char* line, int length, CPlainLine& plain) {
    const char* end = line + length;
    if (length < 3 || line[0] != 'U' || line[1] != '+')
        return false;
    const char* p = line + 2;
    while (p < end && IsUpperHexDigit(static_cast<unsigned char>(*p)))
        ++p;
    if (p == end || *p != '\t')
        return false;
    plain.code = line;
    plain.codeLength = static_cast<int>(p - line);
    plain.key = ReadUnihanKey(++p, end);
    if (plain.key < 0)
        return false;
    plain.value = nullptr;
    if (UnihanKeyGroupOf(plain.key) == UnihanKeyGroup::None)
        return true;
    if (p == end)
        return false;
    const char* value = ++p;
    unsigned high = 0;
    p = FindValueEnd(value, end, high);
    if ((p < end && *p == '#') || p == value || *value == ' ' || p[-1] == ' ')
        return false;
    plain.value = value;
    plain.valueLength = static_cast<int>(p - value);
    plain.ascii = high == 0;
    return true;
}

} // namespace

CUnihanProp::CUnihanProp(CTextFile& file) : CUCDPropFile(file) {}

CUnihanProp::~CUnihanProp() = default;

void CUnihanProp::InitValueList() {
    data = std::make_unique<CUnihanData>();
    SetValueLists(NewUnihanKeyList(), nullptr, nullptr);
    previousToken[0] = 0;
    previousCode = kNoCodePoint;
}

int CUnihanProp::Read() {
    error = false;
    InitValueList();
    dataLines = 0;
    CUTF8Parser parser(file, values->GetListName());
    parser.SetDelimiters(L"\t");
    while (parser.NextLine())
        ReadLine(parser);
    error = dataLines == 0;
    return parser.LineNumber();
}

std::unique_ptr<CUnihanData> CUnihanProp::TakeData() {
    if (data)
        data->keySets = std::make_unique<CSetPtrArray>(valueSets);
    return std::move(data);
}

template <class Write>
bool CUnihanProp::FileValue(const CUTF8Parser& parser, int key, unsigned code, int units, Write write) {
    HashKeyChar codeKey(static_cast<int>(code));
    return !data->tables.TableOf(key)->FindOrInsert(codeKey, [&]() -> HashObject* {
        HashObjectNameArenaUnihan* value = data->StoreValue(code, units, write);
        if (!value)
            throw CExcept(IDS_UNIHAN_TOO_LARGE, 0, parser.FileName());
        return value;
    });
}

void CUnihanProp::ReadLine(CUTF8Parser& parser) {
    int length;
    const char* bytes = parser.LineBytes(length);
    CPlainLine line;
    unsigned code;
    if (!SplitPlainLine(bytes, length, line) || (code = CodeOf(line.code, line.codeLength)) == kNoCodePoint) {
        ReadTokens(parser);
        return;
    }
    // The data list the code points of a key in order, nearly all one after the other: the slot of
    // the next one comes from memory meanwhile.
    if (line.value)
        data->tables.TableOf(line.key)->Prefetch(HashKeyChar(static_cast<int>(code + 1)).Hash());
    ++dataLines;
    AddToKeySet(line.key, code);
    if (!line.value)
        return;
    int units = line.ascii ? line.valueLength : Utf8TextLength(line.valueLength, line.value);
    auto write = [&line](wchar_t* text) {
        if (line.ascii)
            WidenAscii(line.valueLength, line.value, text);
        else
            WriteUtf8Text(line.valueLength, line.value, text);
    };
    // A value that starts with a malformed sequence converts to nothing, and is reported as empty.
    if (units > 0 && FileValue(parser, line.key, code, units, write))
        return;
    // The report shows the value, the line's third token.
    for (int token = 0; token < 3; ++token)
        parser.NextToken();
    parser.ReportError(GroupMessage(line.key), nullptr);
}

void CUnihanProp::ReadTokens(CUTF8Parser& parser) {
    if (!parser.NextToken())
        return;
    unsigned code = ReadCode(parser);
    if (code == kNoCodePoint)
        return;
    ++dataLines;
    if (!parser.NextToken())
        return;
    int key = -1;
    if (parser.TokenType() != TokenKind::Word) {
        parser.ReportError(L"Unexpected token type: %t\n", nullptr);
        return;
    }
    if (!parser.ScanKeyword(key, values, nullptr)) {
        parser.ReportError(L"Corrupt token: %t\n", nullptr);
        return;
    }
    AddToKeySet(key, code);
    if (UnihanKeyGroupOf(key) == UnihanKeyGroup::None)
        return;
    bool filed = parser.NextToken() && parser.TokenLength() > 0;
    if (filed) {
        const wchar_t* value = parser.TokenText();
        int units = parser.TokenLength();
        filed = FileValue(parser, key, code, units, [value, units](wchar_t* text) {
            wmemcpy(text, value, static_cast<size_t>(units));
        });
    }
    if (!filed)
        parser.ReportError(GroupMessage(key), nullptr);
}

unsigned CUnihanProp::ReadCode(CUTF8Parser& parser) {
    if (parser.TokenType() == TokenKind::UPlusCode && previousCode != kNoCodePoint &&
        parser.MatchNarrow(previousToken))
        return previousCode;
    unsigned code;
    int count;
    bool read = parser.TokenType() == TokenKind::UPlusCode && parser.ParseCodePoint(code, 2, count) &&
                count + 2 == parser.TokenLength();
    if (!read) {
        parser.ReportError(L"Tab separated character code with U+ prefix expected: %t\n", nullptr);
        return kNoCodePoint;
    }
    // The token is "U+" and at most 7 digits.
    const wchar_t* text = parser.TokenText();
    int i = 0;
    for (; text[i]; ++i)
        previousToken[i] = static_cast<char>(text[i]);
    previousToken[i] = 0;
    previousCode = code;
    return code;
}

unsigned CUnihanProp::CodeOf(const char* token, int length) {
    // No more than "U+" and seven digits can be a code.
    if (length >= static_cast<int>(sizeof previousToken))
        return kNoCodePoint;
    if (previousCode != kNoCodePoint && memcmp(previousToken, token, static_cast<size_t>(length)) == 0 &&
        previousToken[length] == 0)
        return previousCode;
    unsigned code;
    int count;
    if (!ParseHexCodePointNarrow(token + 2, length - 2, code, count) || count + 2 != length)
        return kNoCodePoint;
    memcpy(previousToken, token, static_cast<size_t>(length));
    previousToken[length] = 0;
    previousCode = code;
    return code;
}

void CUnihanProp::AddToKeySet(int key, unsigned code) {
    CBitSet* set = GetValueSet(key);
    if (!set) {
        set = new CBitSet();
        ReplaceValueSet(key, set);
    }
    set->Add(code);
}

const wchar_t* CUnihanProp::GroupMessage(int key) {
    return GetUnihanGroup(UnihanKeyGroupOf(key)).emptyOrDuplicateMessage;
}
