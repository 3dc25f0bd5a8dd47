/*
 * Implements a string whose copies share one counted buffer and part when one of them changes.
 * chars repeats buffer->chars, so a step that swaps the buffer or its array must refresh it. Edits
 * build a new array and pass it through Install to ReplaceText. Create returns a buffer with count
 * 0, which the caller raises with AddRef, whereas ReplaceText returns one already counted for the
 * caller.
 */
#include "core/text/RefString.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include <cwchar>
#include <memory>

CRefString g_ProgramDir;

namespace {

wchar_t* NewEmptyArray(int n) {
    wchar_t* array = new wchar_t[(n > 0 ? n : 0) + 1];
    array[0] = 0;
    return array;
}

} // namespace

CRefStringBuffer* CRefStringBuffer::Create(int n) {
    return new CRefStringBuffer(NewEmptyArray(n), 0);
}

// Gives up the caller's reference in both cases: the result has count 0 and needs an AddRef. Other
// holders keep the old buffer and its text.
CRefStringBuffer* CRefStringBuffer::Recreate(int n) {
    if (refs > 1) {
        --refs;
        return Create(n);
    }
    delete[] chars;
    chars = NewEmptyArray(n);
    refs = 0;
    return this;
}

// Takes ownership of array. With refs at 3, the old buffer drops to 2 and the caller gets a new
// one with count 1; a sole holder keeps this buffer and its count.
CRefStringBuffer* CRefStringBuffer::ReplaceText(wchar_t* array) {
    if (refs > 1) {
        --refs;
        return new CRefStringBuffer(array, 1);
    }
    delete[] chars;
    chars = array;
    return this;
}

// Uses up the caller's reference and returns an array the caller owns: a copy while others share
// the buffer, otherwise the array itself.
wchar_t* CRefStringBuffer::ReleaseText() {
    if (refs > 1) {
        --refs;
        return DupText(chars);
    }
    wchar_t* text = chars;
    // Cleared so that deleting the buffer does not take the returned array with it.
    chars = nullptr;
    delete this;
    return text;
}

void CRefStringBuffer::Release() {
    if (--refs <= 0)
        delete this;
}

// An empty string has a buffer too, so the other methods use buffer without a null test.
CRefString::CRefString() : buffer(CRefStringBuffer::Create(0)) {
    buffer->AddRef();
    chars = buffer->chars;
}

CRefString::CRefString(const wchar_t* text) : CRefString() {
    AssignText(text);
}

CRefString::CRefString(const CRefString& other) : chars(other.chars), buffer(other.buffer) {
    buffer->AddRef();
}

CRefString::~CRefString() {
    buffer->Release();
}

void CRefString::Install(wchar_t* array) {
    buffer = buffer->ReplaceText(array ? array : NewEmptyArray(0));
    chars = buffer->chars;
}

void CRefString::Splice(int position, int count, const wchar_t* insert, int insertLength) {
    Install(SpliceText(chars, Length(), position, count, insert, insertLength));
}

// Length -1 takes the whole text; a null text or any lower length gives an empty string.
void CRefString::InitFromTextN(const wchar_t* text, int length) {
    if (!text || length < -1)
        Install(nullptr);
    else
        Install(length == -1 ? DupText(text) : DupTextN(text, length));
}

void CRefString::InitFromAnsi(const char* text) {
    Install(DupAnsiText(text));
}

// The array goes into a fresh buffer with one reference; Install then frees the empty array that
// Create put there.
void CRefString::InitAdopt(wchar_t* array) {
    buffer->Release();
    buffer = CRefStringBuffer::Create(0);
    buffer->AddRef();
    Install(array);
}

void CRefString::Assign(const CRefString& other) {
    if (buffer == other.buffer)
        return;
    other.buffer->AddRef();
    buffer->Release();
    buffer = other.buffer;
    chars = other.chars;
}

void CRefString::AssignText(const wchar_t* text) {
    Install(DupText(text));
}

void CRefString::AdoptText(wchar_t* array) {
    Install(array);
}

int CRefString::Length() const {
    return static_cast<int>(wcslen(chars));
}

bool CRefString::DiffersFrom(const wchar_t* text) const {
    return wcscmp(chars, text ? text : L"") != 0;
}

bool CRefString::EqualsNoCase(const wchar_t* text) const {
    // The result depends on the calling thread's locale, unlike the unit-by-unit comparison in
    // DiffersFrom.
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, chars, -1, text ? text : L"", -1) == CSTR_EQUAL;
}

