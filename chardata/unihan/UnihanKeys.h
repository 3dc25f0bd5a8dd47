#pragma once
#include "core/containers/DynArray.h"

class CKeywordList;

// The keys of the Unihan database by the index that their sets and value tables go by. The first 104
// are the keys the program has always known; the Unicode 15.0 data brings the ones from 104 on, and
// spells kJA as "kJa".
struct UnihanKey {
    enum Value {
        AccountingNumeric = 0,
        OtherNumeric,
        PrimaryNumeric,
        BigFive,
        CCCII,
        CNS1986,
        CNS1992,
        Cangjie,
        Cantonese,
        CheungBauer,
        CheungBauerIndex,
        CihaiT,
        Cowles,
        DaeJaweon,
        Definition = 14,
        EACC,
        Fenn,
        FennIndex,
        FourCornerCode,
        Frequency,
        GB0,
        GB1,
        GB3,
        GB5,
        GB7,
        GB8,
        GSR,
        GradeLevel,
        HDZRadBreak,
        HKGlyph,
        HKSCS,
        Hangul,
        HanYu,
        HanyuPinlu,
        IBMJapan,
        IICore,
        IRGDaeJaweon,
        IRGDaiKanwaZiten,
        IRGHanyuDaZidian,
        IRGKangXi = 39,
        IRG_GSource = 40,
        IRG_HSource,
        IRG_JSource,
        IRG_KPSource,
        IRG_KSource,
        IRG_MSource,
        IRG_SSource,
        IRG_TSource,
        IRG_UKSource,
        IRG_USource,
        IRG_VSource,
        TGT_MergedSrc,
        Src_NushuDuben,
        SEAL_THXSrc,
        SEAL_QJZSrc,
        SEAL_DYCSrc = 55,
        JIS0213,
        JapaneseKun = 57,
        JapaneseOn,
        Jis0,
        Jis1,
        KPS0,
        KPS1,
        KSC0,
        KSC1,
        KangXi,
        Karlgren,
        Korean,
        Lau,
        MainlandTelegraph,
        Mandarin = 70,
        Matthews,
        MeyerWempe,
        Morohashi,
        Nelson,
        Phonetic,
        PseudoGB1,
        RSAdobe_Japan1_6,
        RSJapanese,
        RSKanWa,
        RSKangXi,
        RSKorean,
        RSUnicode = 82,
        RSAlternate,
        RSTUnicode,
        SEAL_Rad,
        SEAL_MCJK = 86,
        SBGY,
        TaiwanTelegraph,
        Tang,
        TotalStrokes,
        Vietnamese,
        Xerox,
        CompatibilityVariant = 93,
        SemanticVariant,
        SimplifiedVariant,
        SpecializedSemanticVariant,
        TraditionalVariant,
        ZVariant = 98,
        XHC1983,
        HanyuPinyin = 100,
        JA,
        Reading,
        UnihanCore2020 = 103,
        AlternateTotalStrokes,
        JinmeiyoKanji,
        JoyoKanji,
        KoreanEducationHanja,
        KoreanName,
        SpoofingVariant,
        Strange,
        TGH,
        TGHZ2013,
        Count
    };
};

// The key list "Unihan", compared exactly, built on first use.
const CKeywordList& UnihanKeyList();
// A new copy of it for the caller.
CKeywordList* NewUnihanKeyList();
// The key's name as the data spell it; null for an index outside the list.
const wchar_t* UnihanKeyName(int key);
// The key named by the bytes from p up to the next TAB or else end, found by the hash of the name;
// p then moves to that TAB or end. -1 when they name none.
int ReadUnihanKey(const char*& p, const char* end);

// The groups of keys whose values are kept, each in a table per key.
struct UnihanKeyGroup {
    enum Value {
        None = -1, // the key only marks its set
        Source = 0,
        SourceDictionary,
        RS,
        Definition,
        CReadings,
        JReading,
        NumericValue,
        Variants,
        Count
    };
};

struct CUnihanGroup {
    int firstKey;
    int keyCount; // the keys firstKey .. firstKey + keyCount - 1
    int requestedSize;
    // Reported for a missing or empty value (with no "%t") and for a second value of a code point
    // (with that value as "%t").
    const wchar_t* emptyOrDuplicateMessage;
};

const CUnihanGroup& GetUnihanGroup(int group);
int UnihanKeyGroupOf(int key);

// The keys the character entries and pop-up boxes show, each with its default list.
struct DEFTYPE {
    enum Value { kDefinition = 900 };
    static CDynArray<Value> DefaultList();
};
struct CREADINGSTYPE {
    enum Value { kHanyuPinyin = 910 };
    static CDynArray<Value> DefaultList();
};
struct JREADINGSTYPE {
    enum Value { kJapaneseKun = 920, kJapaneseOn = 921 };
    static CDynArray<Value> DefaultList();
};
struct NUMERICSTYPE {
    enum Value { kAccountingNumeric = 930, kOtherNumeric = 931, kPrimaryNumeric = 932 };
    static CDynArray<Value> DefaultList();
};
struct RSTYPE {
    enum Value { kRSUnicode = 700, kRSAlternate = 701, kRSTUnicode = 702, kSEAL_Rad = 703, kSEAL_MCJK = 704 };
    static CDynArray<Value> DefaultList();
};

// The Unihan key a value of the display enumerations stands for; -1 for any other value.
int UnihanKeyOfDisplayValue(int value);
