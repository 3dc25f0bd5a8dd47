#include "fonts/charmaps/FontData.h"

DWORD CFontData::TableSize(DWORD table) const {
    // GetFontData answers the size of the table for a request of 0 bytes (not 0).
    DWORD size = Read(table, 0, nullptr, 0);
    return size == GDI_ERROR ? 0 : size;
}