int CRefString::Find(const wchar_t* text) const {
    // wcsstr would find an empty text at 0; returning -1 makes ReplaceFirst leave the string alone
    // for it.
    if (IsEmpty() || !text || !*text)
        return -1;
    const wchar_t* hit = wcsstr(chars, text);
    return hit ? static_cast<int>(hit - chars) : -1;
}

void CRefString::AppendText(const wchar_t* text) {
    if (text)
        AppendTextN(text, static_cast<int>(wcslen(text)));
}

void CRefString::AppendTextN(const wchar_t* text, int n) {
    InsertTextN(Length(), text, n);
}

void CRefString::InsertTextN(int position, const wchar_t* text, int n) {
    if (position < 0 || position > Length() || n <= 0 || !text)
        return;
    Splice(position, 0, text, static_cast<int>(wcsnlen(text, n)));
}

CRefString CRefString::Concat(const CRefString& left, const CRefString& right) {
    return ConcatText(left, right.chars);
}

CRefString CRefString::ConcatText(const CRefString& left, const wchar_t* text) {
    // result shares left's buffer until the append splits it off, so left keeps its text.
    CRefString result(left);
    result.AppendText(text);
    return result;
}

void CRefString::AppendDecimal(int value) {
    AppendText(CDecimalText(value).text);
}

void CRefString::AppendReal(double value) {
    // The largest double takes 309 digits, a sign, the point and three decimals, which fits.
    wchar_t text[352];
    int n = swprintf(text, 352, L"%.3f", value);
    if (n <= 0)
        return;
    // "2.500" shrinks to "2.5" and "3.000" to "3". Text without a point, such as infinity, is
    // appended as it stands.
    if (wcschr(text, L'.')) {
        while (text[n - 1] == L'0')
            --n;
        if (text[n - 1] == L'.')
            --n;
    }
    AppendTextN(text, n);
}

void CRefString::AppendHex(unsigned int value) {
    wchar_t text[9];
    FormatShiftedHex(value, 1, 0, text);
    AppendText(text);
}

void CRefString::AppendCodePointHex(unsigned int codePoint) {
    wchar_t text[9];
    FormatCodeLabel(codePoint, 0, text);
    AppendText(text);
}

void CRefString::AppendCodePoint(unsigned int codePoint) {
    wchar_t units[2];
    // units has no NUL, so the returned count sets the length.
    AppendTextN(units, EncodeUtf16(codePoint, units));
}

void CRefString::AppendResString(int id) {
    // Loading into a local string leaves this one unchanged when the resource is missing.
    CRefString text;
    if (text.LoadFromResource(g_ResourceModule, id))
        AppendText(text.chars);
}

bool CRefString::LoadFromResource(HINSTANCE module, int id) {
    int size = 128;
    std::unique_ptr<wchar_t[]> text(new wchar_t[size]);
    int count = LoadStringW(module, id, text.get(), size);
    // LoadStringW cuts a long text to size - 1 units, so a full buffer may mean a cut one; the
    // size goes 128, 255, 382 until a unit is left over.
    while (count + 1 == size) {
        size += 127;
        text.reset(new wchar_t[size]);
        count = LoadStringW(module, id, text.get(), size);
    }
    // This also runs after a failed load, which therefore leaves the string empty.
    buffer = buffer->Recreate(count > 0 ? count : 0);
    buffer->AddRef();
    chars = buffer->chars;
    CopyTextN(chars, text.get(), count > 0 ? count : 0);
    return count > 0;
}

void CRefString::SetTxtExtension(int position) {
    int length = Length();
    // "notes.dat" with position 5 becomes "notes.txt". A position at the end is refused, so
    // nothing is appended to a name.
    if (position >= 0 && position < length)
        Splice(position, length - position, L".txt", 4);
}

wchar_t* CRefString::GetWritable() {
    // A sole holder gets its array directly; a shared one is copied first, so writing does not
    // show in the other strings. There is room only for the present length.
    return buffer->Refs() < 2 ? chars : GetBuffer(Length());
}

wchar_t* CRefString::GetBuffer(int n) {
    Install(DupTextN(chars, n));
    return chars;
}

bool CRefString::ReplaceFirst(const wchar_t* find, const wchar_t* replacement) {
    int position = Find(find);
    if (position < 0)
        return false;
    // A null replacement deletes the match. Both texts are copied from before the old array is
    // freed.
    Splice(position, static_cast<int>(wcslen(find)), replacement ? replacement : L"",
           replacement ? static_cast<int>(wcslen(replacement)) : 0);
    return true;
}
