#pragma once
#include <windows.h>

// Owns a GDI pen or brush and deletes it when it goes out of scope. DeleteObject fails on an object
// still selected into a device context, so select it out before the guard ends.
class DeleteGdiObject {
public:
    explicit DeleteGdiObject(HGDIOBJ held) : held(held) {}
    ~DeleteGdiObject() {
        if (held)
            DeleteObject(held);
    }
    DeleteGdiObject(const DeleteGdiObject&) = delete;
    DeleteGdiObject& operator=(const DeleteGdiObject&) = delete;

    HGDIOBJ Get() const { return held; }

private:
    HGDIOBJ held;
};
