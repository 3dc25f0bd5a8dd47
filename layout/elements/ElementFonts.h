#pragma once

// Page elements name their fonts by font-table IDs.
using FontId = unsigned short;

namespace FixedFont {
enum : FontId {
    OtherLine = 3,
    CodePoint = 5,
    BlockHeader = 6,
    PageNumber = 8,
    NameLine = 11,
    PageHeader = 13,
    CodeInList = 14,
    IsoPageHeader = 16,
    IsoPageNumber = 17,
    PageHeaderRight = 22,
};
}

constexpr FontId kDefaultFontId = 0xFFFF;
