/*
 * Maps Unihan key names to key indexes and back, and sorts the keys into the groups whose values
 * are stored. Two constant tables hold the facts, the key names and the group ranges; the hash
 * index and the group lookup are derived from them once, when first asked, and only read
 * afterwards. A file reader turns the bytes of a line into a key index, asks for that key's group,
 * and takes the group's message when a value is missing or doubled. The display enumerations have
 * their own numbers and are converted to key indexes by offset, so the order of the enumerators
 * matters here.
 */
#include "chardata/unihan/UnihanKeys.h"
#include "core/containers/KeywordList.h"
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Each row stands at the position of its own index, because UnihanKeyName and CKeyIndex use
// kKeys[key] without looking at the number stored in the row. A key added to the enumeration needs
// its row at the same place; a row too few would leave a null name at the end, which the CKeyIndex
// constructor would read through.
const KeywordPair kKeys[UnihanKey::Count] = {
    {UnihanKey::AccountingNumeric, L"kAccountingNumeric"},
    {UnihanKey::OtherNumeric, L"kOtherNumeric"},
    {UnihanKey::PrimaryNumeric, L"kPrimaryNumeric"},
    {UnihanKey::BigFive, L"kBigFive"},
    {UnihanKey::CCCII, L"kCCCII"},
    {UnihanKey::CNS1986, L"kCNS1986"},
    {UnihanKey::CNS1992, L"kCNS1992"},
    {UnihanKey::Cangjie, L"kCangjie"},
    {UnihanKey::Cantonese, L"kCantonese"},
    {UnihanKey::CheungBauer, L"kCheungBauer"},
    {UnihanKey::CheungBauerIndex, L"kCheungBauerIndex"},
    {UnihanKey::CihaiT, L"kCihaiT"},
    {UnihanKey::Cowles, L"kCowles"},
    {UnihanKey::DaeJaweon, L"kDaeJaweon"},
    {UnihanKey::Definition, L"kDefinition"},
    {UnihanKey::EACC, L"kEACC"},
    {UnihanKey::Fenn, L"kFenn"},
    {UnihanKey::FennIndex, L"kFennIndex"},
    {UnihanKey::FourCornerCode, L"kFourCornerCode"},
    {UnihanKey::Frequency, L"kFrequency"},
    {UnihanKey::GB0, L"kGB0"},
    {UnihanKey::GB1, L"kGB1"},
    {UnihanKey::GB3, L"kGB3"},
    {UnihanKey::GB5, L"kGB5"},
    {UnihanKey::GB7, L"kGB7"},
    {UnihanKey::GB8, L"kGB8"},
    {UnihanKey::GSR, L"kGSR"},
    {UnihanKey::GradeLevel, L"kGradeLevel"},
    {UnihanKey::HDZRadBreak, L"kHDZRadBreak"},
    {UnihanKey::HKGlyph, L"kHKGlyph"},
    {UnihanKey::HKSCS, L"kHKSCS"},
    {UnihanKey::Hangul, L"kHangul"},
    {UnihanKey::HanYu, L"kHanYu"},
    {UnihanKey::HanyuPinlu, L"kHanyuPinlu"},
    {UnihanKey::IBMJapan, L"kIBMJapan"},
    {UnihanKey::IICore, L"kIICore"},
    {UnihanKey::IRGDaeJaweon, L"kIRGDaeJaweon"},
    {UnihanKey::IRGDaiKanwaZiten, L"kIRGDaiKanwaZiten"},
    {UnihanKey::IRGHanyuDaZidian, L"kIRGHanyuDaZidian"},
    {UnihanKey::IRGKangXi, L"kIRGKangXi"},
    {UnihanKey::IRG_GSource, L"kIRG_GSource"},
    {UnihanKey::IRG_HSource, L"kIRG_HSource"},
    {UnihanKey::IRG_JSource, L"kIRG_JSource"},
    {UnihanKey::IRG_KPSource, L"kIRG_KPSource"},
    {UnihanKey::IRG_KSource, L"kIRG_KSource"},
    {UnihanKey::IRG_MSource, L"kIRG_MSource"},
    {UnihanKey::IRG_SSource, L"kIRG_SSource"},
    {UnihanKey::IRG_TSource, L"kIRG_TSource"},
    {UnihanKey::IRG_UKSource, L"kIRG_UKSource"},
    {UnihanKey::IRG_USource, L"kIRG_USource"},
    {UnihanKey::IRG_VSource, L"kIRG_VSource"},
    {UnihanKey::TGT_MergedSrc, L"kTGT_MergedSrc"},
    {UnihanKey::Src_NushuDuben, L"kSrc_NushuDuben"},
    {UnihanKey::SEAL_THXSrc, L"kSEAL_THXSrc"},
    {UnihanKey::SEAL_QJZSrc, L"kSEAL_QJZSrc"},
    {UnihanKey::SEAL_DYCSrc, L"kSEAL_DYCSrc"},
    {UnihanKey::JIS0213, L"kJIS0213"},
    {UnihanKey::JapaneseKun, L"kJapaneseKun"},
    {UnihanKey::JapaneseOn, L"kJapaneseOn"},
    {UnihanKey::Jis0, L"kJis0"},
    {UnihanKey::Jis1, L"kJis1"},
    {UnihanKey::KPS0, L"kKPS0"},
    {UnihanKey::KPS1, L"kKPS1"},
    {UnihanKey::KSC0, L"kKSC0"},
    {UnihanKey::KSC1, L"kKSC1"},
    {UnihanKey::KangXi, L"kKangXi"},
    {UnihanKey::Karlgren, L"kKarlgren"},
    {UnihanKey::Korean, L"kKorean"},
    {UnihanKey::Lau, L"kLau"},
    {UnihanKey::MainlandTelegraph, L"kMainlandTelegraph"},
    {UnihanKey::Mandarin, L"kMandarin"},
    {UnihanKey::Matthews, L"kMatthews"},
    {UnihanKey::MeyerWempe, L"kMeyerWempe"},
    {UnihanKey::Morohashi, L"kMorohashi"},
    {UnihanKey::Nelson, L"kNelson"},
    {UnihanKey::Phonetic, L"kPhonetic"},
    {UnihanKey::PseudoGB1, L"kPseudoGB1"},
    {UnihanKey::RSAdobe_Japan1_6, L"kRSAdobe_Japan1_6"},
    {UnihanKey::RSJapanese, L"kRSJapanese"},
    {UnihanKey::RSKanWa, L"kRSKanWa"},
    {UnihanKey::RSKangXi, L"kRSKangXi"},
    {UnihanKey::RSKorean, L"kRSKorean"},
    {UnihanKey::RSUnicode, L"kRSUnicode"},
    {UnihanKey::RSAlternate, L"kRSAlternate"},
    {UnihanKey::RSTUnicode, L"kRSTUnicode"},
    {UnihanKey::SEAL_Rad, L"kSEAL_Rad"},
    {UnihanKey::SEAL_MCJK, L"kSEAL_MCJK"},
    {UnihanKey::SBGY, L"kSBGY"},
    {UnihanKey::TaiwanTelegraph, L"kTaiwanTelegraph"},
    {UnihanKey::Tang, L"kTang"},
    {UnihanKey::TotalStrokes, L"kTotalStrokes"},
    {UnihanKey::Vietnamese, L"kVietnamese"},
    {UnihanKey::Xerox, L"kXerox"},
    {UnihanKey::CompatibilityVariant, L"kCompatibilityVariant"},
    {UnihanKey::SemanticVariant, L"kSemanticVariant"},
    {UnihanKey::SimplifiedVariant, L"kSimplifiedVariant"},
    {UnihanKey::SpecializedSemanticVariant, L"kSpecializedSemanticVariant"},
    {UnihanKey::TraditionalVariant, L"kTraditionalVariant"},
    {UnihanKey::ZVariant, L"kZVariant"},
    {UnihanKey::XHC1983, L"kXHC1983"},
    {UnihanKey::HanyuPinyin, L"kHanyuPinyin"},
    // The Unicode 15.0 data spell this key with a lower-case "a".
    {UnihanKey::JA, L"kJa"},
    {UnihanKey::Reading, L"kReading"},
    {UnihanKey::UnihanCore2020, L"kUnihanCore2020"},
    {UnihanKey::AlternateTotalStrokes, L"kAlternateTotalStrokes"},
    {UnihanKey::JinmeiyoKanji, L"kJinmeiyoKanji"},
    {UnihanKey::JoyoKanji, L"kJoyoKanji"},
    {UnihanKey::KoreanEducationHanja, L"kKoreanEducationHanja"},
    {UnihanKey::KoreanName, L"kKoreanName"},
    {UnihanKey::SpoofingVariant, L"kSpoofingVariant"},
    {UnihanKey::Strange, L"kStrange"},
    {UnihanKey::TGH, L"kTGH"},
    {UnihanKey::TGHZ2013, L"kTGHZ2013"},
};

