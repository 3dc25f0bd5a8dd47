/*
 * Implements a string held in a single pointer, with no stored length or capacity. Inserting,
 * appending and replacing build a whole new array in Splice, which Install swaps in for the old
 * one. Comparing text with the address of g_EmptyString decides whether there is an array to
 * delete, so that shared unit must not be written.
 */
#include "core/text/OwnedString.h"
#include "core/text/TextFunctions.h"
#include <cwchar>

const wchar_t g_EmptyString[1] = {0};

namespace {

wchar_t* EmptyString() {
    return const_cast<wchar_t*>(g_EmptyString);
}

} // namespace

COwnedString::COwnedString(const wchar_t* initial)
    : text(initial && *initial ? DupText(initial) : EmptyString()) {}

void COwnedString::InitCopy(const COwnedString& other) {
    text = other.IsEmpty() ? EmptyString() : DupText(other.text);
}

COwnedString::~COwnedString() {
    if (text != g_EmptyString)
        delete[] text;
}

// Takes ownership of array. Callers build it before the old one is freed here, so their source may
// point into this string.
void COwnedString::Install(wchar_t* array) {
    if (text != g_EmptyString)
        delete[] text;
    text = array;
}

void COwnedString::Splice(int position, int count, const wchar_t* insert, int insertLength) {
    Install(SpliceText(text, Length(), position, count, insert, insertLength));
}

int COwnedString::Length() const {
    return static_cast<int>(wcslen(text));
}

void COwnedString::Assign(const wchar_t* newText) {
    // A non-empty string assigned to itself compares equal below and keeps its array.
    if (!newText || !*newText)
        Install(EmptyString());
    else if (wcscmp(newText, text) != 0)
        Install(DupText(newText));
}

COwnedString COwnedString::WithOtherSuffix() const {
    COwnedString result(*this);
    result.AppendText(L"_other");
    return result;
}

void COwnedString::AppendDecimal(int value) {
    AppendText(CDecimalText(value).text);
}

void COwnedString::AppendHexShifted(int value) {
    wchar_t digits[9];
    FormatShiftedHex(static_cast<unsigned int>(value), 1, g_HexDigitGlyphBase, digits);
    AppendText(digits);
}

void COwnedString::AppendCodePointHexShifted(unsigned int codePoint, unsigned short offset) {
    wchar_t digits[9];
    FormatCodeLabel(codePoint, offset, digits);
    AppendText(digits);
}

void COwnedString::AppendCodePoint(unsigned int codePoint) {
    // The third unit stays 0 and ends the text after a surrogate pair.
    wchar_t units[3] = {};
    EncodeUtf16(codePoint, units);
    AppendText(units);
}

void COwnedString::AppendText(const wchar_t* more) {
    InsertText(Length(), more);
}

void COwnedString::AppendTextN(const wchar_t* more, int n) {
    InsertTextN(Length(), more, n);
}

void COwnedString::InsertText(int position, const wchar_t* more) {
    if (more)
        InsertTextN(position, more, static_cast<int>(wcslen(more)));
}

void COwnedString::InsertTextN(int position, const wchar_t* more, int n) {
    if (!more || !*more || n <= 0 || position < 0 || position > Length())
        return;
    // n may exceed the text: 10 units of "abc" insert 3.
    Splice(position, 0, more, static_cast<int>(wcsnlen(more, n)));
}

void COwnedString::ReplaceRange(int position, int count, const wchar_t* replacement) {
    int length = Length();
    if (!replacement || position < 0 || position >= length || count < -1)
        return;
    // For "abcdef" at position 2, -1 becomes 4.
    if (count == -1)
        count = length - position;
    if (position + count > length)
        return;
    Splice(position, count, replacement, static_cast<int>(wcslen(replacement)));
}

// Shortens the array in place. A text of blanks only becomes empty but keeps its own array, so an
// empty text is not necessarily g_EmptyString; for the latter the loop does not run.
void COwnedString::TrimTrailingSpaces() {
    int length = Length();
    while (length > 0 && text[length - 1] == L' ')
        text[--length] = 0;
}

wchar_t* COwnedString::Detach() {
    // The caller will delete the result, so the shared unit must not be handed out.
    wchar_t* detached = text == g_EmptyString ? DupText(L"") : text;
    text = EmptyString();
    return detached;
}

// Pointers obtained from Chars() before this call are dangling afterwards.
wchar_t* COwnedString::GetBuffer(int n) {
    Install(DupTextN(text, n));
    return text;
}
