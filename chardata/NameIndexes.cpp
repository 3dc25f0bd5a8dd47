/*
 * Catches names that clash, and codes that are given two names, while a names list is parsed.
 * ResetNameIndexes must size the tables a load needs; without that an insert stores nothing and
 * the comparisons stay silent. The checks file a key together with its code or name and report
 * when the table already holds an equal key with other contents, so the first entry stays and
 * later ones are measured against it. Cross references are also gathered by target, apart from
 * those checks.
 */
#include "chardata/NameIndexes.h"
#include "chardata/CheckSets.h"
#include "chardata/DiagnosticFlags.h"
#include "chardata/GeneratedNames.h"
#include "core/BitSet.h"
#include "core/CharNames.h"
#include "core/HashObject.h"
#include "core/HexCodes.h"
#include "core/ParseReports.h"
#include <cwchar>
#include <initializer_list>

CHashTable g_UniqueNameIndex;
CHashTable g_LooseNameIndex;
// Maps the target of a cross reference to the name first given for it.
CHashTable g_CodeNameIndex;
// Maps a target code to the codes whose lines refer to it.
CHashTable g_CrossRefIndex;

namespace {

constexpr int kEmptyNameId = 1126;
constexpr int kNameTwiceId = 1186;
constexpr int kCodeTwiceId = 1185;
constexpr int kLooseTwiceId = 1187;
constexpr wchar_t kCrossRefArrow = 0x2192;

// The target of a cross reference "U+2192, space, code": valid when 4 to 6 hex digits stand there.
bool CrossRefTarget(const wchar_t* text, unsigned& target, const wchar_t*& end) {
    // On this return target and end are left unset, so a caller must test the answer before it
    // reads either.
    if (text[0] != kCrossRefArrow || text[1] != L' ')
        return false;
    bool valid = false;
    target = ParseHexCode(text + 2, &end, &valid);
    return valid;
}

const wchar_t kLooseRemark[] = L"\n\n(This program also flags character names that differ only by LIGATURE "
                               L"or\nSYMBOL, which, while discouraged, is not formally prohibited.)";

struct LooseWord {
    const wchar_t* word;
    int length;
    // Codes whose names keep the word, because without it they would match another character:
    // dropping SYMBOL from 03F4 GREEK CAPITAL THETA SYMBOL would give the key of 0398 GREEK
    // CAPITAL LETTER THETA.
    std::initializer_list<unsigned> keptFor;
};

const LooseWord kLooseWords[] = {
    {L"LETTER", 6, {}},
    {L"DIGIT", 5, {}},
    {L"CHARACTER", 9, {0x0094}},
    {L"LIGATURE", 8, {}},
    {L"SYMBOL",
     6,
     {0x03F4, 0x109E, 0x237E, 0x1D6B9, 0x1D6F3, 0x1D72D, 0x1D767, 0x1D7A1, 0x1F313, 0x1F317, 0x1F6BC}},
};

// The length of the loose word that starts at name[i] and is dropped for code, else 0.
int DroppedWordAt(unsigned code, const wchar_t* name, int i, int length) {
    for (const LooseWord& w : kLooseWords) {
        // The length test keeps the comparison inside the name, which need not end at length.
        if (w.length > length - i || wcsncmp(name + i, w.word, w.length) != 0)
            continue;
        for (unsigned kept : w.keptFor)
            if (kept == code)
                return 0;
        return w.length;
    }
    return 0;
}

// Files key for code; answers the code filed under an equal key before, else code itself (also when
// the index has no room or was not sized for this load).
unsigned FileCode(CHashTable& index, const wchar_t* key, unsigned code) {
    auto* object = new HashObjectCode(key, static_cast<int>(code));
    CHashTable::InsertResult result = index.Insert(object->GetKey(), object);
    if (result.outcome == CHashTable::Outcome::Stored)
        return code;
    delete object;
    // An equal key filed earlier under the same code also answers code, so callers take filed ==
    // code to mean no clash.
    return result.existing ? static_cast<unsigned>(static_cast<HashObjectCode*>(result.existing)->GetCode())
                           : code;
}

// Quotes only quotedLength characters and puts the newer code before the one filed first.
CRefString TwiceText(const wchar_t* quoted, int quotedLength, unsigned code, unsigned filed) {
    CRefString text(L"\"");
    text.AppendTextN(quoted, quotedLength);
    text.AppendText(L"\"\n for ");
    text.AppendCodePointHex(code);
    text.AppendText(L" and ");
    text.AppendCodePointHex(filed);
    return text;
}

// Names such as <control> stand for many codes, so equal ones are no clash.
bool IsSpecialName(const wchar_t* name) {
    return name[0] == L'<' || name[0] == L'(';
}

} // namespace

// The cross reference table is reset whatever the flags are, because RecordCrossReference fills it
// without asking them.
void ResetNameIndexes(DWORD flags) {
    if (flags & DiagnosticFlag::UniqueNames)
        g_UniqueNameIndex.Reset(true, kNameIndexSize);
    if (flags & DiagnosticFlag::LooseNames)
        g_LooseNameIndex.Reset(true, kNameIndexSize);
    if (flags & DiagnosticFlag::CrossReferences)
        g_CodeNameIndex.Reset(true, kNameIndexSize);
    g_CrossRefIndex.Reset(true, kNameIndexSize);
}

// Leaves g_CrossRefIndex alone, so the references gathered by target outlast the check tables.
void EmptyNameIndexes() {
    g_UniqueNameIndex.Clear();
    g_LooseNameIndex.Clear();
    g_CodeNameIndex.Clear();
}