// The seal sources kSEAL_QJZSrc and kSEAL_DYCSrc label the seal glyphs as kSEAL_THXSrc does, so
// their values are kept with the other sources.
const CUnihanGroup kGroups[UnihanKeyGroup::Count] = {
    {UnihanKey::IRG_GSource, UnihanKey::SEAL_DYCSrc - UnihanKey::IRG_GSource + 1, 4096,
     L"Empty or duplicated Source Entry: %t\n"},
    {UnihanKey::IRGKangXi, 1, 4096, L"Empty or duplicated Source Dictionary Entry: %t\n"},
    {UnihanKey::RSUnicode, UnihanKey::SEAL_MCJK - UnihanKey::RSUnicode + 1, 32768,
     L"Empty or duplicated RS Entry: %t\n"},
    {UnihanKey::Definition, 1, 32768, L"Empty or duplicated Definition Entry: %t\n"},
    {UnihanKey::HanyuPinyin, 1, 32768, L"Empty or duplicated CReadings Entry: %t\n"},
    {UnihanKey::JapaneseKun, 2, 32768, L"Empty or duplicated JReading Entry: %t\n"},
    {UnihanKey::AccountingNumeric, 3, 256, L"Empty or duplicated Numeric Value Entry: %t\n"},
    {UnihanKey::CompatibilityVariant, UnihanKey::ZVariant - UnihanKey::CompatibilityVariant + 1, 32768,
     L"Empty or duplicated Variants Entry: %t\n"},
};

