#include "fonts/charmaps/FontCmap.h"
#include "fonts/charmaps/FontEmbedding.h"
#include "fonts/charmaps/GlyphData.h"
#include "fonts/charmaps/GlyphMap.h"
#include "fonts/charmaps/SegTable12.h"
#include "fonts/charmaps/SegTable4.h"
#include "tests/fonts/FixtureFont.h"
#include "core/base/Messages.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kCmap = FontTableTag("cmap");
const CFormat4Segment kClosing{0xFFFF, 0xFFFF, 1, 0};

CFixtureFont FontWithCmap(std::vector<std::uint8_t> cmap) {
    CFixtureFont font;
    font.tables[kCmap] = std::move(cmap);
    return font;
}

// The members of a set as "first..last" runs.
std::vector<std::pair<unsigned, unsigned>> Runs(const CBitSet& set) {
    std::vector<std::pair<unsigned, unsigned>> runs;
    for (unsigned c = set.FirstMember(0, kLastCodePoint); c <= kLastCodePoint;) {
        unsigned end = set.FirstNonMember(c, kLastCodePoint);
        unsigned last = end == kNoCodePoint ? kLastCodePoint : end - 1;
        runs.emplace_back(c, last);
        c = last < kLastCodePoint ? set.FirstMember(last + 1, kLastCodePoint) : kNoCodePoint;
    }
    return runs;
}

// The case's name as a test name.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

struct MapCase {
    const char* name;
    std::vector<std::uint8_t> cmap;
    std::vector<std::pair<unsigned, unsigned>> glyphs; // code point, glyph
    std::vector<std::pair<unsigned, unsigned>> coverage;
};

class MapCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapCases, GlyphsAndCoverage) {
    const MapCase& c = GetParam();
    CFontCmap cmap;
    cmap.SetFaceName(L"Fixture");
    cmap.Read(FontWithCmap(c.cmap));
    ASSERT_NE(cmap.Table(), nullptr);
    for (const auto& [code, glyph] : c.glyphs)
        EXPECT_EQ(cmap.Table()->GetGlyphId(code), glyph) << std::hex << code;
    CBitSet coverage;
    cmap.Table()->EnumRanges(coverage);
    EXPECT_EQ(Runs(coverage), c.coverage);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MapCases,
    ::testing::Values(
        // -32 is stored as its 16-bit complement; the closing segment maps to glyph 0 and is not covered.
        MapCase{"delta",
                Cmap({{3, 1, Format4({{0x41, 0x5A, 0xFFE0, 0}, kClosing})}}),
                {{0x41, 0x21}, {0x5A, 0x3A}, {0x40, 0}, {0x5B, 0}, {0xFFFF, 0}},
                {{0x41, 0x5A}}},
        // The offset counts from the segment's own entry: 4 bytes from the first of two entries reach the
        // array's first value. A value of 0 is a missing glyph.
        MapCase{"range offset",
                Cmap({{3, 1, Format4({{0x100, 0x103, 0, 4}, kClosing}, {5, 0, 7, 8})}}),
                {{0x100, 5}, {0x101, 0}, {0x102, 7}, {0x103, 8}},
                {{0x100, 0x100}, {0x102, 0x103}}},
        // A code below the start of the first segment that ends after it.
        MapCase{"before start",
                Cmap({{3, 1, Format4({{0x30, 0x39, 10, 0}, {0x61, 0x7A, 0xFFF0, 0}, kClosing})}}),
                {{0x2F, 0}, {0x30, 0x3A}, {0x40, 0}, {0x60, 0}, {0x61, 0x51}, {0x10000, 0}},
                {{0x30, 0x39}, {0x61, 0x7A}}},
        // The array holds two values; the third code of the segment points past it.
        MapCase{"outside the array",
                Cmap({{3, 1, Format4({{0x200, 0x202, 0, 4}, kClosing}, {9, 10})}}),
                {{0x200, 9}, {0x201, 10}, {0x202, 0}},
                {{0x200, 0x201}}},
        // A delta that sends one code of a segment to glyph 0 leaves that code out.
        MapCase{"delta to glyph 0",
                Cmap({{3, 1, Format4({{0x20, 0x22, 0xFFDF, 0}, kClosing})}}),
                {{0x20, 0xFFFF}, {0x21, 0}, {0x22, 1}},
                {{0x20, 0x20}, {0x22, 0x22}}},
        // (3,10) is preferred to (3,1) whichever comes first; codes between groups have no glyph, and a
        // group starting at glyph 0 does not cover its first code.
        MapCase{"format 12",
                Cmap({{3, 1, Format4({{0x41, 0x41, 0, 0}, kClosing})},
                      {3, 10, Format12({{0x20, 0x22, 0}, {0x41, 0x5A, 10}, {0x10300, 0x1031F, 100}})}}),
                {{0x20, 0},
                 {0x21, 1},
                 {0x41, 10},
                 {0x5A, 35},
                 {0x60, 0},
                 {0x10300, 100},
                 {0x10301, 101},
                 {0x10320, 0}},
                {{0x21, 0x22}, {0x41, 0x5A}, {0x10300, 0x1031F}}},
        // A symbol font has only (3,0); other platforms are ignored.
        MapCase{"symbol",
                Cmap({{1, 0, Format4({{0x20, 0x20, 5, 0}, kClosing})},
                      {3, 0, Format4({{0xF020, 0xF0FF, 0x1000, 0}, kClosing})}}),
                {{0xF041, 0x0041}, {0x20, 0}},
                {{0xF020, 0xF0FF}}}),
    CaseName<MapCase>);

struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> cmap; // empty: the font has no 'cmap'
    int message;
};

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// A format 4 subtable whose segCountX2 claims more segments than the table holds.
std::vector<std::uint8_t> HugeSegCount() {
    std::vector<std::uint8_t> cmap = Cmap({{3, 1, Format4({{0x41, 0x5A, 0, 0}, kClosing})}});
    cmap[12 + 6] = 0xFF;
    cmap[12 + 7] = 0xFE;
    return cmap;
}

// A format 12 subtable whose numGroups would need gigabytes.
std::vector<std::uint8_t> HugeGroupCount() {
    std::vector<std::uint8_t> cmap = Cmap({{3, 10, Format12({{0x41, 0x5A, 1}})}});
    cmap[12 + 12] = 0x7F;
    return cmap;
}

std::vector<std::uint8_t> HugeTableCount() {
    std::vector<std::uint8_t> cmap = Cmap({{3, 1, Format4({kClosing})}});
    cmap[2] = 0xFF;
    return cmap;
}

std::vector<std::uint8_t> OffsetPastEnd() {
    std::vector<std::uint8_t> cmap = Cmap({{3, 1, Format4({kClosing})}});
    cmap[8] = 0x7F;
    return cmap;
}

class BrokenMaps : public ::testing::TestWithParam<BrokenCase> {};

// Every unusable map is reported once, with the face, and leaves an empty holder: the font then covers
// nothing.
TEST_P(BrokenMaps, ReportedOnceWithEmptyCoverage) {
    const BrokenCase& c = GetParam();
    CFixtureFont font;
    if (!c.cmap.empty())
        font.tables[kCmap] = c.cmap;
    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    CFontCmap cmap;
    cmap.SetFaceName(L"Broken Face");
    EXPECT_FALSE(cmap.ReadReported(font));
    EXPECT_EQ(cmap.Table(), nullptr);
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    wchar_t expected[kFormattedMessageSize];
    LoadFormattedMessage(c.message, expected, {L"Broken Face"});
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenMaps,
    ::testing::Values(
        BrokenCase{"no cmap", {}, IDS_NO_CMAP_TABLE}, BrokenCase{"header only", {0, 0}, IDS_NO_CMAP_TABLE},
        BrokenCase{"records past the end", HugeTableCount(), IDS_NO_CMAP_TABLE},
        BrokenCase{"subtable past the end", OffsetPastEnd(), IDS_NO_CMAP_TABLE},
        BrokenCase{"segments past the end", HugeSegCount(), IDS_NO_CMAP_TABLE},
        BrokenCase{"arrays cut short", Truncated(Cmap({{3, 1, Format4({{0x41, 0x5A, 0, 0}, kClosing})}}), 4),
                   IDS_NO_CMAP_TABLE},
        BrokenCase{"groups past the end", HugeGroupCount(), IDS_NO_CMAP_TABLE},
        BrokenCase{"no Windows subtable", Cmap({{0, 3, Format4({kClosing})}}), IDS_NO_CMAP_SUBTABLE_3_1},
        BrokenCase{"3,1 not format 4", Cmap({{3, 1, Format12({{0x41, 0x5A, 1}})}}),
                   IDS_CMAP_SUBTABLE_NOT_FORMAT_4},
        BrokenCase{"3,10 not format 12", Cmap({{3, 10, Format4({kClosing})}}),
                   IDS_CMAP_SUBTABLE_NOT_FORMAT_12}),
    CaseName<BrokenCase>);

TEST(FontCmap, ReadingAgainReplacesTheTable) {
    CFontCmap cmap;
    cmap.Read(FontWithCmap(Cmap({{3, 1, Format4({{0x41, 0x41, 1, 0}, kClosing})}})));
    cmap.Read(FontWithCmap(Cmap({{3, 10, Format12({{0x42, 0x42, 7}})}})));
    EXPECT_EQ(cmap.Table()->GetGlyphId(0x41), 0u);
    EXPECT_EQ(cmap.Table()->GetGlyphId(0x42), 7u);
    EXPECT_THROW(cmap.Read(CFixtureFont()), CFontRangeException);
    EXPECT_EQ(cmap.Table(), nullptr);
}

// A fixture font that counts how often its 'cmap' is read.
class CCountedFont : public CFixtureFont {
public:
    DWORD Read(DWORD table, DWORD offset, void* buffer, DWORD size) const override {
        reads += table == kCmap && offset == 0 && buffer;
        return CFixtureFont::Read(table, offset, buffer, size);
    }
    mutable int reads = 0;
};

