#pragma once
#include "core/sets/SetSlots.h"
#include "fonts/draw/DrawContext.h"
#include "tests/support/MemoryBitmap.h"
#include <initializer_list>
#include <utility>
#include <vector>

// Fills slots of g_SetSlots for one test and empties them again at its end.
class CSlotSets {
public:
    CSlotSets() = default;
    CSlotSets(const CSlotSets&) = delete;
    CSlotSets& operator=(const CSlotSets&) = delete;
    ~CSlotSets() {
        for (int slot : filled)
            StoreInSetSlot(nullptr, slot);
    }

    // A new set of the ranges in the slot; the slot holds its one reference (borrowed here).
    CBitSet* Store(int slot, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
        CBitSet* set = new CBitSet;
        for (const auto& range : ranges)
            set->AddRange(range.first, range.second);
        StoreInSetSlot(set, slot);
        filled.push_back(slot);
        return set;
    }

private:
    std::vector<int> filled;
};

// A white memory bitmap drawn in twips at 100 % as on a 600 dpi printer (a memory DC has the
// screen's resolution; the viewport extent says what an inch is).
class CTwipBitmap {
public:
    CTwipBitmap(int widthTwips, int heightTwips) : bitmap(Pixels(widthTwips), Pixels(heightTwips)) {
        context.Attach(bitmap.Dc());
        SetViewportExtEx(bitmap.Dc(), 600, 600, nullptr);
    }

    static int Pixels(int twips) { return MulDiv(twips, 600, 1440); }

    CDrawContext& Context() { return context; }
    const CMemoryBitmap& Bitmap() const { return bitmap; }
    RECT All() const { return RECT{0, 0, 1 << 20, 1 << 20}; }

    // The colour at a point in twips.
    COLORREF At(int x, int y) {
        GdiFlush();
        return GetPixel(bitmap.Dc(), x, y);
    }
    // The device rectangle of a rectangle in twips.
    RECT Device(const RECT& twips) const {
        RECT out = twips;
        LPtoDP(bitmap.Dc(), reinterpret_cast<POINT*>(&out), 2);
        return out;
    }

private:
    CMemoryBitmap bitmap;
    CDrawContext context;
};
