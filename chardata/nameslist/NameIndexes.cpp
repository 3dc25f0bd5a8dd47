#include "chardata/nameslist/NameIndexes.h"
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/sets/BitSet.h"
#include "core/text/CharNames.h"
#include "core/containers/HashObject.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/text/Utf16Lanes.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <new>

CHashTable g_UniqueNameIndex;
CHashTable g_LooseNameIndex;
CHashTable g_CodeNameIndex;
CHashTable g_CrossRefIndex;

namespace {

constexpr wchar_t kCrossRefArrow = 0x2192;

// The target of a cross reference "U+2192, space, code": valid when 4 to 6 hex digits stand there.
bool CrossRefTarget(const wchar_t* text, unsigned& target, const wchar_t*& end) {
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

// Compared in place: a key looks for the words at every capital of every name.
bool WordAt(const wchar_t* text, const LooseWord& w) {
    for (int i = 0; i < w.length; ++i)
        if (text[i] != w.word[i])
            return false;
    return true;
}

// The length of the loose word that starts at name[i] and is dropped for code, else 0.
int DroppedWordAt(unsigned code, const wchar_t* name, int i, int length) {
    for (const LooseWord& w : kLooseWords) {
        if (name[i] != w.word[0] || w.length > length - i || !WordAt(name + i, w))
            continue;
        for (unsigned kept : w.keptFor)
            if (kept == code)
                return 0;
        return w.length;
    }
    return 0;
}

// What the loose key needs to know of a character, in one lookup for U+0000..U+007F (any other is
// kept as it is). The loose words begin with LE, LI, DI, CH and SY: the low four bits of L, D, C and
// S hold the second letters that may follow, and E, I, H and Y carry their own bit four higher, so
// that look & (nextLook >> 4) finds the start of a word; the flags lie above what that shift reaches.
constexpr unsigned kSecondE = 1, kSecondI = 2, kSecondH = 4, kSecondY = 8;
constexpr unsigned kLooseFlagShift = 12;
constexpr unsigned kLooseNotBlank = 1u << kLooseFlagShift;
constexpr unsigned kLooseHyphen = kLooseNotBlank << 1;
constexpr unsigned kLooseCut = kLooseNotBlank << 2;

struct LooseLookTable {
    unsigned short looks[0x80];
};

constexpr LooseLookTable MakeLooseLookTable() {
    LooseLookTable table = {};
    for (unsigned c = 0; c < 0x80; ++c)
        table.looks[c] = c == L' ' ? 0 : kLooseNotBlank;
    table.looks[L'L'] |= kSecondE | kSecondI;
    table.looks[L'D'] |= kSecondI;
    table.looks[L'C'] |= kSecondH;
    table.looks[L'S'] |= kSecondY;
    table.looks[L'E'] |= kSecondE << 4;
    table.looks[L'I'] |= kSecondI << 4;
    table.looks[L'H'] |= kSecondH << 4;
    table.looks[L'Y'] |= kSecondY << 4;
    table.looks[L'-'] |= kLooseHyphen;
    table.looks[L'*'] |= kLooseCut;
    table.looks[L'('] |= kLooseCut;
    return table;
}

constexpr LooseLookTable kLooseLooks = MakeLooseLookTable();

unsigned LooseLookOf(wchar_t c) {
    return c < 0x80 ? kLooseLooks.looks[c] : kLooseNotBlank;
}

// Writes the loose key of the first length units of name to out (room for length + 1 units) and
// returns its length.
int WriteLooseKey(unsigned code, const wchar_t* name, int length, wchar_t* out) {
    int n = 0;
    for (int i = 0; i < length; ++i) {
        // Up to a cut, a hyphen or the start of a loose word every character is written and the key
        // grows only by those kept: blanks and capitals alternate without pattern, and a branch on
        // each would mostly guess wrong.
        wchar_t c = name[i];
        unsigned look = LooseLookOf(c);
        for (;;) {
            wchar_t next = i + 1 < length ? name[i + 1] : 0;
            unsigned nextLook = LooseLookOf(next);
            if (look & (kLooseHyphen | kLooseCut | (nextLook >> 4)))
                break;
            // Kept unless a blank that no hyphen follows.
            out[n] = c;
            n += (look | nextLook >> 1) >> kLooseFlagShift & 1;
            if (++i == length)
                break;
            c = next;
            look = nextLook;
        }
        if (i == length || look & kLooseCut)
            break;
        if (look & kLooseHyphen) {
            if (i == 0 || name[i - 1] == L' ' || code == 0x1180)
                out[n++] = c;
        } else if (int word = DroppedWordAt(code, name, i, length)) {
            i += word;
        } else {
            out[n++] = c;
        }
    }
    out[n] = 0;
    return n;
}

#ifdef __SSE2__
// Copies units with a-z in capitals to out; answers the OR of the units.
Utf16Lanes FoldLanesToCapitals(const wchar_t* units, wchar_t* out) {
    Utf16Lanes chars = LoadUtf16Lanes(units);
    Utf16Lanes small = _mm_and_si128(LanesInRange(chars, L'a', L'z'), _mm_set1_epi16(L'a' - L'A'));
    StoreUtf16Lanes(out, _mm_sub_epi16(chars, small));
    return chars;
}
#endif

// Copies the first length units of name with a-z in capitals to out; answers whether all of them
// are ASCII, which the rest of the case folding can leave alone.
bool FoldAsciiToCapitals(const wchar_t* name, int length, wchar_t* out) {
#ifdef __SSE2__
    // Eight at a time, the last eight overlapping those before them.
    if (length >= 8) {
        Utf16Lanes seen = _mm_setzero_si128();
        for (int i = 0; i + 8 < length; i += 8)
            seen = _mm_or_si128(seen, FoldLanesToCapitals(name + i, out + i));
        seen = _mm_or_si128(seen, FoldLanesToCapitals(name + length - 8, out + length - 8));
        return AllLanes(LanesInRange(seen, 0, 0x7F));
    }
#endif
    bool ascii = true;
    for (int i = 0; i < length; ++i) {
        wchar_t c = name[i];
        ascii = ascii && c < 0x80;
        out[i] = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    return ascii;
}

// The objects of the three check indexes lie, with their texts, in an arena of their own that is
// rewound with the indexes: a load with every check files a hundred thousand names, and a heap
// block for each would take longer than reading the list.
constexpr SIZE_T kNameCheckArenaSize = 32 * 1024 * 1024;

CSequentialAllocatorFromArena& NameCheckArena() {
    static CSequentialAllocatorFromArena arena(kNameCheckArenaSize);
    return arena;
}

// length units of text and a NUL behind an object of that size, in the arena; null when full.
void* AllocateWithText(SIZE_T objectSize, const wchar_t* text, int length, wchar_t*& copy) {
    SIZE_T objectBytes = (objectSize + alignof(void*) - 1) / alignof(void*) * alignof(void*);
    SIZE_T bytes = objectBytes + (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t);
    bytes = (bytes + alignof(void*) - 1) / alignof(void*) * alignof(void*);
    auto* block = static_cast<BYTE*>(NameCheckArena().Allocate(bytes));
    if (!block)
        return nullptr;
    copy = reinterpret_cast<wchar_t*>(block + objectBytes);
    wmemcpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    return block;
}

// A text key that hashes its text once: a name is looked up and then filed.
class CHashedTextKey : public HashKeyString {
public:
    explicit CHashedTextKey(const wchar_t* text) : HashKeyString(text), hash(HashKeyString::Hash()) {}
    CHashedTextKey(const wchar_t* text, int hash) : HashKeyString(text), hash(hash) {}
    int Hash() const override { return hash; }

private:
    int hash;
};

// A code filed under a name, both in the arena (the names and keys of the uniqueness checks).
class CArenaCodeObject : public HashObject {
public:
    CArenaCodeObject(const wchar_t* name, int hash, unsigned code) : key(name, hash), code(code) {}
    const HashKey& GetKey() const override { return key; }
    unsigned GetCode() const { return code; }

private:
    CHashedTextKey key;
    unsigned code;
};

// A name filed under a code, both in the arena (the names of the cross-reference check).
class CArenaNameObject : public HashObject {
public:
    CArenaNameObject(unsigned code, const wchar_t* name) : key(static_cast<int>(code)), name(name) {}
    const HashKey& GetKey() const override { return key; }
    const wchar_t* GetName() const { return name; }

private:
    HashKeyChar key;
    const wchar_t* name;
};

// A check index keeps the slots it grew to in an earlier load: the next load files as many names
// again, and slots as many as those are worth keeping rather than growing again from fresh memory.
void SizeCheckIndex(CHashTable& index) {
    if (index.GetSize() < LargestPrimeBelow(kNameIndexSize))
        index.Reset(false, kNameIndexSize);
}

int WithoutTrailingBlanks(const wchar_t* text, int length) {
    while (length > 0 && text[length - 1] == L' ')
        --length;
    return length;
}

// Cuts the key's trailing blanks and answers its hash.
int Trimmed(CUniquenessChecks::KeyBuffer& key) {
    key.length = WithoutTrailingBlanks(key.text.get(), key.length);
    key.text[key.length] = 0;
    return CHashedTextKey(key.text.get()).Hash();
}

// Files the key of that hash for code; answers the code filed under an equal key before, else code
// itself (also when the index or the arena has no room).
unsigned FileCode(CHashTable& index, const CUniquenessChecks::KeyBuffer& key, int hash, unsigned code) {
    CHashedTextKey probe(key.text.get(), hash);
    HashObject* filed = index.FindOrInsert(probe, [&]() -> HashObject* {
        wchar_t* copy;
        void* block = AllocateWithText(sizeof(CArenaCodeObject), key.text.get(), key.length, copy);
        return block ? new (block) CArenaCodeObject(copy, hash, code) : nullptr;
    });
    return filed ? static_cast<CArenaCodeObject*>(filed)->GetCode() : code;
}

CRefString TwiceText(const wchar_t* quoted, int quotedLength, unsigned code, unsigned filed) {
    CRefString text(L"\"");
    text.AppendText(CutReportText(quoted, quotedLength).Chars());
    text.AppendText(L"\"\n for ");
    text.AppendCodePointHex(code);
    text.AppendText(L" and ");
    text.AppendCodePointHex(filed);
    return text;
}

bool IsSpecialName(const wchar_t* name) {
    return name[0] == L'<' || name[0] == L'(';
}

} // namespace

void ResetNameIndexes(DWORD flags) {
    EmptyNameIndexes();
    if (flags & DiagnosticFlag::UniqueNames)
        SizeCheckIndex(g_UniqueNameIndex);
    if (flags & DiagnosticFlag::LooseNames)
        SizeCheckIndex(g_LooseNameIndex);
    if (flags & DiagnosticFlag::CrossReferences)
        SizeCheckIndex(g_CodeNameIndex);
    g_CrossRefIndex.Reset(true, kNameIndexSize);
}

void EmptyNameIndexes() {
    g_UniqueNameIndex.Empty();
    g_LooseNameIndex.Empty();
    g_CodeNameIndex.Empty();
    NameCheckArena().Rewind();
}

CRefString MakeLooseKey(unsigned code, const wchar_t* name, int length) {
    CRefString key;
    WriteLooseKey(code, name, length, key.GetBuffer(length));
    return key;
}

wchar_t* CUniquenessChecks::KeyBuffer::Room(int units) {
    if (capacity < units + 1) {
        capacity = units + 1 > 2 * capacity ? units + 1 : 2 * capacity;
        text.reset(new wchar_t[capacity]);
    }
    return text.get();
}

void CUniquenessChecks::Prepare(unsigned code, const wchar_t* name, int length) {
    this->code = code;
    this->name = name;
    this->length = length;
    special = IsSpecialName(name);
    if (special)
        return;
    if (loose && length > 0) {
        looseKey.length = WriteLooseKey(code, name, length, looseKey.Room(length));
        looseHash = Trimmed(looseKey);
        g_LooseNameIndex.Prefetch(looseHash);
    }
    if (exact) {
        // The index compares its keys without regard to case but hashes them as they stand, so the
        // name is filed in one case for equal names to meet.
        wchar_t* folded = exactKey.Room(length);
        if (!FoldAsciiToCapitals(name, length, folded))
            CharUpperBuffW(folded, static_cast<DWORD>(length));
        exactKey.length = length;
        exactHash = Trimmed(exactKey);
        g_UniqueNameIndex.Prefetch(exactHash);
    }
}

void CUniquenessChecks::File(CParseContext& context) {
    if (special)
        return;
    if (loose) {
        if (length == 0) {
            ReportParseCodeError(L"", context, IDS_EMPTY_NAME, code);
        } else if (unsigned filed = FileCode(g_LooseNameIndex, looseKey, looseHash, code); filed != code) {
            CRefString text = TwiceText(looseKey.text.get(), looseKey.length, code, filed);
            text.AppendText(kLooseRemark);
            ReportParseErrorComposed(IDS_LOOSE_NAME_TWICE, context, text.Chars(), L"");
        }
    }
    if (exact) {
        unsigned filed = FileCode(g_UniqueNameIndex, exactKey, exactHash, code);
        if (filed != code)
            ReportParseErrorComposed(IDS_NAME_TWICE, context, TwiceText(name, length, code, filed).Chars(),
                                     L"");
    }
}

void CheckUniqueName(int length, const wchar_t* name, CParseContext& context, unsigned code) {
    CUniquenessChecks checks(true, (g_DiagnosticFlags & DiagnosticFlag::LooseNames) != 0);
    checks.Prepare(code, name, length);
    checks.File(context);
}

void CheckLooseName(CParseContext& context, unsigned code, const wchar_t* name, int length) {
    CUniquenessChecks checks(false, true);
    checks.Prepare(code, name, length);
    checks.File(context);
}

void PrefetchCodeName(unsigned code) {
    g_CodeNameIndex.Prefetch(HashKeyChar(static_cast<int>(code)).Hash());
}

void CheckCodeName(CParseContext& context, unsigned code, const wchar_t* name) {
    auto* existing = static_cast<CArenaNameObject*>(
        g_CodeNameIndex.FindOrInsert(HashKeyChar(static_cast<int>(code)), [&]() -> HashObject* {
            wchar_t* copy;
            int length = WithoutTrailingBlanks(name, static_cast<int>(wcslen(name)));
            void* block = AllocateWithText(sizeof(CArenaNameObject), name, length, copy);
            return block ? new (block) CArenaNameObject(code, copy) : nullptr;
        }));
    if (!existing)
        return;
    const wchar_t* filed = existing->GetName();
    if (CompareCharNames(name, filed) == 0)
        return;
    CRefString text;
    text.AppendCodePointHex(code);
    text.AppendText(L" for \"");
    text.AppendText(CutReportText(name).Chars());
    text.AppendText(L"\"\nand\n \"");
    text.AppendText(CutReportText(filed).Chars());
    text.AppendText(L"\"");
    ReportParseErrorComposed(IDS_CODE_TWICE, context, text.Chars(), L"");
}

void CheckCrossRefName(const wchar_t* text, CParseContext& context, int length, bool iso,
                       const wchar_t* noncharacterText) {
    unsigned target;
    const wchar_t* end;
    if (!CrossRefTarget(text, target, end))
        return;
    if (g_ReferencedCodes)
        g_ReferencedCodes->Add(target);
    const wchar_t* textEnd = text + length;
    if (end >= textEnd || *end != L' ' || end + 1 >= textEnd)
        return;
    CRefString name;
    name.InitFromTextN(end + 1, static_cast<int>(textEnd - end - 1));
    if (iso && IsNoncharacter(target))
        name.AssignText(noncharacterText);
    CheckCodeName(context, target, name.Chars());
}

void RecordCrossReference(const wchar_t* text, unsigned referringCode) {
    unsigned target;
    const wchar_t* end;
    if (!CrossRefTarget(text, target, end))
        return;
    HashKeyChar key(static_cast<int>(target));
    auto* map = static_cast<HashObjectMap*>(g_CrossRefIndex.Find(key));
    if (!map) {
        map = new HashObjectMap(static_cast<int>(target));
        if (g_CrossRefIndex.Insert(map->GetKey(), map).outcome != CHashTable::Outcome::Stored) {
            delete map;
            return;
        }
    }
    map->Add(static_cast<int>(referringCode));
}
