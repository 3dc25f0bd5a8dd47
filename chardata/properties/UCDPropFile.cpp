/*
 * Lines of a code point or range and a value become one set of code points per value, and the sets
 * are then merged into a single property. Read has the value lists built before the first line,
 * because lookups need them. A data line goes straight into a set, while an "@missing" line is
 * queued until the last line is read, when it is known which code points were listed.
 * BuildProperty works on the sets Read left, does not change them, and gives no property when two
 * of them overlap.
 */
#include "chardata/properties/UCDPropFile.h"
#include "core/base/Except.h"
#include "core/sets/SetAlgebra.h"
#include "core/parse/TokParser.h"
#include <cwchar>
#include <map>
#include <memory>
#include <new>

namespace {

bool EqualsNoCase(const wchar_t* a, const wchar_t* b) {
    return CompareKeywordNoCase(a, b) == 0;
}

CBitSet* NewSet() {
    auto* set = new (std::nothrow) CBitSet();
    if (!set)
        throw COutOfMemoryException();
    return set;
}

} // namespace

MissingValueKind::Value ClassifyMissingValue(const wchar_t* text) {
    if (EqualsNoCase(text, L"<none>"))
        return MissingValueKind::None;
    if (EqualsNoCase(text, L"Yes") || EqualsNoCase(text, L"No"))
        return MissingValueKind::YesNo;
    if (EqualsNoCase(text, L"<code point>"))
        return MissingValueKind::CodePoint;
    return text[0] == L'<' ? MissingValueKind::Other : MissingValueKind::Name;
}

CUCDPropFile::CUCDPropFile(CTextFile& file)
    : CPropFile(file), anyToken(false), addValues(false), values(nullptr), combinedValues(nullptr),
      aliases(nullptr), currentSet(nullptr), currentValue(-1), defaultValue(-1),
      defaultKind(MissingValueKind::None) {}

CUCDPropFile::~CUCDPropFile() {
    ReleaseReference(currentSet);
    SetValueLists(nullptr, nullptr, nullptr);
}

// The held lists are deleted before the new ones are stored, so a list that is already held must
// not be passed in again.
void CUCDPropFile::SetValueLists(CKeywordList* newValues, CKeywordList* newCombined,
                                 CKeywordList* newAliases) {
    delete values;
    delete combinedValues;
    delete aliases;
    values = newValues;
    combinedValues = newCombined;
    aliases = newAliases;
}

void CUCDPropFile::ReplaceValueSet(int value, CBitSet* set) {
    if (value >= valueSets.GetCount())
        valueSets.Grow(value + 1 - valueSets.GetCount());
    valueSets.Replace(value, set);
}

// The set is made on first use and its reference goes to the array, so the caller only borrows it.
CBitSet* CUCDPropFile::ValueSet(int value) {
    CBitSet* set = valueSets.GetAt(value);
    if (!set) {
        set = NewSet();
        ReplaceValueSet(value, set);
    }
    return set;
}

int CUCDPropFile::Read() {
    valueSets.ReleaseAll();
    InitValueList();
    // The array has just dropped its sets. With currentValue back at -1 the first Record fetches
    // its set from the array again instead of adding to one the array no longer holds.
    ReleaseReference(currentSet);
    currentValue = -1;
    missing.clear();
    defaultValue = -1;
    defaultKind = MissingValueKind::None;
    // The list name goes to the parser here, which is one reason InitValueList has to run earlier.
    CTokParser parser(file, values ? values->GetListName() : L"");
    int lines = 0;
    while (parser.NextLine()) {
        ++lines;
        ReadLine(parser);
    }
    ReleaseReference(currentSet);
    ApplyMissingDefaults();
    return lines;
}

