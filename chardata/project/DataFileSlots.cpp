/*
 * Describes the data files a project can refer to and answers questions about their paths. One
 * constant table, indexed by ProjectFileSlot, supplies the key, default file, anchor folder,
 * dialog filter and label of a slot. The functions below it keep no state: LoadSlotText turns a
 * resource id and text pair, such as the table's filters and labels, into a string, and the name
 * tests compare a path with the default file of its row. MakeTxtNameForNamesList builds on that
 * comparison to switch a names list path to its other usual extension.
 */
#include "chardata/project/DataFileSlots.h"
#include "core/text/Modules.h"
#include "core/files/Path.h"
#include "core/text/RefString.h"
#include "resources/ResourceIds.h"
#include <cwchar>

// Rows must stand in the order of ProjectFileSlot, because a slot number is used directly as the
// index. The compiler rejects a surplus row, but it accepts two swapped rows, and a missing one
// leaves the last row filled with null and 0. So a new slot needs its enum value before Count and
// its row at the end here. Defaults may include a subfolder, as in
// "extracted\\DerivedBidiClass.txt", which is relative to the folder named by base. A filter holds
// a caption, "+", the patterns joined by ";" and a closing "+".
const CDataFileSlot g_DataFileSlots[ProjectFileSlot::Count] = {
    {L"NameList", L"NamesList.lst", SlotBase::ProjectFolder, IDS_FILTER_NAMES_LIST,
     L"Namelist (*.lst, *.txt)+*.lst;*.txt+", L"lst", IDS_LABEL_CHARACTER_NAME_LIST, L"Character Name List:"},
    {L"FontList", L"Default.cfl", SlotBase::ProjectFolder, IDS_FILTER_FONT_LIST,
     L"Combined Font List (*.cfl)+*.cfl+", L"cfl", IDS_LABEL_FONT_CONFIGURATION, L"Font Configuration:"},
    {L"ConfigurationFile", L"Default.fmt", SlotBase::ProjectFolder, IDS_FILTER_FORMATTING_STYLES,
     L"Formatting Styles (*.fmt)+*.fmt+", L"fmt", IDS_LABEL_FORMAT_CONFIGURATION, L"Format Configuration:"},
    {L"CombiningList", nullptr, SlotBase::ProjectFolder, IDS_FILTER_COMBINING_MARK_LAYOUT,
     L"Combining Mark Layout (*.cmb)+*.cmb+", L"cmb", IDS_LABEL_COMBINING_GLYPHS, L"Combining Glyphs:"},
    {L"CombiningRTLList", nullptr, SlotBase::ProjectFolder, IDS_FILTER_COMBINING_RTL,
     L"Combining RTL Characters (*.rtl)+*.rtl+", L"rtl", IDS_LABEL_COMBINING_RTL_GLYPHS,
     L"Combining RTL GLyphs:"},
    {L"HighlightList", nullptr, SlotBase::ProjectFolder, IDS_FILTER_HIGHLIGHT_SET,
     L"Highlight Set (*.set,*.cmb,*.txt)+*.set;*.txt;*.cmb+", L"txt", IDS_LABEL_HIGHLIGHT_SET,
     L"Highlight Set:"},
    {L"UnicodeDataFile", L"UnicodeData.txt", SlotBase::ProjectFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_UNICODE_DATA, L"UnicodeData File:"},
    {L"PropListFile", L"PropList-3.0.0.txt", SlotBase::AsGiven, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_PROP_LIST, L"PropList File:"},
    {L"EAWFile", L"EastAsianWidth.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_EAST_ASIAN_WIDTH, L"East Asian Width:"},
    {L"LineBreakingFile", L"LineBreak.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_LINE_BREAKING, L"Line Breaking:"},
    {L"ProjectFile", L"Default.tpj", SlotBase::AsGiven, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_PROJECT, L"Tessera Project:"},
    {L"FontTable", L"Default.ftb", SlotBase::ProjectFolder, IDS_FILTER_FONTS_TABLE,
     L"Fonts Table (*.ftb)+*.ftb+", L"ftb", IDS_LABEL_FONTS_TABLE, L"Std. Fonts Table:"},
    {L"CorePropertiesFile", L"DerivedCoreProperties.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_CORE_PROPERTIES, L"Core Properties:"},
    {L"ExtendedPropertiesFile", L"PropList.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_EXTENDED_PROPERTIES, L"Extended Props.:"},
    {L"NumericTypeFile", L"extracted\\DerivedNumericType.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_NUMERIC_PROPERTIES, L"Numeric Props.:"},
    {L"NormalizationPropertiesFile", L"DerivedNormalizationProps.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_NORMALIZATION,
     L"Normalization:"},
    {L"JoiningTypeFile", L"extracted\\DerivedJoiningType.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_JOINING_TYPES, L"Joining Types:"},
    {L"JoiningGroupFile", L"extracted\\DerivedJoiningGroup.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_JOINING_GROUPS,
     L"Joining Groups:"},
    {L"ScriptNamesFile", L"Scripts.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_SCRIPT_NAMES, L"Script Names:"},
    {L"PropertyAliasFile", L"PropertyAliases.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_PROPERTY_ALIASES, L"Property Aliases:"},
    {L"PropertyValueAliasFile", L"PropertyValueAliases.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_PROPERTY_VALUE_ALIASES, L"Property Value Aliases:"},
    {L"HangulSyllableTypeFile", L"HangulSyllableType.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_HANGUL_SYLLABLE_TYPE, L"Hangul Syllable Type:"},
    {L"DerivedAgeFile", L"DerivedAge.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_CHARACTER_AGE, L"Character Age:"},
    {L"CompositionExclusionFile", L"CompositionExclusions.txt", SlotBase::AsGiven, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_COMPOSITION_EXCLUSIONS, L"Composition Excl.:"},
    {L"NamedSequencesFile", L"NamedSequences.txt", SlotBase::DataFolder, IDS_FILTER_NAMED_SEQUENCES,
     L"Named Sequences (*.txt)+*.txt+", L"txt", IDS_LABEL_NAMED_SEQUENCES, L"Named Sequences:"},
    {L"HighlightList2", nullptr, SlotBase::ProjectFolder, IDS_FILTER_HIGHLIGHT_SET_ALT,
     L"Highlight Set (Alt) (*.set,*.cmb,*.txt)+*.set;*.txt;*.cmb+", L"txt", IDS_LABEL_HIGHLIGHT_SET_ALT,
     L"Highlight Set (Alt):"},
    {L"NamedSequencesProvFile", L"NamedSequencesProv.txt", SlotBase::DataFolder,
     IDS_FILTER_NAMED_SEQUENCES_PROV, L"Named Sequences (prov.) (*.txt)+*.txt+", L"txt",
     IDS_LABEL_NAMED_SEQUENCES_PROV, L"Named Seq. (prov.):"},
    {L"GraphemeBreakPropertyFile", L"auxiliary\\GraphemeBreakProperty.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_GRAPHEME_BREAK,
     L"Grapheme Break:"},
    {L"WordBreakPropertyFile", L"auxiliary\\WordBreakProperty.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_WORD_BREAK, L"Word Break:"},
    {L"SentenceBreakPropertyFile", L"auxiliary\\SentenceBreakProperty.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_SENTENCE_BREAK,
     L"Sentence Break:"},
    {L"NameAliasesFile", L"NameAliases.txt", SlotBase::DataFolder, IDS_FILTER_NAME_ALIASES,
     L"Name Aliases (*.txt)+*.txt+", L"txt", IDS_LABEL_NAME_ALIASES, L"Name Aliases:"},
    {L"BidiClassFile", L"extracted\\DerivedBidiClass.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_BIDI_CLASS, L"Bidi Class:"},
    {L"UnihanDatabaseFile", L"Unihan.txt", SlotBase::DataFolder, IDS_FILTER_UNIHAN_DATABASE,
     L"Unihan Database (*.txt)+*.txt+", L"txt", IDS_LABEL_UNIHAN_DATABASE, L"Unihan Database:"},
    {L"CJKFontList", L"CJKDef.cfl", SlotBase::ProjectFolder, IDS_FILTER_FONT_LIST,
     L"Combined Font List (*.cfl)+*.cfl+", L"cfl", IDS_LABEL_HAN_GLYPHS_FONT_LIST, L"Han Glyphs Font List:"},
    {L"IndicMatrCategoryFile", L"IndicMatraCategory.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_INDIC_MATRA, L"Indic Matra Props.:"},
    {L"IndicSyllabicCategoryFile", L"IndicSyllabicCategory.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_INDIC_SYLLABLE,
     L"Indic Syllable Props.:"},
    {L"MathClassFile", L"MathClass.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_MATH_CLASS, L"Math Class:"},
    {L"HighlightList3", nullptr, SlotBase::ProjectFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_HIGHLIGHT_SET_3, L"Highlight Set (3):"},
    {L"HighlightList4", nullptr, SlotBase::ProjectFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_HIGHLIGHT_SET_4, L"Highlight Set (4):"},
    {L"StdVariationSequFile", L"StandardizedVariants.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_STANDARDIZED_VARIANTS, L"Standard Var Seq.:"},
    {L"IndicPositionalCategoryFile", L"IndicPositionalCategory.txt", SlotBase::DataFolder,
     IDS_FILTER_PROPERTY_FILE, L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_INDIC_POSITIONAL,
     L"Indic Posit'l Props:"},
    {L"VerticalOrientationFile", L"VerticalOrientation.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_VERTICAL_ORIENTATION, L"Vertical Orientation"},
    {L"EmojiDataFile", L"emoji\\emoji-data.txt", SlotBase::DataFolder, IDS_FILTER_PROPERTY_FILE,
     L"Property file (*.txt)+*.txt+", L"txt", IDS_LABEL_EMOJI_DATA, L"Emoji Data"},
};

// The colon may stand anywhere in the path: "C:\\Data\\Scripts.txt" counts as full, while
// "extracted\\DerivedBidiClass.txt" does not. A null path gives false, so callers can pass an
// unset one.
bool IsFullSlotPath(const wchar_t* path) {
    return path && wcschr(path, L':') != nullptr;
}

// Callers should pass the id and the text from the same table row, for instance labelId with
// label. The text then serves as a fallback that says the same thing when the resource cannot be
// loaded. The string is returned by value, so the caller has its own object.
CRefString LoadSlotText(int id, const wchar_t* text) {
    CRefString loaded;
    if (!loaded.LoadFromResource(g_ResourceModule, id))
        loaded.AssignText(text);
    return loaded;
}

bool IsDefaultFileName(const wchar_t* path, int slot) {
    // The slot is checked before it indexes the table, so a number outside the rows gives false
    // instead of a read beyond the array. Slots with a null default, such as CombiningList and the
    // highlight lists, end here too, which keeps null away from FileNamePart.
    if (!IsDataFileSlot(slot) || !path || !g_DataFileSlots[slot].defaultFile)
        return false;
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, FileNamePart(path), -1,
                          FileNamePart(g_DataFileSlots[slot].defaultFile), -1) == CSTR_EQUAL;
}

// The path is changed in place, and just when the result is true. A second call on the same path
// returns false, because "NamesList.txt" is no longer the default name; a caller that retries with
// the new name therefore cannot loop.
bool MakeTxtNameForNamesList(CRefString& path, int slot) {
    // This test also protects the extension search below: a null path or a name without a dot does
    // not get past it. The search takes the last dot, so one in a folder name does no harm. For
    // "D:\\Data\\NamesList.lst" the dot is at index 17, and the path becomes
    // "D:\\Data\\NamesList.txt".
    if (slot != ProjectFileSlot::NameList || !IsDefaultFileName(path.Chars(), slot))
        return false;
    // The file name is the default one, so it has an extension.
    path.SetTxtExtension(static_cast<int>(wcsrchr(path.Chars(), L'.') - path.Chars()));
    return true;
}
