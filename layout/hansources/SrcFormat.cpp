/*
 * Holds the fixed table of multi-source layouts and works out their header labels. Each record is
 * made from a list of sources and an equally long list of widths, and the widths alone decide
 * whether the layout has a header row or packs its glyphs. Header cells are derived from the same
 * widths on request.
 */
#include "layout/hansources/SrcFormat.h"
#include "layout/hansources/HanSource.h"

namespace {

// Must stay in step with the source numbering from 300, since these values are used to look up the
// header labels.
enum : int { B = 300, C, T, J, K, KP, V, H, M, U, UK, S, TGT, THX };

constexpr int kUnifiedSources[] = {C, T, J, K, KP, V, H, M, U, UK, S};
constexpr int kVariableWidths[] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The widths add up to the format's 6 cells: 2 for C and T together, 1 for J, 2 for K and KP, 1
// for V.
constexpr int kWidths4[] = {2, 0, 1, 2, 0, 1, 0, 0, 0, 0, 0};
constexpr int kNoKPSources[] = {C, T, J, K, V, H, M, U, UK, S};
constexpr int kWidths5[] = {2, 0, 1, 1, 1, 1, 0, 0, 0, 0};
constexpr int kNoKPZeroWidths[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kSources7[] = {C, H, T, J, K, V, M, U, UK, S};
constexpr int kWidths7[] = {3, 0, 0, 1, 1, 1, 0, 0, 0, 0};
constexpr int kSources8[] = {U, C, T, J, K, KP, V, H, M, UK, S};
constexpr int kSources9[] = {B, C, T, J, K, KP, V, H, M, U, UK, S};
constexpr int kWidths9[] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
constexpr int kSources10[] = {C, T, J, K, V, H, M, U, UK, KP, S};
constexpr int kWidths10[] = {2, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr int kSources11[] = {C, H, T, J, K, KP, V, M, U, UK, S};
constexpr int kWidths11[] = {3, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0};
constexpr int kSources12[] = {C, H, M, T, J, K, KP, V, U, UK, S};
constexpr int kWidths12[] = {4, 0, 0, 0, 1, 2, 0, 1, 2, 0, 1};
constexpr int kWidths13[] = {3, 0, 0, 1, 2, 0, 1, 0, 0, 0, 0};
constexpr int kTangutSources[] = {TGT};
constexpr int kSealSources[] = {THX};
constexpr int kSingleWidth[] = {0};

// One width per source, so that a table of the wrong length does not build.
template <int N>
constexpr CSrcFormat MakeFormat(const int (&sources)[N], const int (&widths)[N], int columns, int cells) {
    int sum = 0;
    bool variable = false;
    for (int i = 0; i < N; ++i) {
        sum += widths[i];
        // Tested after each addition because only the running sum shows it: eleven widths of -1
        // pass -1 at the first source and end at -11.
        variable = variable || sum == -1;
    }
    // The record keeps the addresses of both arrays, so they must last as long as it does.
    return {N, sources, widths, columns, cells, sum > 0, variable};
}

} // namespace

// The position is the format's index. Leaving out an entry would still build, with a zeroed record
// at the end.
extern const CSrcFormat g_SrcFormats[kSrcFormatCount] = {
    MakeFormat(kUnifiedSources, kVariableWidths, 3, 3),
    MakeFormat(kUnifiedSources, kVariableWidths, 4, 2),
    MakeFormat(kUnifiedSources, kVariableWidths, 3, 3),
    MakeFormat(kUnifiedSources, kVariableWidths, 4, 2),
    MakeFormat(kUnifiedSources, kWidths4, 2, 6),
    MakeFormat(kNoKPSources, kWidths5, 2, 6),
    MakeFormat(kNoKPSources, kNoKPZeroWidths, 2, 6),
    MakeFormat(kSources7, kWidths7, 2, 6),
    MakeFormat(kSources8, kVariableWidths, 3, 3),
    MakeFormat(kSources9, kWidths9, 3, 3),
    MakeFormat(kSources10, kWidths10, 2, 6),
    MakeFormat(kSources11, kWidths11, 2, 6),
    MakeFormat(kSources12, kWidths12, 1, 11),
    MakeFormat(kSources11, kWidths13, 2, 7),
    MakeFormat(kTangutSources, kSingleWidth, 4, 2),
    MakeFormat(kTangutSources, kSingleWidth, 5, 1),
    MakeFormat(kSealSources, kSingleWidth, 5, 1),
};

const CSrcFormat* GetSrcFormat(int index) {
    return index >= 0 && index < kSrcFormatCount ? &g_SrcFormats[index] : nullptr;
}

int GetSrcHeaderCells(const CSrcFormat& format, CSrcHeaderCell* cells) {
    if (!format.hasHeader)
        return 0;
    int count = 0;
    int nextCell = 0;
    for (int i = 0; i < format.count; ++i) {
        // A width of 0 shares the label before it, and a width of -1 has no label.
        if (format.widths[i] <= 0)
            continue;
        // For the widths 2, 0, 1, 2, 0, 1 the labels start at cells 0, 2, 3 and 5, and the answer
        // is 4. The source lookup cannot give null here for the table's formats, as their sources
        // lie within 300..315.
        cells[count++] = {GetHanSource(format.sources[i])->header, nextCell, format.widths[i]};
        nextCell += format.widths[i];
    }
    return count;
}