// The keys by the hash of their names, for a reader that meets a key in nearly every line of a
// million: a bisection of the key list compares the name with seven keys on the way. A name is
// read, hashed and compared eight bytes at a time.
class CKeyIndex {
public:
    // Enters each key by open addressing: it takes the slot its hash names or, when that is
    // occupied, the next free one, wrapping round at the end.
    CKeyIndex() {
        for (signed char& slot : slots)
            slot = -1;
        for (int key = 0; key < UnihanKey::Count; ++key) {
            // 32 name bytes and a zero for strlen. The names are plain ASCII, so the cast to char
            // loses nothing.
            char narrow[kChunks * 8 + 1] = {};
            for (int i = 0; kKeys[key].name[i]; ++i)
                narrow[i] = static_cast<char>(kKeys[key].name[i]);
            // ReadName moves the pointer it is given, so it gets a copy. Its result needs no test
            // while the names in kKeys keep to 32 bytes.
            const char* p = narrow;
            ReadName(p, narrow + strlen(narrow), names[key]);
            unsigned i = names[key].Slot();
            // This ends because 113 keys cannot fill 256 slots.
            while (slots[i] >= 0)
                i = (i + 1) % kSlots;
            // A signed char holds indexes up to 127; the highest key is 112 now, so a much longer
            // list needs a wider type here and in CGroupOfKey.
            slots[i] = static_cast<signed char>(key);
        }
    }

    int Read(const char*& p, const char* end) const {
        CName name;
        if (!ReadName(p, end, name))
            return -1;
        // Follows the same probe order as the constructor. Reaching an empty slot proves the name
        // absent, and its -1 is then the result.
        for (unsigned i = name.Slot();; i = (i + 1) % kSlots) {
            int key = slots[i];
            if (key < 0 || names[key] == name)
                return key;
        }
    }

private:
    static constexpr unsigned kSlots = 256; // more than twice the keys, so that probes stay short
    static constexpr int kChunks = 4;       // no name is longer than 32 bytes