// Supplementary code points are measured by glyph index: the map is read at the first one only, and
// a map that cannot be read hands its failure to the first caller alone.
TEST(GlyphMap, ReadOnceAndFailureHandedOutOnce) {
    CCountedFont readable;
    readable.tables[kCmap] = Cmap({{3, 10, Format12({{0x10300, 0x1031F, 40}})}});
    CGlyphMap map;
    for (unsigned c : {0x10300u, 0x10301u, 0x20000u}) {
        std::unique_ptr<CExcept> failure;
        EXPECT_EQ(map.GlyphIndex(readable, L"Face", c, &failure), c == 0x20000 ? 0u : 40 + (c - 0x10300));
        EXPECT_EQ(failure, nullptr);
    }
    EXPECT_EQ(readable.reads, 1);

    CCountedFont unreadable;
    CGlyphMap broken;
    std::unique_ptr<CExcept> first, second;
    EXPECT_EQ(broken.GlyphIndex(unreadable, L"No Map", 0x10300, &first), 0u);
    EXPECT_EQ(broken.GlyphIndex(unreadable, L"No Map", 0x10301, &second), 0u);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MessageId(), IDS_NO_CMAP_TABLE);
    EXPECT_STREQ(first->Detail(), L"No Map");
    EXPECT_EQ(second, nullptr);

    // A map read for the font's coverage serves its glyphs; one that could not be read (and was
    // reported then) is not read again.
    CFontCmap cmap;
    cmap.Read(readable);
    CGlyphMap adopted;
    adopted.Adopt(cmap);
    EXPECT_EQ(cmap.Table(), nullptr);
    EXPECT_EQ(adopted.GlyphIndex(unreadable, L"Face", 0x10302, &second), 42u);
    CFontCmap empty;
    adopted.Adopt(empty);
    EXPECT_EQ(adopted.GlyphIndex(readable, L"Face", 0x10302, &second), 0u);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(readable.reads, 2);
}

CFixtureFont FontWithFsType(unsigned fsType) {
    CFixtureFont font;
    font.tables[FontTableTag("OS/2")] = CTableBytes().U16(4).U16(400).U16(5).U16(0).U16(fsType).U16(0).bytes;
    return font;
}

TEST(FontEmbedding, UsageBitsOfFsType) {
    struct {
        unsigned fsType;
        bool embeddable;
    } cases[] = {{0x0000, true},  {0x0002, false}, {0x0004, true}, {0x0008, true},
                 {0x0102, false}, {0x0302, false}, {0x0006, true}, {0x000A, true}};
    for (const auto& c : cases)
        EXPECT_EQ(AllowsEmbedding(FontWithFsType(c.fsType)), c.embeddable) << std::hex << c.fsType;
    EXPECT_TRUE(AllowsEmbedding(CFixtureFont()));
}

// 'head' with the loca format at 50, 'loca' and 'glyf' of three glyphs: 6 bytes, none, 4 bytes.
CFixtureFont FontWithGlyphs(bool longOffsets, std::vector<std::uint32_t> offsets) {
    CFixtureFont font;
    std::vector<std::uint8_t> head(54, 0);
    head[51] = longOffsets ? 1 : 0;
    font.tables[FontTableTag("head")] = head;
    CTableBytes loca;
    for (std::uint32_t offset : offsets)
        longOffsets ? loca.U32(offset) : loca.U16(offset / 2);
    font.tables[FontTableTag("loca")] = loca.bytes;
    font.tables[FontTableTag("glyf")] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return font;
}

TEST(GlyphData, LocatedThroughLoca) {
    for (bool longOffsets : {false, true}) {
        CFixtureFont font = FontWithGlyphs(longOffsets, {0, 6, 6, 10});
        std::unique_ptr<CGlyphData> first = ReadGlyphData(font, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->offset, 0);
        EXPECT_EQ(first->length, 6);
        EXPECT_EQ(first->bytes[5], 6);
        std::unique_ptr<CGlyphData> space = ReadGlyphData(font, 1);
        ASSERT_TRUE(space);
        EXPECT_EQ(space->length, 0);
        std::unique_ptr<CGlyphData> last = ReadGlyphData(font, 2);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->offset, 6);
        EXPECT_EQ(last->length, 4);
        EXPECT_EQ(last->bytes[0], 7);
        EXPECT_FALSE(ReadGlyphData(font, 3)) << "no pair of offsets";
    }
    // Offsets out of order, or past the end of 'glyf'.
    EXPECT_FALSE(ReadGlyphData(FontWithGlyphs(true, {8, 2}), 0));
    EXPECT_FALSE(ReadGlyphData(FontWithGlyphs(true, {0, 12}), 0));
    CFixtureFont outlinesElsewhere = FontWithGlyphs(false, {0, 6});
    outlinesElsewhere.tables.erase(FontTableTag("loca"));
    EXPECT_FALSE(ReadGlyphData(outlinesElsewhere, 0));
}

} // namespace
