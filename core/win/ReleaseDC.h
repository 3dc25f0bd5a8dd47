#pragma once
#include <windows.h>

// Owns a DC that GetDC handed out for a window and gives it back with ReleaseDC when it goes out of
// scope. ReleaseDC must run on the thread that called GetDC.
class CReleaseDC {
public:
    CReleaseDC() : window(nullptr), dc(nullptr) {}
    // Takes over dc, obtained with GetDC(window); a null dc means none.
    CReleaseDC(HWND window, HDC dc) : window(window), dc(dc) {}
    ~CReleaseDC() { Reset(); }
    CReleaseDC(const CReleaseDC&) = delete;
    CReleaseDC& operator=(const CReleaseDC&) = delete;

    HDC Get() const { return dc; }
    HWND Window() const { return window; }

    // Gives back the DC held and takes over the new one.
    void Reset(HWND newWindow = nullptr, HDC newDc = nullptr) {
        if (dc)
            ReleaseDC(window, dc);
        window = newWindow;
        dc = newDc;
    }

private:
    HWND window;
    HDC dc;
};
