/*
 * Gives a test its own scratch folder, created by the constructor and deleted recursively by the
 * destructor. Write and Read pass raw bytes, without converting encodings or line ends. Copying is
 * disabled because two owners would delete the same folder.
 */
#pragma once
#include <windows.h>
#include <string>

// A new folder under the user's temporary folder, removed with everything in it when the test ends.
class CTempFolder {
public:
    CTempFolder() {
        static int serial = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so none is added. The process id
        // separates test programs running together and the serial separates folders within one:
        // the second folder of process 4242 is tessera-4242-2.
        folder = std::wstring(temp) + L"tessera-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++serial);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    ~CTempFolder() { Remove(folder); }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder, without a final backslash.
    const std::wstring& Folder() const { return folder; }
    std::wstring Path(const std::wstring& name) const { return folder + L"\\" + name; }

    // Writes the bytes to a new file of that name; returns its path.
    std::wstring Write(const std::wstring& name, const std::string& bytes) const {
        std::wstring path = Path(name);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    // A file that cannot be opened gives an empty string, just as an empty file does.
    static std::string Read(const std::wstring& path) {
        std::string bytes;
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return bytes;
        bytes.resize(GetFileSize(file, nullptr));
        DWORD read = 0;
        ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        // Cuts the buffer to the count actually read, so a short read leaves no padding zeros.
        bytes.resize(read);
        return bytes;
    }

private:
    // Works depth first, because RemoveDirectoryW only removes an empty folder.
    static void Remove(const std::wstring& path) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                // Following these entries would recurse into the same folder forever or climb into
                // its parent.
                if (name == L"." || name == L"..")
                    continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(path + L"\\" + name);
                else
                    DeleteFileW((path + L"\\" + name).c_str());
            } while (FindNextFileW(search, &found));
            // An open search handle would keep the folder in use, so it is closed before the
            // removal.
            FindClose(search);
        }
        RemoveDirectoryW(path.c_str());
    }

    std::wstring folder;
};
