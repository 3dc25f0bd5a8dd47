#include "core/files/MappedFile.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/files/Path.h"
#include "resources/ResourceIds.h"
#include <exception>

namespace {

const unsigned InitialWriteSize = 8192;

unsigned SystemPageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

CMappedFile::CMappedFile(const wchar_t* name, bool writable)
    : CFile(writable, name), size(0), begin(nullptr), position(nullptr), last(nullptr),
      exceptionsAtOpen(std::uncaught_exceptions()) {
    if (writable) {
        OpenForWriting();
    } else {
        // Other readers are welcome (a second instance of the program, the same data file read by two
        // loads at once); only writers are kept out while the view is mapped.
        handle.Reset(CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!handle.IsValid())
            ThrowCannotOpen();
        DWORD high = 0;
        size = GetFileSize(handle.Get(), &high);
        // A mapping of the whole file must fit the unsigned size the readers work with.
        if (size == INVALID_FILE_SIZE || size == 0 || high != 0)
            ThrowCannotOpen();
        Map(0);
    }
    begin = position = last = ViewStart();
}

CMappedFile::~CMappedFile() {
    view.Reset();
    mapping.Reset();
    // An exception thrown since the file was opened means that the writer did not finish it.
    if (writable && std::uncaught_exceptions() == exceptionsAtOpen && Commit())
        newFile.Release();
}

// The new file is made in the named file's folder, so that it replaces the named file by a rename
// on the same volume.
void CMappedFile::OpenForWriting() {
    const wchar_t* name = GetName();
    HANDLE old = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = GetLastError();
    handle.Reset(old);
    // A file that does not exist yet is made by the replacement.
    if (!handle.IsValid() && error != ERROR_FILE_NOT_FOUND)
        ThrowCannotOpen();
    CRefString folder;
    wchar_t newName[MAX_PATH];
    if (!TryGetFullPath(folder, name) || !GetTempFileNameW(folder.Chars(), L"tes", 0, newName))
        ThrowCannotOpen();
    newFile.Reset(newName);
    newFileHandle.Reset(CreateFileW(newName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!newFileHandle.IsValid())
        ThrowCannotOpen();
    if (handle.IsValid()) {
        BYTE start[InitialWriteSize];
        DWORD read = 0;
        DWORD written = 0;
        if (!ReadFile(handle.Get(), start, InitialWriteSize, &read, nullptr) ||
            (read > 0 &&
             (!WriteFile(newFileHandle.Get(), start, read, &written, nullptr) || written != read)))
            ThrowCannotOpen();
    }
    Map(InitialWriteSize);
    size = InitialWriteSize;
}

// The mapping made the new file as large as the window; it is cut back to what was written and
// flushed, so that a crash after the rename cannot leave a file whose data never reached the disk.
bool CMappedFile::Commit() {
    LONG high = 0;
    HANDLE file = newFileHandle.Get();
    if ((SetFilePointer(file, static_cast<LONG>(size), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
         GetLastError() != NO_ERROR) ||
        !SetEndOfFile(file) || !FlushFileBuffers(file)) {
        ShowLastError();
        return false;
    }
    newFileHandle.Reset();
    handle.Reset();
    if (!MoveFileExW(newFile.Get(), GetName(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ShowLastError();
        return false;
    }
    return true;
}

void CMappedFile::ThrowCannotOpen() const {
    throw CExcept(IDS_CANNOT_OPEN_FILE, 0, GetName());
}

// Maps bytes of the file (0: the whole file) and installs the new mapping and view, so that the old
// ones stay in force when this fails.
void CMappedFile::Map(SIZE_T bytes) {
    ULARGE_INTEGER mapped;
    mapped.QuadPart = bytes;
    CCloseHandle newMapping(CreateFileMappingW(MappedHandle(), nullptr,
                                               writable ? PAGE_READWRITE : PAGE_READONLY, mapped.HighPart,
                                               mapped.LowPart, nullptr));
    if (!newMapping.IsValid())
        ThrowCannotOpen();
    CUnmapViewOfFile newView(
        MapViewOfFile(newMapping.Get(), writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, bytes));
    if (!newView.IsValid())
        ThrowCannotOpen();
    view.Reset(newView.Release());
    mapping.Reset(newMapping.Release());
}

void* CMappedFile::MapReadView(unsigned offset, unsigned bytes) const {
    return writable ? nullptr : MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, offset, bytes);
}

void CMappedFile::Grow(unsigned extra) {
    // The window is measured from the view's start, so the mark begin was moved past counts too.
    BYTE* oldStart = ViewStart();
    SIZE_T offset = begin - oldStart;
    ULONGLONG needed = offset + static_cast<ULONGLONG>(size) + extra;
    ULONGLONG page = SystemPageSize();
    ULONGLONG mapped = page * ((needed - 1) / page + 1);
    if (mapped > MAXDWORD)
        ThrowCannotOpen();
    SIZE_T positionOffset = position - oldStart;
    SIZE_T lastOffset = last - oldStart;
    Map(static_cast<SIZE_T>(mapped));
    BYTE* start = ViewStart();
    begin = start + offset;
    position = start + positionOffset;
    last = start + lastOffset;
    size = static_cast<unsigned>(mapped - offset);
}
