#include "chardata/unihan/UnihanKeys.h"
#include "core/containers/KeywordList.h"
#include <cstring>
#include <initializer_list>

namespace {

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
// million: a bisection of the key list compares the name with seven keys on the way.
class CKeyIndex {
public:
    CKeyIndex() {
        for (signed char& slot : slots)
            slot = -1;
        for (int key = 0; key < UnihanKey::Count; ++key) {
            const wchar_t* name = kKeys[key].name;
            unsigned hash = 0;
            for (lengths[key] = 0; name[lengths[key]]; ++lengths[key]) {
                names[key][lengths[key]] = static_cast<char>(name[lengths[key]]);
                hash = Step(hash, names[key][lengths[key]]);
            }
            unsigned i = hash % kSlots;
            while (slots[i] >= 0)
                i = (i + 1) % kSlots;
            slots[i] = static_cast<signed char>(key);
        }
    }

    int Read(const char*& p, const char* end) const {
        const char* name = p;
        unsigned hash = 0;
        for (; p < end && *p != '\t'; ++p)
            hash = Step(hash, *p);
        size_t length = static_cast<size_t>(p - name);
        for (unsigned i = hash % kSlots;; i = (i + 1) % kSlots) {
            int key = slots[i];
            if (key < 0 || (lengths[key] == length && memcmp(names[key], name, length) == 0))
                return key;
        }
    }

private:
    static constexpr unsigned kSlots = 256; // more than twice the keys, so that probes stay short
    static constexpr int kLongestName = 32;

    static unsigned Step(unsigned hash, char byte) { return hash * 31 + static_cast<unsigned char>(byte); }

    signed char slots[kSlots]; // the key, -1 for none
    char names[UnihanKey::Count][kLongestName];
    size_t lengths[UnihanKey::Count];
};

// The group of every key, asked for every line read.
class CGroupOfKey {
public:
    CGroupOfKey() {
        for (signed char& group : groups)
            group = UnihanKeyGroup::None;
        for (int group = 0; group < UnihanKeyGroup::Count; ++group)
            for (int i = 0; i < kGroups[group].keyCount; ++i)
                groups[kGroups[group].firstKey + i] = static_cast<signed char>(group);
    }
    int Of(int key) const { return groups[key]; }

private:
    signed char groups[UnihanKey::Count];
};

template <class T> CDynArray<T> ListOf(std::initializer_list<T> values) {
    CDynArray<T> list;
    for (T value : values)
        list.Add(value);
    return list;
}

} // namespace

const CKeywordList& UnihanKeyList() {
    static const CKeywordList* list = NewUnihanKeyList();
    return *list;
}

CKeywordList* NewUnihanKeyList() {
    return new CKeywordList(kKeys, UnihanKey::Count, L"Unihan", KeywordMatch::Exact);
}

const wchar_t* UnihanKeyName(int key) {
    return key >= 0 && key < UnihanKey::Count ? kKeys[key].name : nullptr;
}

int ReadUnihanKey(const char*& p, const char* end) {
    static const CKeyIndex index;
    return index.Read(p, end);
}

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

CDynArray<RSTYPE::Value> RSTYPE::DefaultList() {
    return ListOf({kRSUnicode, kRSTUnicode, kSEAL_Rad, kSEAL_MCJK});
}

int UnihanKeyOfDisplayValue(int value) {
    switch (value) {
    case DEFTYPE::kDefinition:
        return UnihanKey::Definition;
    case CREADINGSTYPE::kHanyuPinyin:
        return UnihanKey::HanyuPinyin;
    case JREADINGSTYPE::kJapaneseKun:
    case JREADINGSTYPE::kJapaneseOn:
        return UnihanKey::JapaneseKun + (value - JREADINGSTYPE::kJapaneseKun);
    case NUMERICSTYPE::kAccountingNumeric:
    case NUMERICSTYPE::kOtherNumeric:
    case NUMERICSTYPE::kPrimaryNumeric:
        return UnihanKey::AccountingNumeric + (value - NUMERICSTYPE::kAccountingNumeric);
    default:
        return value >= RSTYPE::kRSUnicode && value <= RSTYPE::kSEAL_MCJK
                   ? UnihanKey::RSUnicode + (value - RSTYPE::kRSUnicode)
                   : -1;
    }
}
