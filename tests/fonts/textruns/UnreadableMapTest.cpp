/*
 * Checks how the program reports a font whose character map it cannot read. A copy of the DejaVu
 * Sans file is patched in memory, renamed and registered with GDI. Fonts made for that face are
 * then measured through a draw context, on the test's thread and on a second one. After each stage
 * the message boxes are compared with the count taken at the start, and at the end the deferred
 * messages of the font table are counted too.
 */
#include "fonts/textruns/GlyphMetrics.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/fonttable/FontTableTestSupport.h"
#include "tests/fonts/textruns/TextBitmap.h"
#include "tests/support/ReportedMessage.h"
#include <thread>

namespace {

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

// Both byte strings must have the same length: the copy overwrites in place, so the offsets stored
// in the font stay valid. The search goes on behind each replacement.
void Replace(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& from,
             const std::vector<std::uint8_t>& to) {
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
        at = std::copy(to.begin(), to.end(), at);
}

std::vector<std::uint8_t> Utf16BigEndian(const char* text) {
    std::vector<std::uint8_t> units;
    for (; *text; ++text)
        units.insert(units.end(), {0, static_cast<std::uint8_t>(*text)});
    return units;
}

// DejaVu Sans as the face "DejaVu Fake", whose (3,10) record names its format 4 subtable: GDI draws
// with it, while the program's reader finds no format 12 map.
class CFakeFont {
public:
    CFakeFont() : bytes(ReadFileBytes(kDejaVuSansFile)) {
        const size_t tables = BigEndian(bytes, 4, 2);
        for (size_t t = 0; t < tables; ++t) {
            // The table directory starts at byte 12 with 16 bytes per table: tag, checksum,
            // offset, length. Table 2 thus has its entry at 44 and its offset at 52.
            const size_t entry = 12 + 16 * t;
            if (std::string(bytes.begin() + entry, bytes.begin() + entry + 4) != "cmap")
                continue;
            const size_t cmap = BigEndian(bytes, entry + 8, 4);
            size_t bmp = 0, full = 0;
            for (size_t r = 0; r < BigEndian(bytes, cmap + 2, 2); ++r) {
                const size_t record = cmap + 4 + 8 * r;
                if (BigEndian(bytes, record, 2) == 3 && BigEndian(bytes, record + 2, 2) == 1)
                    bmp = record;
                if (BigEndian(bytes, record, 2) == 3 && BigEndian(bytes, record + 2, 2) == 10)
                    full = record;
            }
            // Bytes 4 to 7 of a record hold its subtable's offset from the start of cmap, so after
            // the copy both records lead to the same subtable and no data has to move.
            std::copy(bytes.begin() + bmp + 4, bytes.begin() + bmp + 8, bytes.begin() + full + 4);
        }
        Replace(bytes, Utf16BigEndian("DejaVu Sans"), Utf16BigEndian("DejaVu Fake"));
        DWORD fonts = 0;
        added = AddFontMemResourceEx(bytes.data(), DWORD(bytes.size()), nullptr, &fonts);
    }
    ~CFakeFont() {
        if (added)
            RemoveFontMemResourceEx(added);
    }
    CFakeFont(const CFakeFont&) = delete;
    CFakeFont& operator=(const CFakeFont&) = delete;

    std::vector<std::uint8_t> bytes;
    HANDLE added;
};

class UnreadableMapTest : public FontTableTest {};

// A map that cannot be read is reported once for the font: when its coverage is read, or at the
// first code point above U+FFFF measured; on another thread than the interface thread the report
// waits for the interface thread. Every measurement answers glyph 0.
TEST_F(UnreadableMapTest, ReportedOnceAndNeverFromAnotherThread) {
    CFakeFont fake;
    ASSERT_NE(fake.added, nullptr);
    std::unique_ptr<CFontTable> table(CFontTable::GetInstance());
    const int boxesBefore = int(modal.Count(CScriptedModal::Kind::MessageBox));
    CTextBitmap page(16, 16, 600);
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // Two code points are measured so that a repeated report would show in the box count. The face
    // name is checked first because GDI silently substitutes another font for an unknown face.
    auto measureTwice = [&](CDrawContext& context, CFont* font) {
        context.SelectFont(font);
        wchar_t face[LF_FACESIZE] = L"";
        GetTextFaceW(context.Handle(), LF_FACESIZE, face);
        EXPECT_STREQ(face, L"DejaVu Fake");
        GLYPHMETRICS device = {};
        // Asks GDI directly for glyph 0, whose box width both measurements must then give.
        GetGlyphOutlineW(context.Handle(), 0, GGO_METRICS | GGO_GLYPH_INDEX, &device, 0, nullptr, &identity);
        CGlyphMetrics missing, measured;
        context.GlyphMetricsToLogical(device, missing);
        for (unsigned c : {0x10300u, 0x10301u}) {
            ASSERT_TRUE(context.GetGlyphMetrics(c, nullptr, measured));
            EXPECT_EQ(measured.blackBoxX, missing.blackBoxX);
        }
        context.ReleaseFont();
    };

    // The answer is set up before the font is made, because with true the constructor reads the
    // coverage and reports at once.
    modal.AnswerMessageBox(IDOK);
    CSingleFont* covered = new CSingleFont(LogFontOf(L"DejaVu Fake", 12), true);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), boxesBefore + 1u);
    EXPECT_TRUE(
        ShowsMessage(modal.Last(CScriptedModal::Kind::MessageBox).text, IDS_CMAP_SUBTABLE_NOT_FORMAT_12));
    measureTwice(page.context, covered);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), boxesBefore + 1u);

    modal.AnswerMessageBox(IDOK);
    // With false the report comes at the first measurement instead. It is kept per font object, so
    // the same face is reported a second time.
    CSingleFont* uncovered = new CSingleFont(LogFontOf(L"DejaVu Fake", 12), false);
    measureTwice(page.context, uncovered);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), boxesBefore + 2u);

    CSingleFont* onLayout = new CSingleFont(LogFontOf(L"DejaVu Fake", 12), false);
    // No answer is set up here, as no box may appear. The counts are read after the join, when the
    // thread can no longer add to them.
    std::thread layout([&] {
        CTextBitmap own(16, 16, 600);
        measureTwice(own.context, onLayout);
    });
    layout.join();
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), boxesBefore + 2u);
    EXPECT_EQ(table->DeferredMessages().Count(), 1);
    for (CSingleFont* font : {covered, uncovered, onLayout})
        font->Release();
}

} // namespace
