#pragma once
#include "core/File.h"

// A file seen through a mapping: the whole file read-only, or, for writing, a read-write window
// that grows by whole system pages and is cut to the bytes written when the file is closed.
class CMappedFile : public CFile {
public:
    // Maps the file; any failure, and an empty file to be read, throws CExcept 1048 with the name.
    // A file opened for writing is rewritten from its start and keeps only what is written.
    CMappedFile(const wchar_t* name, bool writable);
    // A written file is cut to size bytes; a failure to cut is shown and closing goes on.
    ~CMappedFile() override;

    // The data (borrowed, valid while the file is open) and their length in bytes; for a file being
    // written, the room mapped behind Begin.
    const BYTE* Begin() const { return begin; }
    unsigned Size() const { return size; }

protected:
    // Remaps a written file so that extra bytes more fit behind size; the pointers keep their offsets.
    void Grow(unsigned extra);
    BYTE* ViewStart() const { return static_cast<BYTE*>(view.Get()); }

    unsigned size;  // bytes of data when reading, bytes mapped behind begin when writing
    BYTE* begin;    // start of the data, behind a byte-order mark
    BYTE* position; // next byte to read or to write
    BYTE* last;     // start of the line last read, or end of what was written
    CCloseHandle mapping;
    CUnmapViewOfFile view; // the address the view was mapped at; begin may lie behind it

private:
    [[noreturn]] void ThrowCannotOpen() const;
    void Map(SIZE_T bytes);
};
