/*
 * Writes a set or a property's values as text lines of code ranges with character names. DumpSet
 * and DumpProperty split their input into runs and pass them to WriteRun, which asks CharacterName
 * for the names. The names iterator is shared by all these calls and only moves forward, so runs
 * must arrive in ascending order and one object serves a single dump.
 */
#include "chardata/properties/SetDumper.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "core/base/Messages.h"
#include "core/files/Path.h"
#include "core/sets/ReleaseReference.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

CRefString RangeText(unsigned first, unsigned last) {
    wchar_t code[9];
    FormatCodePointHex(first, code);
    CRefString text(code);
    if (first < last) {
        FormatCodePointHex(last, code);
        text.AppendText(L"..");
        text.AppendText(code);
    }
    return text;
}

// The names made by rule, null when c has none.
wchar_t* MakeRuleName(unsigned c) {
    wchar_t* (*const makers[])(unsigned) = {MakeCjkIdeographName, MakeTangutIdeographName,
                                            MakeNushuCharacterName, MakeKhitanCharacterName};
    if (wchar_t* hangul = MakeHangulSyllableName(c, false))
        return hangul;
    for (auto make : makers) {
        if (wchar_t* name = make(c))
            return name;
    }
    return nullptr;
}

} // namespace

// Drops the leading words both names share, cutting at a blank so that no word is split. DIGIT
// ZERO and DIGIT NINE share six characters, so NINE is returned.
CRefString ShortenRangeName(const wchar_t* first, const wchar_t* last) {
    int i = 0;
    int afterBlank = 0;
    for (; first[i] && first[i] == last[i]; ++i) {
        if (last[i] == L' ')
            afterBlank = i + 1;
    }
    // The first name is the whole beginning of the last one, so only the addition is returned,
    // with its leading blank: LETTER A and LETTER A WITH GRAVE give " WITH GRAVE".
    if (!first[i] && last[i] == L' ' && last[i + 1])
        return CRefString(last + i);
    // The last name ended within the shared part, as when both are equal. It is returned whole;
    // otherwise "<private use>" twice would be cut to "use>".
    if (!last[i])
        return CRefString(last);
    return CRefString(last + afterBlank);
}

CSetDumperImp::CSetDumperImp(CTextFile* file, int mode, CItem* firstItem)
    : file(file), names(firstItem), flags(mode) {}

void CSetDumperImp::Write(const wchar_t* text) {
    file->WriteWide(static_cast<int>(wcslen(text)), text);
}

void CSetDumperImp::WriteLine(const wchar_t* text) {
    Write(text);
    Write(L"\r\n");
}

void CSetDumperImp::WriteHeader() {
    CRefString line(L"# ");
    line.AppendText(file->GetFileName());
    WriteLine(line.Chars());
    // The file is being written now: its time on disk is still that of the file it replaces.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    wchar_t date[64];
    line.AssignText(L"# Date: ");
    line.AppendText(FormatFileTime(64, date, now));
    WriteLine(line.Chars());
    WriteLine(L"# Created by Tessera");
}

// Looks in the names list first, then tries the names made by rule, then falls back to a label for
// the kind of code point. Because the iterator has moved past a code it found, asking twice for
// the same code point misses the list the second time.
CRefString CSetDumperImp::CharacterName(unsigned c) {
    for (; !names.AtEnd(); names.Next()) {
        if (names.GetType() != ItemType::CharCode)
            continue;
        unsigned code = ParseHexCode(names.GetText(), nullptr, nullptr);
        // The iterator stays on this larger code, so a later call can still find it.
        if (code > c)
            break;
        if (code == c) {
            // The name is the text of the item that follows the code.
            names.Next();
            return CRefString(names.AtEnd() ? L"<end-of-file>" : names.GetText());
        }
    }
    CRefString name;
    if (wchar_t* made = MakeRuleName(c))
        name.InitAdopt(made);
    else
        name.AssignText(IsNoncharacter(c) ? L"<not a character>"
                        : IsPrivateUse(c) ? L"<private use>"
                                          : L"<reserved>");
    return name;
}

