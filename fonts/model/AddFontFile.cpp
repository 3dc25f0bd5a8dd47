/*
 * Registers a font file with GDI; the synchronous broadcast waits for the windows' answers.
 */
#include "fonts/model/AddFontFile.h"
#include <windows.h>

COwnedString AddFontFile(const wchar_t* path) {
    COwnedString copy(path);
    if (AddFontResourceW(copy.Chars()) > 0)
        SendMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    return copy;
}
