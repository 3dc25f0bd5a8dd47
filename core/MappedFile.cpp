#include "core/MappedFile.h"
#include "core/Except.h"
#include "core/Messages.h"

namespace {

const unsigned InitialWriteSize = 8192;

unsigned SystemPageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

CMappedFile::CMappedFile(const wchar_t* name, bool writable)
    : CFile(writable, name), size(0), begin(nullptr), position(nullptr), last(nullptr) {
    if (writable)
        handle.Reset(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    else
        handle.Reset(
            CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.IsValid())
        ThrowCannotOpen();
    if (writable) {
        Map(InitialWriteSize);
        size = InitialWriteSize;
    } else {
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
    if (!writable)
        return;
    // The mapping made the file as large as the window; cut it back to what was written.
    LONG high = 0;
    if ((SetFilePointer(handle.Get(), static_cast<LONG>(size), &high, FILE_BEGIN) ==
             INVALID_SET_FILE_POINTER &&
         GetLastError() != NO_ERROR) ||
        !SetEndOfFile(handle.Get()))
        ShowLastError();
}

void CMappedFile::ThrowCannotOpen() const {
    throw CExcept(1048, 0, GetName());
}

// Maps bytes of the file (0: the whole file) and installs the new mapping and view, so that the old
// ones stay in force when this fails.
void CMappedFile::Map(SIZE_T bytes) {
    ULARGE_INTEGER mapped;
    mapped.QuadPart = bytes;
    CCloseHandle newMapping(CreateFileMappingW(handle.Get(), nullptr,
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