    // A name as eight-byte chunks (the first byte lowest), the last one filled up with zeros.
    struct CName {
        std::uint64_t chunks[kChunks];
        // Told apart from the chunks because a name followed by a zero byte would give the same
        // chunks as the name alone.
        std::size_t length;

        // All four chunks can be compared whatever the length, since ReadName clears the unused
        // ones.
        bool operator==(const CName& other) const {
            return length == other.length && chunks[0] == other.chunks[0] && chunks[1] == other.chunks[1] &&
                   chunks[2] == other.chunks[2] && chunks[3] == other.chunks[3];
        }
        unsigned Slot() const {
            std::uint64_t hash = length;
            for (std::uint64_t chunk : chunks)
                hash = (hash ^ chunk) * 0x9E3779B97F4A7C15u;
            // The top eight bits give 0 to 255, exactly the range of kSlots, so the shift and
            // kSlots must change together. The top is used because a multiplication carries
            // upwards only, which leaves the low bits dependent on few bits of the name.
            return static_cast<unsigned>(hash >> 56);
        }
    };

    // The name from p up to a TAB or else end; p moves there. False for a name longer than any key.
    static bool ReadName(const char*& p, const char* end, CName& name) {
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        const char* start = p;
        for (std::uint64_t& chunk : name.chunks)
            chunk = 0;
        // "kDefinition" takes two rounds: "kDefinit" fills chunk 0, "ion" goes into chunk 1, and
        // the length is 11. A fifth round is let in so that a name of exactly 32 bytes can find
        // its end there.
        for (int i = 0;; ++i) {
            std::uint64_t chunk = 0;
            int n = 0;
            // Eight bytes are loaded at once only when that many remain before end, so nothing
            // beyond the line is read.
            if (end - p >= 8) {
                // The lowest byte found equal to a TAB is the first TAB.
                memcpy(&chunk, p, sizeof chunk);
                // The exclusive or turns each TAB byte into zero; the next step sets the top bit
                // of each zero byte. A borrow can also mark a byte above a real zero, which does
                // no harm as only the lowest mark counts.
                std::uint64_t tabs = chunk ^ (ones * '\t');
                tabs = (tabs - ones) & ~tabs & highs;
                // With "kJa" and a TAB the mark is bit 31, and 31 / 8 gives n = 3. Without a mark
                // the count would be undefined for zero, hence the test.
                n = tabs ? __builtin_ctzll(tabs) / 8 : 8;
                // Clears the TAB and what follows it, so that the value cannot influence hash or
                // comparison; n = 3 keeps the low 24 bits. A full chunk is left out because a
                // shift by 64 is undefined.
                if (n < 8)
                    chunk &= (std::uint64_t(1) << (8 * n)) - 1;
            } else {
                // Builds the last few bytes in the order the eight-byte load gives them, so a name
                // yields the same chunks wherever it stands in the buffer.
                for (; p + n < end && p[n] != '\t'; ++n)
                    chunk |= std::uint64_t(static_cast<unsigned char>(p[n])) << (8 * n);
            }
            p += n;
            // The name ended on a chunk boundary, or is empty; an empty one has length 0 and
            // matches no key.
            if (n == 0)
                break;
            if (i == kChunks)
                return false;
            name.chunks[i] = chunk;
            if (n < 8)
                break;
        }
        name.length = static_cast<std::size_t>(p - start);
        return true;
    }

    signed char slots[kSlots]; // the key, -1 for none
    CName names[UnihanKey::Count];
};

// The group of every key, asked for every line read.
class CGroupOfKey {
public:
    // Keys outside the ranges of kGroups keep None. The ranges do not overlap; if two did, the
    // later group would take the shared keys. The first row, for example, covers 55 - 40 + 1 = 16
    // keys, 40 to 55.
    CGroupOfKey() {
        for (signed char& group : groups)
            group = UnihanKeyGroup::None;
        for (int group = 0; group < UnihanKeyGroup::Count; ++group)
            for (int i = 0; i < kGroups[group].keyCount; ++i)
                groups[kGroups[group].firstKey + i] = static_cast<signed char>(group);
    }
    // Unchecked; UnihanKeyGroupOf tests the range first.
    int Of(int key) const { return groups[key]; }

private:
    signed char groups[UnihanKey::Count];
};

