#pragma once
#include <cwchar>
#include <memory>

// A writable copy of the current line that a parser cuts into tokens, so that the line it was lent
// stays as it is. The array is kept from line to line and grows when a longer line comes.
class CLineCopy {
public:
    // Copies length units of text and a NUL; returns the copy.
    wchar_t* Assign(const wchar_t* text, int length) {
        if (capacity < length + 1) {
            units.reset(new wchar_t[length + 1]);
            capacity = length + 1;
        }
        wmemcpy(units.get(), text, length);
        units[length] = 0;
        return units.get();
    }
    wchar_t* Get() const { return units.get(); }

private:
    std::unique_ptr<wchar_t[]> units;
    int capacity = 0;
};
