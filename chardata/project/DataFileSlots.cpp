#include "chardata/project/DataFileSlots.h"
#include "core/text/Modules.h"
#include "core/files/Path.h"
#include "core/text/RefString.h"
#include <cwchar>

const CDataFileSlot g_DataFileSlots[ProjectFileSlot::Count] = {
    {L"NameList", L"NamesList.lst", SlotBase::ProjectFolder, 978, L"Namelist (*.lst, *.txt)+*.lst;*.txt+",
     L"lst", 934, L"Character Name List:"},
    {L"FontList", L"Default.cfl", SlotBase::ProjectFolder, 979, L"Combined Font List (*.cfl)+*.cfl+", L"cfl",
     935, L"Font Configuration:"},
    {L"ConfigurationFile", L"Default.fmt", SlotBase::ProjectFolder, 980, L"Formatting Styles (*.fmt)+*.fmt+",
     L"fmt", 936, L"Format Configuration:"},
    {L"CombiningList", nullptr, SlotBase::ProjectFolder, 981, L"Combining Mark Layout (*.cmb)+*.cmb+", L"cmb",
     937, L"Combining Glyphs:"},
    {L"CombiningRTLList", nullptr, SlotBase::ProjectFolder, 982, L"Combining RTL Characters (*.rtl)+*.rtl+",
     L"rtl", 938, L"Combining RTL GLyphs:"},
    {L"HighlightList", nullptr, SlotBase::ProjectFolder, 983,
     L"Highlight Set (*.set,*.cmb,*.txt)+*.set;*.txt;*.cmb+", L"txt", 939, L"Highlight Set:"},
    {L"UnicodeDataFile", L"UnicodeData.txt", SlotBase::ProjectFolder, 993, L"Property file (*.txt)+*.txt+",
     L"txt", 941, L"UnicodeData File:"},
    {L"PropListFile", L"PropList-3.0.0.txt", SlotBase::AsGiven, 993, L"Property file (*.txt)+*.txt+", L"txt",
     942, L"PropList File:"},
    {L"EAWFile", L"EastAsianWidth.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+", L"txt",
     943, L"East Asian Width:"},
    {L"LineBreakingFile", L"LineBreak.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+",
     L"txt", 944, L"Line Breaking:"},
    {L"ProjectFile", L"Default.tpj", SlotBase::AsGiven, 993, L"Property file (*.txt)+*.txt+", L"txt", 953,
     L"Tessera Project:"},
    {L"FontTable", L"Default.ftb", SlotBase::ProjectFolder, 985, L"Fonts Table (*.ftb)+*.ftb+", L"ftb", 952,
     L"Std. Fonts Table:"},
    {L"CorePropertiesFile", L"DerivedCoreProperties.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 945, L"Core Properties:"},
    {L"ExtendedPropertiesFile", L"PropList.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+",
     L"txt", 946, L"Extended Props.:"},
    {L"NumericTypeFile", L"extracted\\DerivedNumericType.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 947, L"Numeric Props.:"},
    {L"NormalizationPropertiesFile", L"DerivedNormalizationProps.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 948, L"Normalization:"},
    {L"JoiningTypeFile", L"extracted\\DerivedJoiningType.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 949, L"Joining Types:"},
    {L"JoiningGroupFile", L"extracted\\DerivedJoiningGroup.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 950, L"Joining Groups:"},
    {L"ScriptNamesFile", L"Scripts.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+", L"txt",
     951, L"Script Names:"},
    {L"PropertyAliasFile", L"PropertyAliases.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+",
     L"txt", 954, L"Property Aliases:"},
    {L"PropertyValueAliasFile", L"PropertyValueAliases.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 955, L"Property Value Aliases:"},
    {L"HangulSyllableTypeFile", L"HangulSyllableType.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 956, L"Hangul Syllable Type:"},
    {L"DerivedAgeFile", L"DerivedAge.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+", L"txt",
     957, L"Character Age:"},
    {L"CompositionExclusionFile", L"CompositionExclusions.txt", SlotBase::AsGiven, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 958, L"Composition Excl.:"},
    {L"NamedSequencesFile", L"NamedSequences.txt", SlotBase::DataFolder, 989,
     L"Named Sequences (*.txt)+*.txt+", L"txt", 959, L"Named Sequences:"},
    {L"HighlightList2", nullptr, SlotBase::ProjectFolder, 984,
     L"Highlight Set (Alt) (*.set,*.cmb,*.txt)+*.set;*.txt;*.cmb+", L"txt", 940, L"Highlight Set (Alt):"},
    {L"NamedSequencesProvFile", L"NamedSequencesProv.txt", SlotBase::DataFolder, 990,
     L"Named Sequences (prov.) (*.txt)+*.txt+", L"txt", 960, L"Named Seq. (prov.):"},
    {L"GraphemeBreakPropertyFile", L"auxiliary\\GraphemeBreakProperty.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 962, L"Grapheme Break:"},
    {L"WordBreakPropertyFile", L"auxiliary\\WordBreakProperty.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 964, L"Word Break:"},
    {L"SentenceBreakPropertyFile", L"auxiliary\\SentenceBreakProperty.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 963, L"Sentence Break:"},
    {L"NameAliasesFile", L"NameAliases.txt", SlotBase::DataFolder, 991, L"Name Aliases (*.txt)+*.txt+",
     L"txt", 961, L"Name Aliases:"},
    {L"BidiClassFile", L"extracted\\DerivedBidiClass.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 965, L"Bidi Class:"},
    {L"UnihanDatabaseFile", L"Unihan.txt", SlotBase::DataFolder, 988, L"Unihan Database (*.txt)+*.txt+",
     L"txt", 966, L"Unihan Database:"},
    {L"CJKFontList", L"CJKDef.cfl", SlotBase::ProjectFolder, 979, L"Combined Font List (*.cfl)+*.cfl+",
     L"cfl", 967, L"Han Glyphs Font List:"},
    {L"IndicMatrCategoryFile", L"IndicMatraCategory.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 968, L"Indic Matra Props.:"},
    {L"IndicSyllabicCategoryFile", L"IndicSyllabicCategory.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 969, L"Indic Syllable Props.:"},
    {L"MathClassFile", L"MathClass.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+", L"txt",
     970, L"Math Class:"},
    {L"HighlightList3", nullptr, SlotBase::ProjectFolder, 993, L"Property file (*.txt)+*.txt+", L"txt", 971,
     L"Highlight Set (3):"},
    {L"HighlightList4", nullptr, SlotBase::ProjectFolder, 993, L"Property file (*.txt)+*.txt+", L"txt", 972,
     L"Highlight Set (4):"},
    {L"StdVariationSequFile", L"StandardizedVariants.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 973, L"Standard Var Seq.:"},
    {L"IndicPositionalCategoryFile", L"IndicPositionalCategory.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 974, L"Indic Posit'l Props:"},
    {L"VerticalOrientationFile", L"VerticalOrientation.txt", SlotBase::DataFolder, 993,
     L"Property file (*.txt)+*.txt+", L"txt", 975, L"Vertical Orientation"},
    {L"EmojiDataFile", L"emoji\\emoji-data.txt", SlotBase::DataFolder, 993, L"Property file (*.txt)+*.txt+",
     L"txt", 976, L"Emoji Data"},
};

bool IsFullSlotPath(const wchar_t* path) {
    return path && wcschr(path, L':') != nullptr;
}

CRefString LoadSlotText(int id, const wchar_t* text) {
    CRefString loaded;
    if (!loaded.LoadFromResource(g_ResourceModule, id))
        loaded.AssignText(text);
    return loaded;
}

bool IsDefaultFileName(const wchar_t* path, int slot) {
    if (!IsDataFileSlot(slot) || !path || !g_DataFileSlots[slot].defaultFile)
        return false;
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, FileNamePart(path), -1,
                          FileNamePart(g_DataFileSlots[slot].defaultFile), -1) == CSTR_EQUAL;
}

bool MakeTxtNameForNamesList(CRefString& path, int slot) {
    if (slot != ProjectFileSlot::NameList || !IsDefaultFileName(path.Chars(), slot))
        return false;
    // The file name is the default one, so it has an extension.
    path.SetTxtExtension(static_cast<int>(wcsrchr(path.Chars(), L'.') - path.Chars()));
    return true;
}