void CUCDPropFile::ReadLine(CTokParser& parser) {
    if (!parser.NextToken())
        return;
    if (parser.TokenType() == TokenKind::CommentDirective) {
        ReadDirective(parser);
        return;
    }
    unsigned first = 0;
    unsigned last = 0;
    if (!ParseCodeOrRange(parser, first, last)) {
        parser.ReportError(L"Character code or range expected: %t\n", nullptr);
        error = true;
        return;
    }
    if (!parser.NextToken())
        return;
    int kind = parser.TokenType();
    if (kind == TokenKind::CommentDirective) {
        ReadDirective(parser);
        return;
    }
    // A decimal second field drops the line without a report. As this test comes before the one
    // below, it holds even when anyToken is set.
    if (kind == TokenKind::Decimal)
        return;
    if (kind != TokenKind::Word && kind != TokenKind::Hex && !anyToken) {
        parser.ReportError(L"Unexpected token type: %t\n", nullptr);
        error = true;
        return;
    }
    // With a combined list LookupValue moves the parser on to the next token, so the name is kept
    // here for AddValue.
    CRefString name(parser.TokenText());
    int value = 0;
    CRefString valueText;
    if (!LookupValue(parser, false, value, valueText)) {
        // With a closed list an unknown value is reported and the line dropped, but error stays as
        // it was, unlike for a bad code or token type.
        if (!addValues) {
            parser.ReportError(L"Corrupt or unsupported value: %t\n", nullptr);
            return;
        }
        value = AddValue(name.Chars());
    }
    // For a single code point last may not be above first, so 0041 alone is recorded as the range
    // 0041..0041.
    Record(first, last > first ? last : first, value);
}

void CUCDPropFile::ReadDirective(CTokParser& parser) {
    if (!parser.MatchExact(L"missing")) {
        parser.ReportError(L"Unknown directive: %t\n", nullptr);
        return;
    }
    unsigned first = 0;
    unsigned last = 0;
    int digits = 0;
    // A real range is demanded here: a single code point, where first is not below last, is
    // refused.
    if (!parser.NextToken() || !parser.ParseCodeRange(first, last, digits) || first >= last) {
        parser.ReportError(L"Character code range or value for default missing or invalid: %t\n", nullptr);
        error = true;
        return;
    }
    if (!parser.NextToken()) {
        parser.ReportError(L"Value for default missing\n", nullptr);
        error = true;
        return;
    }
    int value = 0;
    CRefString valueText;
    // Prefixes are allowed for defaults, though not for data lines.
    bool found = LookupValue(parser, true, value, valueText);
    int kind = ClassifyMissingValue(valueText.Chars());
    defaultKind = kind;
    // "<code point>" stands for each code point's own value, which no single set can express, so
    // it is never queued. The first queued line also fixes defaultValue; later ones affect just
    // their ranges.
    if (found && kind != MissingValueKind::CodePoint) {
        if (missing.empty())
            defaultValue = value;
        missing.push_back({first, last, value});
    } else if (!found && kind == MissingValueKind::Name) {
        parser.ReportError(L" Invalid value for default: %t\n", nullptr);
    }
}

// The order matters: an exact name or alias wins over a name that merely matches as a prefix.
bool CUCDPropFile::FindName(const wchar_t* name, bool allowPrefix, int& value) const {
    return values->Find(name, value) || (aliases && aliases->Find(name, value)) ||
           (allowPrefix && values->FindPrefix(name, value));
}

// For a combined list value is filled twice: first with the number of the property name, then with
// the number of the joined entry. "X" followed by the word "N" is looked up as "X=N"; if no word
// follows, "X" is looked up alone. After a false return value may still hold the property number,
// so callers must not use it.
bool CUCDPropFile::LookupValue(CTokParser& parser, bool allowPrefix, int& value, CRefString& valueText) {
    CRefString name(parser.TokenText());
    valueText = name;
    if (!values || !FindName(name.Chars(), allowPrefix, value))
        return false;
    if (!combinedValues)
        return true;
    CRefString entry = name;
    if (parser.NextToken()) {
        valueText.AssignText(parser.TokenText());
        if (parser.TokenType() == TokenKind::Word) {
            entry.AppendText(L"=");
            entry.AppendText(parser.TokenText());
        }
    }
    return combinedValues->Find(entry.Chars(), value);
}

// The new number is one above the highest in use, not the count, since the numbers may have gaps:
// 0, 1 and 5 give 6, and an empty list gives 0.
int CUCDPropFile::AddValue(const wchar_t* name) {
    int next = 0;
    for (int i = 0; i < values->GetCount(); ++i) {
        if (values->GetAt(i).value >= next)
            next = values->GetAt(i).value + 1;
    }
    KeywordPair pair = {next, name};
    return values->Add(pair);
}

// Neighbouring lines often share a value, so the set of the previous line is kept, with a
// reference of its own, and looked up again only when the value changes.
void CUCDPropFile::Record(unsigned first, unsigned last, int value) {
    if (value != currentValue || !currentSet) {
        ReleaseReference(currentSet);
        currentSet = ValueSet(value);
        currentSet->AddReference();
        currentValue = value;
    }
    currentSet->AddRange(first, last);
}

