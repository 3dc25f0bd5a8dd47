#pragma once
#include "fonts/model/SingleFont.h"

// A font whose code points firstMapped..lastMapped are drawn with the glyph codes offset +
// (c - firstMapped); other code points are drawn as they are.
class COffsetFont : public CSingleFont {
public:
    // Without coverage: it covers the mapped range.
    COffsetFont(const LOGFONTW& logFont, int firstMapped, int lastMapped, int offset, int baselineShift = 0,
                unsigned short baseChar = 0);
    // From the values of a font description; covers the mapped range.
    COffsetFont(const wchar_t* face, int size, int weight, bool italic, bool underline, int charset,
                int baselineShift, unsigned short baseChar, int escapement, int firstMapped, int lastMapped,
                int offset);

    bool EditInteractive(HWND owner) override;
    bool Covers(unsigned c) override { return coverage ? coverage->Contains(c) : InRange(c); }
    unsigned MapCode(unsigned c) override { return InRange(c) ? offset + (c - firstMapped) : c; }
    bool GetMappedRange(int* first, int* last, int* offset) override;

protected:
    CSingleFont* NewCopyAt(int sizeAsked) override;

private:
    COffsetFont(const COffsetFont& source, int sizeAsked);
    void SetMapping(int first, int last, int newOffset, bool symbol);
    bool InRange(unsigned c) const {
        return c - static_cast<unsigned>(firstMapped) <
               static_cast<unsigned>(lastMapped) - static_cast<unsigned>(firstMapped) + 1u;
    }

    int firstMapped;
    int lastMapped;
    int offset;
};