void CSetDumperImp::WriteRun(unsigned first, unsigned last, const wchar_t* valueName) {
    if (flags == DumpMode::CodePoints) {
        wchar_t code[9];
        for (unsigned c = first; c <= last; ++c) {
            FormatCodePointHex(c, code);
            CRefString line(code);
            line.AppendText(L"\t");
            line.AppendText(CharacterName(c).Chars());
            WriteLine(line.Chars());
        }
        return;
    }
    CRefString line = RangeText(first, last);
    if (flags == DumpMode::Values && valueName) {
        line.AppendText(L"; ");
        line.AppendText(valueName);
    }
    line.AppendText(L"\t# ");
    // The first name is fetched in a statement of its own because the iterator must pass first
    // before last. A run of one code point asks only once.
    CRefString firstName = CharacterName(first);
    line.AppendText(firstName.Chars());
    if (first < last) {
        line.AppendText(L"..");
        line.AppendText(ShortenRangeName(firstName.Chars(), CharacterName(last).Chars()).Chars());
    }
    WriteLine(line.Chars());
}

// An empty set brings up a message and leaves the file untouched, without even a header.
void CSetDumperImp::DumpSet(CSet* set) {
    CReleaseReference<CSet> release(set);
    if (set->IsEmpty()) {
        ShowMessageId(nullptr, IDS_NO_HIGHLIGHT_SET, MB_OK);
        return;
    }
    WriteHeader();
    for (unsigned b = set->FirstMember(0, kLastCodePoint); b <= kLastCodePoint;) {
        // e is one past the run: members 41, 42, 43 and 50 give b = 41, e = 44, then b = 50, e =
        // 51. A run up to the last code point relies on kNoCodePoint being the number after it, so
        // that e - 1 is still the run's end.
        unsigned e = b < kLastCodePoint ? set->FirstNonMember(b + 1, kLastCodePoint) : kNoCodePoint;
        WriteRun(b, e - 1, nullptr);
        b = e <= kLastCodePoint ? set->FirstMember(e, kLastCodePoint) : kNoCodePoint;
    }
    wchar_t count[9];
    // The count is written in hexadecimal, so 26 members end in 1A, and no line break follows the
    // trailer.
    FormatCodePointHex(set->Count(), count);
    CRefString trailer(L"[");
    trailer.AppendText(count);
    trailer.AppendText(L"] ");
    Write(trailer.Chars());
}

void CSetDumperImp::DumpProperty(CProperty* property) {
    CReleaseReference<CProperty> release(property);
    int n = property->GetRangeCount();
    if (n == 0) {
        ShowMessageId(nullptr, IDS_NO_HIGHLIGHT_SET, MB_OK);
        return;
    }
    WriteHeader();
    const wchar_t* rule = L"# ================================================";
    // The default's ranges are left out below, and the @missing line stands for them. A default
    // without a name leaves its value column empty.
    const wchar_t* defaultName = property->GetValueName(property->GetDefault());
    CRefString missing(L"# @missing: ");
    missing.AppendText(RangeText(0, kLastCodePoint).Chars());
    missing.AppendText(L"; ");
    missing.AppendText(defaultName ? defaultName : L"");
    for (const wchar_t* line : {rule, L"", missing.Chars(), L"", rule, L""})
        WriteLine(line);
    unsigned long total = 0;
    for (int i = 0; i < n; ++i) {
        long value = property->GetRangeValue(i);
        unsigned first = property->GetStart(i);
        unsigned end = i + 1 < n ? property->GetStart(i + 1) : kNoCodePoint;
        // Ranges that start beyond the code space are skipped too, so they count neither as lines
        // nor in the total.
        if (value == property->GetDefault() || first > kLastCodePoint)
            continue;
        WriteRun(first, end - 1, property->GetValueName(value));
        // end is exclusive: a run from 0x41 with end 0x5B adds 26.
        total += end - first;
    }
    CRefString totalLine(L"# Total code points: ");
    totalLine.AppendDecimal(static_cast<int>(total));
    WriteLine(L"");
    WriteLine(totalLine.Chars());
    WriteLine(L"");
}