// T is deduced from the enumerators passed, so each list has the element type of its own display
// enumeration.
template <class T> CDynArray<T> ListOf(std::initializer_list<T> values) {
    CDynArray<T> list;
    for (T value : values)
        list.Add(value);
    return list;
}

} // namespace

// The list is shared and never deleted, so the reference stays valid until the program ends, even
// in destructors of static objects.
const CKeywordList& UnihanKeyList() {
    static const CKeywordList* list = NewUnihanKeyList();
    return *list;
}

CKeywordList* NewUnihanKeyList() {
    return new CKeywordList(kKeys, UnihanKey::Count, L"Unihan", KeywordMatch::Exact);
}

// Accepts the -1 with which ReadUnihanKey and UnihanKeyOfDisplayValue report no key, and returns
// null for it.
const wchar_t* UnihanKeyName(int key) {
    return key >= 0 && key < UnihanKey::Count ? kKeys[key].name : nullptr;
}

// The comparison is exact, case included: "kJa" is found, "kJA" is not. CUnihanProp passes a line
// with an unknown name on to its scanner, which makes the report.
int ReadUnihanKey(const char*& p, const char* end) {
    static const CKeyIndex index;
    return index.Read(p, end);
}

// The group must be 0 to Count - 1, as there is no check: None is -1 and would index before the
// table. Callers therefore rule out None first.
const CUnihanGroup& GetUnihanGroup(int group) {
    return kGroups[group];
}

int UnihanKeyGroupOf(int key) {
    static const CGroupOfKey groups;
    return key >= 0 && key < UnihanKey::Count ? groups.Of(key) : static_cast<int>(UnihanKeyGroup::None);
}

CDynArray<DEFTYPE::Value> DEFTYPE::DefaultList() {
    return ListOf({kDefinition});
}

CDynArray<CREADINGSTYPE::Value> CREADINGSTYPE::DefaultList() {
    return ListOf({kHanyuPinyin});
}

CDynArray<JREADINGSTYPE::Value> JREADINGSTYPE::DefaultList() {
    return ListOf({kJapaneseKun, kJapaneseOn});
}

CDynArray<NUMERICSTYPE::Value> NUMERICSTYPE::DefaultList() {
    return ListOf({kAccountingNumeric, kOtherNumeric, kPrimaryNumeric});
}

// kRSAlternate is not in the default list, though UnihanKeyOfDisplayValue converts it like the
// others.
CDynArray<RSTYPE::Value> RSTYPE::DefaultList() {
    return ListOf({kRSUnicode, kRSTUnicode, kSEAL_Rad, kSEAL_MCJK});
}

// Runs of neighbouring values are converted by their distance from the first, which holds only
// while both enumerations list them in the same order without gaps.
int UnihanKeyOfDisplayValue(int value) {
    switch (value) {
    case DEFTYPE::kDefinition:
        return UnihanKey::Definition;
    case CREADINGSTYPE::kHanyuPinyin:
        return UnihanKey::HanyuPinyin;
    case JREADINGSTYPE::kJapaneseKun:
    case JREADINGSTYPE::kJapaneseOn:
        // 921 gives 57 + 1 = 58, JapaneseOn.
        return UnihanKey::JapaneseKun + (value - JREADINGSTYPE::kJapaneseKun);
    case NUMERICSTYPE::kAccountingNumeric:
    case NUMERICSTYPE::kOtherNumeric:
    case NUMERICSTYPE::kPrimaryNumeric:
        return UnihanKey::AccountingNumeric + (value - NUMERICSTYPE::kAccountingNumeric);
    default:
        // The five values 700 to 704 map to keys 82 to 86, so 703 gives 85, SEAL_Rad; 705 gives
        // -1.
        return value >= RSTYPE::kRSUnicode && value <= RSTYPE::kSEAL_MCJK
                   ? UnihanKey::RSUnicode + (value - RSTYPE::kRSUnicode)
                   : -1;
    }
}
