#include "chardata/unihan/UnihanProp.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include "core/containers/KeywordList.h"
#include "core/files/TextFile.h"
#include "core/parse/UTF8Parser.h"
#include "resources/ResourceIds.h"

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

void CUnihanProp::ReadLine(CUTF8Parser& parser) {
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
    CBitSet* set = GetValueSet(key);
    if (!set) {
        set = new CBitSet();
        ReplaceValueSet(key, set);
    }
    set->Add(code);
    if (UnihanKeyGroupOf(key) != UnihanKeyGroup::None)
        StoreValue(parser, key, code);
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

void CUnihanProp::StoreValue(CUTF8Parser& parser, int key, unsigned code) {
    CHashTable* table = data->tables.TableOf(key);
    const wchar_t* message = GetUnihanGroup(UnihanKeyGroupOf(key)).emptyOrDuplicateMessage;
    HashKeyChar codeKey(static_cast<int>(code));
    if (!parser.NextToken() || parser.TokenLength() == 0 || table->Find(codeKey)) {
        parser.ReportError(message, nullptr);
        return;
    }
    HashObjectNameArenaUnihan* value = data->StoreValue(code, parser.TokenText(), parser.TokenLength());
    if (!value)
        throw CExcept(IDS_UNIHAN_TOO_LARGE, 0, parser.FileName());
    table->Insert(codeKey, value);
}
