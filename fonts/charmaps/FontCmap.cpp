/*
 * Turns a font's 'cmap' table into one segment table. Read copies the table, scans its subtable
 * records and passes the preferred Windows one to the format 12 or format 4 reader; the other
 * entry points wrap it and return or report the failure instead of throwing. Set the face name
 * before reading, because the errors quote it.
 */
#include "fonts/charmaps/FontCmap.h"
#include "core/text/TextFunctions.h"
#include "fonts/charmaps/SegTable12.h"
#include "fonts/charmaps/SegTable4.h"
#include "fonts/draw/DrawContext.h"
#include <vector>

namespace {
constexpr DWORD kCmapTag = FontTableTag("cmap");
constexpr unsigned kWindowsPlatform = 3;
constexpr std::size_t kNoSubtable = static_cast<std::size_t>(-1);
} // namespace

CFontCmap::~CFontCmap() {
    if (table)
        table->Release();
}

void CFontCmap::SetFaceName(const wchar_t* face) {
    faceName.reset(DupText(face ? face : L""));
}

void CFontCmap::Read(const CFontData& font) {
    // Dropped before anything can throw, so a failed read leaves no old map and no pointer to
    // release twice.
    if (table) {
        table->Release();
        table = nullptr;
    }
    // The whole table is read at once, so that every count and offset in it can be checked against
    // its length before it is used.
    DWORD length = font.TableSize(kCmapTag);
    if (length < 4)
        throw CFontRangeException(IDS_NO_CMAP_TABLE, 1, FaceName());
    std::vector<std::uint8_t> data = AllocateTable([&] { return std::vector<std::uint8_t>(length); });
    if (!font.ReadExactly(kCmapTag, 0, data.data(), length))
        throw CFontRangeException(IDS_NO_CMAP_TABLE, 1, FaceName());
    CCmapBytes bytes{data.data(), data.size(), FaceName()};

    unsigned numTables = ReadBigEndian16(data.data() + 2);
    // The records follow the 4-byte header, 8 bytes each: three of them take bytes 4 to 27.
    bytes.Require(4, numTables, 8);
    std::size_t unicodeFull = kNoSubtable, unicodeBmp = kNoSubtable, symbol = kNoSubtable;
    // The choice waits until the scan is over, so the order of the encodings does not matter; of
    // two records with one encoding the later wins.
    for (unsigned i = 0; i < numTables; ++i) {
        const std::uint8_t* record = data.data() + 4 + 8 * i;
        if (ReadBigEndian16(record) != kWindowsPlatform)
            continue;
        std::size_t offset = ReadBigEndian32(record + 4);
        switch (ReadBigEndian16(record + 2)) {
        case 10:
            unicodeFull = offset;
            break;
        case 1:
            unicodeBmp = offset;
            break;
        case 0:
            symbol = offset;
            break;
        }
    }
    if (unicodeFull != kNoSubtable)
        table = CSegTable12::Read(bytes, unicodeFull);
    else if (unicodeBmp != kNoSubtable)
        table = CSegTable4::Read(bytes, unicodeBmp);
    else if (symbol != kNoSubtable)
        table = CSegTable4::Read(bytes, symbol);
    else
        throw CFontRangeException(IDS_NO_CMAP_SUBTABLE_3_1, 1, FaceName());
}

std::unique_ptr<CExcept> CFontCmap::TryRead(const CFontData& font) {
    try {
        Read(font);
        return nullptr;
    } catch (const CExcept& failure) {
        // The copy outlives the handler and is a plain CExcept whatever type was thrown;
        // exceptions of other kinds pass through.
        return std::make_unique<CExcept>(failure);
    }
}

bool CFontCmap::ReadReported(const CFontData& font) {
    if (std::unique_ptr<CExcept> failure = TryRead(font)) {
        failure->Report(nullptr);
        return false;
    }
    return true;
}

bool CFontCmap::ReadFromContext(const CDrawContext& context) {
    wchar_t face[32] = L"";
    GetTextFaceW(context.Handle(), 32, face);
    SetFaceName(face);
    return ReadReported(CSelectedFontData(context.Handle()));
}
