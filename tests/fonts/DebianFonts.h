/*
 * Gives font tests fixed paths and face names, a LOGFONTW builder and a reader that loads a whole
 * file into memory.
 */
#pragma once
#include "fonts/model/FillLogFont.h"
#include <windows.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The Debian font files the font tests read, as Wine sees them, and their faces.
#define TESSERA_FONT_FOLDER L"Z:\\usr\\share\\fonts\\"
// The folder is a macro, not a constant, so that the compiler can join it to the literal beside
// it.
constexpr const wchar_t* kDejaVuSansFile = TESSERA_FONT_FOLDER L"truetype\\dejavu\\DejaVuSans.ttf";
constexpr const wchar_t* kUnifontFile = TESSERA_FONT_FOLDER L"opentype\\unifont\\unifont.otf";
constexpr const wchar_t* kHanFontFile = TESSERA_FONT_FOLDER L"truetype\\wqy\\wqy-microhei.ttc";
constexpr const wchar_t* kDejaVuSans = L"DejaVu Sans";
constexpr const wchar_t* kLiberationSans = L"Liberation Sans";
constexpr const wchar_t* kHanFace = L"WenQuanYi Micro Hei";
constexpr const wchar_t* kUnifont = L"Unifont";

inline LOGFONTW LogFontOf(const wchar_t* face, int points, int weight = FW_NORMAL,
                          int charset = DEFAULT_CHARSET) {
    LOGFONTW logFont;
    FillLogFont(face, &logFont, points, weight, false, false, charset, 0);
    return logFont;
}

// Returns an empty vector when the file cannot be opened, so a caller cannot tell a missing file
// from an empty one.
inline std::vector<std::uint8_t> ReadFileBytes(const wchar_t* path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    // Cuts the buffer to the bytes actually delivered, so a short read leaves no zero padding at
    // the end.
    bytes.resize(read);
    return bytes;
}
