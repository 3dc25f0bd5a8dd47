/*
 * Gives tests a bitmap to draw on with GDI and then read pixel by pixel. Drawing goes through the
 * device context, while the counting methods read the same memory directly through bits. The
 * object owns the context and the bitmap for its whole life, and SavePng can write the picture to
 * a file for a person to look at.
 */
#pragma once
#include <windows.h>
#include <wincodec.h>
#include <algorithm>
#include <string>

// A memory DC of the screen's resolution drawing into a white 32-bit bitmap.
class CMemoryBitmap {
public:
    CMemoryBitmap(int width, int height) : width(width), height(height), dc(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, so pixel (x, y) is at bits[y * width + x];
        // rows of 32-bit pixels have no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        previous = SelectObject(dc, bitmap);
        // A new DIB section is all zero, which is black, so it is painted white first.
        for (int i = 0; i < width * height; ++i)
            bits[i] = 0xFFFFFF;
    }
    ~CMemoryBitmap() {
        // GDI does not delete a bitmap that is still selected into a context, so the old one goes
        // back first.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would delete the same handles a second time.
    CMemoryBitmap(const CMemoryBitmap&) = delete;
    CMemoryBitmap& operator=(const CMemoryBitmap&) = delete;

    HDC Dc() const { return dc; }
    // The top byte carries no colour and is masked out. The point must lie inside the bitmap, as
    // nothing is clipped here.
    bool Inked(int x, int y) const { return (bits[y * width + x] & 0xFFFFFF) != 0xFFFFFF; }
    // Darker than middle grey in every channel: antialiased edges of a shape count half.
    bool Dark(int x, int y) const {
        // 0x7F7F7F is dark and 0x808080 is not; pure red is inked but not dark.
        DWORD pixel = bits[y * width + x];
        return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
    }
    // The inked pixels in column x and in row y.
    int InkedInColumn(int x) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            n += Inked(x, y);
        return n;
    }
    int InkedInRow(int y) const {
        int n = 0;
        for (int x = 0; x < width; ++x)
            n += Inked(x, y);
        return n;
    }
    // The dark pixels inside the rectangle, clipped to the bitmap.
    int DarkIn(const RECT& area) const {
        int n = 0;
        // Right and bottom are exclusive. The casts give std::max and std::min two arguments of
        // one type, since RECT holds LONG.
        for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
            for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
                n += Dark(x, y);
        return n;
    }

    // Writes the bitmap as a PNG file through the Windows Imaging Component; false when any
    // step fails.
    bool SavePng(const std::wstring& path) const {
        // GDI may hold back drawing calls, so they are flushed before the memory is read.
        GdiFlush();
        // Fails when the thread already uses COM in another mode. COM works then too, so writing
        // goes on and only a successful call is balanced.
        bool initialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        bool saved = WritePng(path);
        if (initialized)
            CoUninitialize();
        return saved;
    }

private:
    template <class T> class CReleaseGuard {
    public:
        ~CReleaseGuard() {
            if (held)
                held->Release();
        }
        T* held = nullptr;
    };

    bool WritePng(const std::wstring& path) const {
        // The guards release these at the end of this method, before SavePng closes COM.
        CReleaseGuard<IWICImagingFactory> factory;
        CReleaseGuard<IWICStream> stream;
        CReleaseGuard<IWICBitmapEncoder> encoder;
        CReleaseGuard<IWICBitmapFrameEncode> frame;
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        // The chain stops at the first failure. SetPixelFormat may put another format in its
        // argument, so that is compared before the raw pixels are written.
        return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.held))) &&
               SUCCEEDED(factory.held->CreateStream(&stream.held)) &&
               SUCCEEDED(stream.held->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
               SUCCEEDED(factory.held->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.held)) &&
               SUCCEEDED(encoder.held->Initialize(stream.held, WICBitmapEncoderNoCache)) &&
               SUCCEEDED(encoder.held->CreateNewFrame(&frame.held, nullptr)) &&
               SUCCEEDED(frame.held->Initialize(nullptr)) && SUCCEEDED(frame.held->SetSize(width, height)) &&
               SUCCEEDED(frame.held->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
               SUCCEEDED(frame.held->WritePixels(height, width * 4, width * height * 4,
                                                 reinterpret_cast<BYTE*>(bits))) &&
               SUCCEEDED(frame.held->Commit()) && SUCCEEDED(encoder.held->Commit());
    }

    int width, height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    // Points into the bitmap's own memory and ends with it.
    DWORD* bits = nullptr;
};
