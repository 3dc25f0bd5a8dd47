#pragma once
#include "core/base/Except.h"
#include "fonts/charmaps/FontData.h"
#include "fonts/charmaps/SegTable.h"
#include <memory>

class CDrawContext;

// The character map of one font: the Windows subtable chosen from its 'cmap' table, and the face
// it was read for (the %1 of the error messages). A short-lived local of its user.
class CFontCmap {
public:
    CFontCmap() : table(nullptr) {}
    ~CFontCmap();
    CFontCmap(const CFontCmap&) = delete;
    CFontCmap& operator=(const CFontCmap&) = delete;

    // Copied; null gives the empty face.
    void SetFaceName(const wchar_t* face);
    const wchar_t* FaceName() const { return faceName.get() ? faceName.get() : L""; }

    // Reads the map of the font (replacing a table held before): (3,10) as format 12, else (3,1) as
    // format 4, else (3,0) as format 4. Throws CFontRangeException; the holder is then empty.
    void Read(const CFontData& font);
    // The map of the font selected in the DC.
    void Read(HDC dc) { Read(CSelectedFontData(dc)); }
    // As Read, returning the failure instead of throwing it (null when the map was read), so that a
    // caller holding a shared context can give it back before the failure is shown.
    std::unique_ptr<CExcept> TryRead(const CFontData& font);
    // The face of the font selected in the context's DC, then Read; a failure is reported (no owner)
    // and leaves the holder empty. Returns whether a table was read.
    bool ReadFromContext(const CDrawContext& context);
    // Read of the font, reporting a failure as ReadFromContext does.
    bool ReadReported(const CFontData& font);

    // Borrowed; null when no map was read.
    const CSegTable* Table() const { return table; }
    // The table's reference for the caller (null when none); the holder is empty afterwards.
    CSegTable* TakeTable() {
        CSegTable* taken = table;
        table = nullptr;
        return taken;
    }

private:
    CSegTable* table; // one reference
    std::unique_ptr<wchar_t[]> faceName;
};
