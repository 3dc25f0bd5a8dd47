#pragma once

// The data files of a project, by slot. A project of an older version holds only the first slots,
// so a new slot only ever goes at the end.
struct ProjectFileSlot {
    enum Value : int {
        NameList,
        FontList,
        ConfigurationFile,
        CombiningList,
        CombiningRTLList,
        HighlightList,
        UnicodeDataFile,
        PropListFile,
        EAWFile,
        LineBreakingFile,
        ProjectFile,
        FontTable,
        CorePropertiesFile,
        ExtendedPropertiesFile,
        NumericTypeFile,
        NormalizationPropertiesFile,
        JoiningTypeFile,
        JoiningGroupFile,
        ScriptNamesFile,
        PropertyAliasFile,
        PropertyValueAliasFile,
        HangulSyllableTypeFile,
        DerivedAgeFile,
        CompositionExclusionFile,
        NamedSequencesFile,
        HighlightList2,
        NamedSequencesProvFile,
        GraphemeBreakPropertyFile,
        WordBreakPropertyFile,
        SentenceBreakPropertyFile,
        NameAliasesFile,
        BidiClassFile,
        UnihanDatabaseFile,
        CJKFontList,
        IndicMatrCategoryFile,
        IndicSyllabicCategoryFile,
        MathClassFile,
        HighlightList3,
        HighlightList4,
        StdVariationSequFile,
        IndicPositionalCategoryFile,
        VerticalOrientationFile,
        EmojiDataFile,
        Count
    };
};

// The folder a relative path of a slot is anchored to.
enum class SlotBase {
    ProjectFolder, // the folder of the project file
    DataFolder,    // the folder of the UnicodeData file
    AsGiven,       // kept as written
};

struct CDataFileSlot {
    const wchar_t* keyName;     // the registry value and the name in project files
    const wchar_t* defaultFile; // null: none
    SlotBase base;
    int filterId; // the file dialog's filter; '+' separates its parts
    const wchar_t* filter;
    const wchar_t* defaultExtension;
    int labelId; // shown beside the path and in the wrong-kind message
    const wchar_t* label;
};

extern const CDataFileSlot g_DataFileSlots[ProjectFileSlot::Count];

// Whether slot is one of the rows of g_DataFileSlots.
inline bool IsDataFileSlot(int slot) {
    return slot >= 0 && slot < ProjectFileSlot::Count;
}

class CRefString;

// A path that names its drive or device (it holds ':'); any other is relative.
bool IsFullSlotPath(const wchar_t* path);

// The string id of g_ResourceModule, or text when the module has no such entry.
CRefString LoadSlotText(int id, const wchar_t* text);

// Whether the file-name part of path is that of the slot's default file (ignoring case in the thread
// locale); false for a slot without one.
bool IsDefaultFileName(const wchar_t* path, int slot);

// For the names-list slot, when path has the default file name: its extension becomes ".txt", as
// the Unicode data packages name the file; true then.
bool MakeTxtNameForNamesList(CRefString& path, int slot);
