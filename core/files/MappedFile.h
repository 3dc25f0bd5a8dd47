#pragma once
#include "core/win/DeleteFile.h"
#include "core/files/File.h"

// A file seen through a mapping: the whole file read-only, or, for writing, a read-write window
// that grows by whole system pages and is cut to the bytes written when the file is closed.
//
// A written file is built in a new file beside it, which replaces it only once it is complete, so
// that a crash, a failure or an exception while writing leaves the old file as it was.
class CMappedFile : public CFile {
public:
    // Maps the file; any failure, and an empty file to be read, throws CExcept IDS_CANNOT_OPEN_FILE with the
    // name. A file opened for writing is rewritten from its start and keeps only what is written; it is held
    // open, so no one else opens it until it is closed. The window starts with the old file's first bytes, so
    // that a writer sees the byte-order mark the file began with.
    CMappedFile(const wchar_t* name, bool writable);
    // A written file is cut to size bytes and then replaces the named file; a failure of either is
    // shown, and the named file stays as it was. When the file is closed by an exception that was
    // thrown after it was opened, the writing is abandoned and the named file stays as it was.
    ~CMappedFile() override;

    // The data (borrowed, valid while the file is open) and their length in bytes; for a file being
    // written, the room mapped behind Begin.
    const BYTE* Begin() const { return begin; }
    unsigned Size() const { return size; }
    // Where Begin lies in the file: behind the byte-order mark a text file skipped.
    unsigned BeginOffset() const { return static_cast<unsigned>(begin - ViewStart()); }
    // A further read-only view of bytes of the file from offset on (a multiple of the system's
    // allocation granularity), so that a reader of a large file keeps only the part it reads in its
    // working set: the pages of the whole view stay there until the file is closed. Null when the
    // system refuses. The caller unmaps it.
    void* MapReadView(unsigned offset, unsigned bytes) const;

protected:
    // Remaps a written file so that extra bytes more fit behind size; the pointers keep their offsets.
    void Grow(unsigned extra);
    BYTE* ViewStart() const { return static_cast<BYTE*>(view.Get()); }

    unsigned size;  // bytes of data when reading, bytes mapped behind begin when writing
    BYTE* begin;    // start of the data, behind a byte-order mark
    BYTE* position; // next byte to read or to write
    BYTE* last;     // start of the line last read, or end of what was written
    // Writing: the new file, deleted unless it replaced the named one. Declared before its handle, so
    // that the handle is closed first when the constructor fails.
    CDeleteFile newFile;
    CCloseHandle newFileHandle;
    CCloseHandle mapping;
    CUnmapViewOfFile view; // the address the view was mapped at; begin may lie behind it

private:
    [[noreturn]] void ThrowCannotOpen() const;
    void OpenForWriting();
    // Cuts the new file to size bytes and puts it in place of the named one; false when it failed.
    bool Commit();
    HANDLE MappedHandle() const { return writable ? newFileHandle.Get() : handle.Get(); }
    void Map(SIZE_T bytes);

    int exceptionsAtOpen; // std::uncaught_exceptions() when the file was opened
};
