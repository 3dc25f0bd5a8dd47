#pragma once
#include "core/containers/KeywordList.h"

// The value names of the properties the readers of the character database fill. Every list is
// compared loosely (case, blanks, '-' and '_' ignored); a value is the entry's value, not its
// position.

struct KeywordTable {
    const KeywordPair* pairs; // static
    int count;
};

// The value lists of the property files.
struct PredefinedGroup {
    enum Value {
        Bidi = 0,
        Core = 1,
        Extended = 2,
        NumericType = 3,
        Normalization = 4,
        JoiningType = 5,
        JoiningGroup = 6,
        ScriptId = 7,
        HangulType = 8,
        Age = 9,
        GraphemeBreak = 10,
        SentenceBreak = 11,
        WordBreak = 12,
        LineBreak = 13,
        EastAsianWidth = 14,
        IndicPositional = 15,
        IndicSyllabic = 16,
        MathClass = 17,
        VerticalOrientation = 18,
        Emoji = 19,
        Count = 20
    };
};

struct PredefinedGroupList {
    const wchar_t* name;
    // The boolean groups: the name of the list of property names, or of a property name, "=" and a
    // value, whose values index the value sets; null for the others.
    const wchar_t* combinedName;
    KeywordTable entries;
    // Other spellings of the entries' values that files use (the long names in the "@missing" lines
    // of the derived bidi file); looked up when the entries do not hold a name.
    KeywordTable aliases;
    bool anyToken;  // values of any token kind are looked up (ages read as numbers)
    bool addValues; // a name not in the list is added to it (ages newer than the program)
};

// A group outside 0..19 throws CExcept IDS_NOT_IMPLEMENTED.
const PredefinedGroupList& GetPredefinedGroupList(int group);

// The properties read from UnicodeData, in the order of their table.
struct UniDataField {
    enum Value {
        GeneralCategory = 0,
        BidiClass = 1,
        DecompositionType = 2,
        CombiningClass = 3,
        Mirrored = 4,
        Count = 5
    };
};

struct UniDataList {
    const wchar_t* name;
    KeywordTable entries;
};

// field is a UniDataField.
const UniDataList& GetUniDataList(int field);

// The General Category of a code point UnicodeData does not list: "Cn".
constexpr int kUnassignedCategory = 13;
// The combining class "10", which stands for every fixed-position class from 10 to 199.
constexpr int kFixedPositionClass = 6;
// The decomposition type "<canon>".
constexpr int kCanonicalDecomposition = 16;
