// Element lookups per second through a combined font of three real fonts (Latin, Greek and Han
// elements) over a text mixing the three scripts, and the time to read DejaVu Sans's character map
// into a coverage set. Given a font file (.ttf, .otf or the first font of a .ttc) it also prints
// coverage=N, the code points the file's chosen character map sends to a glyph other than glyph 0,
// and ranges=N, the runs of consecutive such code points. Prints one name=value per line.
// Usage: font_bench [font file]
#include "bench/BenchClock.h"
#include "core/base/Except.h"
#include "fonts/charmaps/FontCmap.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/FontSet.h"
#include "fonts/model/ScreenFontSelection.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The tables of a font file, read from its own bytes.
class CFontFile : public CFontData {
public:
    explicit CFontFile(const wchar_t* path) {
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        bytes.resize(GetFileSize(file, nullptr));
        DWORD read = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        bytes.resize(read);
        // A collection starts with 'ttcf' and the offsets of its fonts' table directories.
        if (bytes.size() >= 16 && std::memcmp(bytes.data(), "ttcf", 4) == 0)
            directory = ReadBigEndian32(&bytes[12]);
    }
    bool IsOpen() const { return bytes.size() >= directory + 12; }

    DWORD Read(DWORD table, DWORD offset, void* buffer, DWORD size) const override {
        if (!IsOpen())
            return GDI_ERROR;
        unsigned count = ReadBigEndian16(&bytes[directory + 4]);
        for (unsigned i = 0; i < count && directory + 12 + 16 * (i + 1) <= bytes.size(); ++i) {
            const std::uint8_t* record = &bytes[directory + 12 + 16 * i];
            if (std::memcmp(record, &table, 4) != 0)
                continue;
            std::uint64_t start = ReadBigEndian32(record + 8), length = ReadBigEndian32(record + 12);
            if (start + length > bytes.size() || offset > length)
                return GDI_ERROR;
            if (!buffer && size == 0)
                return static_cast<DWORD>(length - offset);
            if (size > length - offset)
                return GDI_ERROR;
            std::memcpy(buffer, &bytes[start + offset], size);
            return size;
        }
        return GDI_ERROR;
    }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t directory = 0;
};

unsigned CountRuns(const CBitSet& set) {
    unsigned runs = 0;
    for (unsigned c = set.FirstMember(0, kLastCodePoint); c <= kLastCodePoint; ++runs) {
        unsigned end = set.FirstNonMember(c, kLastCodePoint);
        c = end == kNoCodePoint ? kNoCodePoint : set.FirstMember(end, kLastCodePoint);
    }
    return runs;
}

int ReportFile(const wchar_t* path) {
    CFontFile file(path);
    if (!file.IsOpen()) {
        std::fprintf(stderr, "cannot read the font file\n");
        return 1;
    }
    CFontCmap cmap;
    cmap.SetFaceName(path);
    cmap.Read(file);
    CBitSet coverage;
    cmap.Table()->EnumRanges(coverage);
    std::printf("coverage=%u\nranges=%u\n", coverage.Count(), CountRuns(coverage));
    return 0;
}

// A font of the face covering first..last of what its own map covers; null when the system does not
// have the face.
CSingleFont* Element(const wchar_t* face, unsigned first, unsigned last) {
    auto* font = new CSingleFont(face, 12, FW_NORMAL, false, false, DEFAULT_CHARSET);
    wchar_t used[LF_FACESIZE] = L"";
    {
        CScreenFontSelection selection(font->GetDrawHandle());
        GetTextFaceW(selection.Dc(), LF_FACESIZE, used);
    }
    if (wcscmp(used, face) != 0) {
        std::fprintf(stderr, "the face %ls is missing (%ls instead)\n", face, used);
        font->Release();
        return nullptr;
    }
    auto* outside = new CBitSet(0, kLastCodePoint);
    outside->RemoveRange(first, last);
    font->ExcludeSet(outside);
    return font;
}

const wchar_t kMixedText[] = L"The quick brown fox \x0397 \x03B3\x03C1\x03AE\x03B3\x03BF\x03C1\x03B7 "
                             L"\x03B1\x03BB\x03B5\x03C0\x03BF\x03CD \x654F\x6377\x7684\x68D5\x8272\x72D0"
                             L"\x72F8 jumps over \x8DF3\x8FC7 the lazy dog \x03BA\x03CD\x03C9\x03BD";

int MeasureFonts() {
    CSingleFont* latin = Element(L"Liberation Sans", 0, 0x24F);
    CSingleFont* greek = Element(L"DejaVu Sans", 0x370, 0x3FF);
    CSingleFont* han = Element(L"WenQuanYi Micro Hei", 0x4E00, 0x9FFF);
    if (!latin || !greek || !han)
        return 1;
    auto* font = new CCombinedFont(latin, true);
    font->AddElement(greek, font->AddSlot(), true);
    font->AddElement(han, font->AddSlot(), true);

    const int length = static_cast<int>(wcslen(kMixedText));
    const int passes = 200000;
    double best = 0;
    unsigned long long served = 0;
    for (int round = 0; round < 5; ++round) {
        double start = Now();
        for (int pass = 0; pass < passes; ++pass)
            for (int i = 0; i < length; ++i)
                served += font->GetElementFor(kMixedText[i]) == han;
        best = std::max(best, static_cast<double>(passes) * length / (Now() - start));
    }
    std::printf("element_lookups_per_second=%.0f\n", best);
    std::printf("han_lookups=%llu\n", served);
    font->Release();

    CSingleFont* dejaVu = new CSingleFont(L"DejaVu Sans", 12, FW_NORMAL, false, false, DEFAULT_CHARSET);
    double fastest = 1e9;
    unsigned covered = 0;
    for (int round = 0; round < 20; ++round) {
        double start = Now();
        CFontSet* set = new CFontSet(dejaVu);
        fastest = std::min(fastest, Now() - start);
        covered = set->Count();
        set->Release();
    }
    std::printf("dejavu_cmap_read_us=%.1f\n", fastest * 1e6);
    std::printf("dejavu_coverage=%u\n", covered);
    dejaVu->Release();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        int result = MeasureFonts();
        return argc > 1 ? ReportFile(argv[1]) : result;
    } catch (const CExcept& failure) {
        std::fprintf(stderr, "failed: message %d\n", failure.MessageId());
        return 1;
    }
}