CRefString MakeLooseKey(unsigned code, const wchar_t* name, int length) {
    CRefString key;
    wchar_t* out = key.GetBuffer(length);
    int n = 0;
    for (int i = 0; i < length && name[i] != L'*' && name[i] != L'('; ++i) {
        if (int word = DroppedWordAt(code, name, i, length)) {
            // Lands on the character behind the word, which the loop's ++i then passes too: in
            // LATIN SMALL LETTER A the word starts at 12, i becomes 18, the blank, and the loop
            // goes on at 19 with A. The key is LATINSMALLA.
            i += word;
            continue;
        }
        wchar_t c = name[i];
        // A hyphen inside a word goes; one at the start or behind a blank stays. TIBETAN LETTER -A
        // gives TIBETAN-A, its blank having gone with LETTER, and so keeps apart from TIBETANA for
        // TIBETAN LETTER A. 1180 keeps its hyphen because HANGUL JUNGSEONG O-E would otherwise
        // match HANGUL JUNGSEONG OE.
        bool kept = c == L' '   ? i + 1 < length && name[i + 1] == L'-'
                    : c == L'-' ? i == 0 || name[i - 1] == L' ' || code == 0x1180
                                : true;
        if (kept)
            out[n++] = c;
    }
    out[n] = 0;
    return key;
}

void CheckUniqueName(int length, const wchar_t* name, CParseContext& context, unsigned code) {
    if (IsSpecialName(name))
        return;
    // A name equal to an earlier one can draw two reports, one from each index.
    if (g_DiagnosticFlags & DiagnosticFlag::LooseNames)
        CheckLooseName(context, code, name, length);
    // The index compares its keys without regard to case but hashes them as they stand, so the
    // name is filed in one case for equal names to meet.
    CRefString folded;
    folded.InitFromTextN(name, length);
    CharUpperBuffW(folded.GetWritable(), static_cast<DWORD>(folded.Length()));
    unsigned filed = FileCode(g_UniqueNameIndex, folded.Chars(), code);
    if (filed != code)
        ReportParseError(kNameTwiceId, context, TwiceText(name, length, code, filed).Chars(), L"");
}

void CheckLooseName(CParseContext& context, unsigned code, const wchar_t* name, int length) {
    if (IsSpecialName(name))
        return;
    // An empty name is reported but not filed, or empty names would clash with each other under
    // one empty key.
    if (length == 0) {
        ReportParseCodeError(L"", context, kEmptyNameId, code);
        return;
    }
    CRefString key = MakeLooseKey(code, name, length);
    unsigned filed = FileCode(g_LooseNameIndex, key.Chars(), code);
    if (filed == code)
        return;
    // Quotes the shared key, not the name, to show what both names reduce to.
    CRefString text = TwiceText(key.Chars(), key.Length(), code, filed);
    text.AppendText(kLooseRemark);
    ReportParseError(kLooseTwiceId, context, text.Chars(), L"");
}

// The first name filed for a code stays, so a third name is compared with it and not with the
// second.
void CheckCodeName(CParseContext& context, unsigned code, const wchar_t* name) {
    auto* object = new HashObjectName(name, static_cast<int>(code));
    CHashTable::InsertResult result = g_CodeNameIndex.Insert(object->GetKey(), object);
    if (result.outcome == CHashTable::Outcome::Stored)
        return;
    delete object;
    // Neither stored nor found: the index had no room or was not sized, and there is nothing to
    // compare.
    if (!result.existing)
        return;
    const wchar_t* filed = static_cast<HashObjectName*>(result.existing)->GetName();
    if (CompareCharNames(name, filed) == 0)
        return;
    CRefString text;
    text.AppendCodePointHex(code);
    text.AppendText(L" for \"");
    text.AppendText(name);
    text.AppendText(L"\"\nand\n \"");
    text.AppendText(filed);
    text.AppendText(L"\"");
    ReportParseError(kCodeTwiceId, context, text.Chars(), L"");
}

void CheckCrossRefName(const wchar_t* text, CParseContext& context, int length, bool iso,
                       const wchar_t* noncharacterText) {
    unsigned target;
    const wchar_t* end;
    if (!CrossRefTarget(text, target, end))
        return;
    // The target counts as referenced even when no name follows it.
    if (g_ReferencedCodes)
        g_ReferencedCodes->Add(target);
    const wchar_t* textEnd = text + length;
    // Asks for a blank and at least one character behind the code, so the length taken below is 1
    // or more.
    if (end >= textEnd || *end != L' ' || end + 1 >= textEnd)
        return;
    CRefString name;
    name.InitFromTextN(end + 1, static_cast<int>(textEnd - end - 1));
    if (iso && IsNoncharacter(target))
        name.AssignText(noncharacterText);
    CheckCodeName(context, target, name.Chars());
}

// Files who refers to the target: lines of 0041 and 0391 that point to 0410 leave one map, filed
// under 0410, holding both codes.
void RecordCrossReference(const wchar_t* text, unsigned referringCode) {
    unsigned target;
    const wchar_t* end;
    if (!CrossRefTarget(text, target, end))
        return;
    HashKeyChar key(static_cast<int>(target));
    auto* map = static_cast<HashObjectMap*>(g_CrossRefIndex.Find(key));
    if (!map) {
        map = new HashObjectMap(static_cast<int>(target));
        // The index did not take the map, so it is freed here and the reference is dropped.
        if (g_CrossRefIndex.Insert(map->GetKey(), map).outcome != CHashTable::Outcome::Stored) {
            delete map;
            return;
        }
    }
    map->Add(static_cast<int>(referringCode));
}
