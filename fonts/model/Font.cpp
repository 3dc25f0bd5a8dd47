/*
 * Holds the live-font counters, the style letters and the default description, which subclasses
 * replace by overriding AppendDescription.
 */
#include "fonts/model/Font.h"

volatile LONG g_LiveFontCount = 0;
volatile LONG g_CombinedFontCount = 0;

CStyleText MakeStyleText(int weight, bool italic, bool underline) {
    CStyleText style{};
    int n = 0;
    if (weight >= FW_BOLD)
        style.text[n++] = L'B';
    else if (weight <= FW_LIGHT)
        style.text[n++] = L'L';
    else if (weight == FW_MEDIUM)
        style.text[n++] = L'M';
    // Semibold has a letter of its own, so that the font table keeps a chosen semibold font.
    else if (weight == FW_SEMIBOLD)
        style.text[n++] = L'S';
    if (italic)
        style.text[n++] = L'I';
    if (underline)
        style.text[n++] = L'U';
    style.text[n] = 0;
    return style;
}

int CFont::AppendDescription(CRefString& text, bool, bool) {
    text.AppendText(GetFaceName());
    return text.Length();
}

int CFont::GetDescription(CRefString& out, bool withCharset, bool withAdjust) {
    // A separate string lets AppendDescription start from empty text whatever out already holds.
    CRefString description;
    AppendDescription(description, withCharset, withAdjust);
    out.AppendText(description.Chars());
    return out.Length();
}
