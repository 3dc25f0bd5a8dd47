#pragma once
#include "resources/ResourceIds.h"

// Page elements name their fonts by these IDs; the font table answers each one.
using FontId = unsigned short;

// The fixed IDs, each a role on the page. IDs 0-4 follow the main font; IDs 5-46 are stored as
// descriptions, and IDs 27-46 (the CJK sources) may name a section of the project's CJK font list.
namespace FixedFont {
enum : FontId {
    ChartFont,
    PopUpFont,
    NamelistFont,
    OtherLine,
    PopUpHan,
    CodePoint,
    BlockHeader,
    RowColumnLabel,
    PageNumber,
    TextLabel,
    CType,
    NameLine,
    SubheadFont,
    PageHeader,
    CodeInList,
    PopupCodePoint,
    IsoPageHeader,
    IsoPageNumber,
    IsoNamelist,
    IsoTableHeader,
    Notice,
    PageHeaderLeft,
    PageHeaderRight,
    UnihanCodeLabel,
    UnihanInfo,
    UnihanRadical,
    PopupLabel,
    GSource,
    TSource,
    JSource,
    KSource,
    KPSource,
    VSource,
    HSource,
    MSource,
    USource,
    BSource,
    MainTangut,
    TangutRadical,
    UKSource,
    SSource,
    Seal,
    SealModern,
    SealRadical,
    Nushu,
    SealQJZ,
    SealDYC,
    Count
};
}

constexpr FontId kFixedFontCount = FixedFont::Count;
// The first ID stored as a description; the ones before it are derived from the main font.
constexpr FontId kFirstStoredFontId = FixedFont::CodePoint;
constexpr FontId kFirstCjkSourceId = FixedFont::GSource;
// The font of every ID the table does not know.
constexpr FontId kDefaultFontId = 0xFFFF;
// Dynamic fonts, named in the project's combined font list, have the IDs from here on.
constexpr FontId kFirstDynamicFontId = kFixedFontCount;

struct CFixedFontInfo {
    const wchar_t* displayName;   // shown in the dialogs
    const wchar_t* sourceSection; // of the CJK font list; empty for IDs that have none
};

// By ID; fixed is below kFixedFontCount.
const CFixedFontInfo& FixedFontInfo(FontId fixed);
inline bool IsCjkSourceId(FontId id) {
    return id >= kFirstCjkSourceId && id < kFixedFontCount;
}
// The string-table entry that holds the default description of a stored ID.
inline int DefaultEntryStringId(FontId fixed) {
    return IDS_FONT_DEFAULT_BASE + fixed;
}

// The value names of font-table files: [0] "NumberOfFonts", [1 + ID] the value name of fixed ID ID.
constexpr int kFontValueNameCount = kFixedFontCount + 1;
extern const wchar_t* const g_FontValueNames[kFontValueNameCount];
// The display name without blanks, "*", "," and "/".
inline const wchar_t* FontValueName(FontId fixed) {
    return g_FontValueNames[1 + fixed];
}
