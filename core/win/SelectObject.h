#pragma once
#include <windows.h>

// Keeps a GDI object selected into a DC and selects the object it displaced back when it goes out
// of scope. A pen, brush or font that is still selected cannot be deleted, so the guard must end
// before the object's own guard does. Selecting several objects of one kind through the same guard
// keeps the first one displaced, which is what the DC gets back.
class CSelectObject {
public:
    CSelectObject() : dc(nullptr), previous(nullptr) {}
    // Borrows dc; object stays the caller's.
    CSelectObject(HDC dc, HGDIOBJ object) : CSelectObject() { Select(dc, object); }
    ~CSelectObject() { Restore(); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    // Selects object into dc. On another DC than the one held, the held DC gets its object back
    // first. False when GDI refuses the object (nothing changes then).
    bool Select(HDC into, HGDIOBJ object) {
        if (into != dc)
            Restore();
        HGDIOBJ displaced = into && object ? SelectObject(into, object) : nullptr;
        if (!displaced || displaced == HGDI_ERROR)
            return false;
        if (!dc) {
            dc = into;
            previous = displaced;
        }
        return true;
    }

    // Selects the displaced object back; nothing when none is held.
    void Restore() {
        if (dc && previous)
            SelectObject(dc, previous);
        dc = nullptr;
        previous = nullptr;
    }

    bool IsHeld() const { return dc != nullptr; }

private:
    HDC dc;           // borrowed
    HGDIOBJ previous; // the DC's own, selected back at the end
};