// Without a combined list all values count as one property, 0, and so compete for the same code
// points. Otherwise the entry's text before "=" is looked up among the property names; an entry
// without "=" is its own property name, and a value with no entry gives -1.
int CUCDPropFile::PropertyOf(int value) const {
    if (!combinedValues)
        return 0;
    for (int i = 0; i < combinedValues->GetCount(); ++i) {
        const Keyword& entry = combinedValues->GetAt(i);
        if (entry.value != value)
            continue;
        const wchar_t* equals = wcschr(entry.name, L'=');
        CRefString name;
        name.InitFromTextN(entry.name, equals ? static_cast<int>(equals - entry.name) : -1);
        int property = -1;
        values->Find(name.Chars(), property);
        return property;
    }
    return -1;
}

// The "@missing" lines are taken from the last: each gives its value to the code points of its range
// that neither a line of the file nor a later "@missing" line of the same property gave one.
void CUCDPropFile::ApplyMissingDefaults() {
    std::map<int, std::unique_ptr<CBitSet>> given; // per property
    for (auto range = missing.rbegin(); range != missing.rend(); ++range) {
        int property = PropertyOf(range->value);
        std::unique_ptr<CBitSet>& taken = given[property];
        // The first queued line met for a property collects what the data lines gave that
        // property. Sets of other properties are left out, as a code point listed for one may
        // still need the default of another.
        if (!taken) {
            taken.reset(NewSet());
            for (int v = 0; v < valueSets.GetCount(); ++v) {
                if (valueSets.GetAt(v) && PropertyOf(v) == property)
                    UnionInto(valueSets.GetAt(v), taken.get());
            }
        }
        CBitSet* set = ValueSet(range->value);
        // This walks the gaps of taken within the range. For 0..9 with 3..5 taken, b = 0 and e = 3
        // add 0..2; then b = 6 finds no further member, so 6..9 is added and kNoCodePoint ends the
        // loop.
        for (unsigned b = taken->FirstNonMember(range->first, range->last); b <= range->last;) {
            unsigned e = taken->FirstMember(b, range->last);
            set->AddRange(b, e > range->last ? range->last : e - 1);
            b = e > range->last ? kNoCodePoint : taken->FirstNonMember(e, range->last);
        }
        // The range now counts as taken, so lines earlier in the file cannot give its code points
        // a second value of this property.
        taken->AddRange(range->first, range->last);
    }
}

CProperty* CUCDPropFile::BuildProperty() const {
    struct Run {
        CBitSet* set;
        int value;
        unsigned start;
        unsigned end;
    };
    if (!values)
        return nullptr;
    // There is one run per non-empty set: its current stretch of members, with end being the first
    // code point after it.
    std::vector<Run> runs;
    for (int v = 0; v < valueSets.GetCount(); ++v) {
        CBitSet* set = valueSets.GetAt(v);
        unsigned start = set ? set->FirstMember(0, kLastCodePoint) : kNoCodePoint;
        if (start <= kLastCodePoint)
            runs.push_back({set, v, start, set->FirstNonMember(start, kLastCodePoint)});
    }
    auto* property = new (std::nothrow) CProperty(combinedValues ? *combinedValues : *values, defaultValue);
    if (!property)
        throw COutOfMemoryException();
    // The run that starts first is written when no other run starts before it ends; runs of one set
    // never overlap, so any code point in two sets shows here.
    for (;;) {
        Run* next = nullptr;
        unsigned following = kNoCodePoint;
        for (Run& run : runs) {
            if (run.start > kLastCodePoint)
                continue;
            // A new lowest start pushes the former lowest into following, so following ends up as
            // the lowest start among the other runs. Two equal starts reach the else branch and
            // show up as an overlap below.
            if (!next || run.start < next->start) {
                if (next)
                    following = next->start;
                next = &run;
            } else if (run.start < following) {
                following = run.start;
            }
        }
        if (!next)
            break;
        // A run over 0..4 has end 5: a following start of 5 merely adjoins it, while 4 lies in
        // both sets. Sets of different properties in a combined list count too, so a code point
        // with values for two properties also ends in null.
        if (following < next->end) {
            property->Release();
            return nullptr;
        }
        property->WriteRun(next->start, next->end, next->value);
        // The run moves on to the next stretch of its set. A start of kNoCodePoint retires it, and
        // the loop ends when all runs are retired.
        next->start =
            next->end <= kLastCodePoint ? next->set->FirstMember(next->end, kLastCodePoint) : kNoCodePoint;
        if (next->start <= kLastCodePoint)
            next->end = next->set->FirstNonMember(next->start, kLastCodePoint);
    }
    property->Finish();
    return property;
}
