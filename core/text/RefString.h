#pragma once
#include <windows.h>

class CRefString;

// The shared body of CRefString values: the text and the number of strings sharing it. The count is
// plain: a string and all its copies stay on one thread.
class CRefStringBuffer {
public:
    // A buffer with an empty array of n + 1 units and no reference; the caller adds its own.
    static CRefStringBuffer* Create(int n);
    // A buffer with a new empty array of n + 1 units for the caller alone: this one (refs back to 0)
    // when the caller was its only sharer, otherwise a new one, the caller's reference dropped here.
    CRefStringBuffer* Recreate(int n);
    // Installs array (taken over) for the caller: in this buffer when it is not shared, otherwise in a
    // new buffer with refs 1, the caller's reference here dropped so that the other sharers keep the old
    // text. Returns the buffer the caller now holds.
    CRefStringBuffer* ReplaceText(wchar_t* array);
    // Drops the caller's reference and hands it the text: the array itself when it was the only
    // reference (the buffer is then freed), else a copy.
    wchar_t* ReleaseText();

    void AddRef() { ++refs; }
    // Frees the buffer with its array when no reference is left.
    void Release();
    const wchar_t* Chars() const { return chars; }
    int Refs() const { return refs; }

private:
    friend class CRefString;
    CRefStringBuffer(wchar_t* chars, int refs) : chars(chars), refs(refs) {}
    ~CRefStringBuffer() { delete[] chars; }

    wchar_t* chars; // owned, NUL-terminated
    int refs;
};

// The value type run-time text is assembled in. Copies share one buffer; every change builds the
// complete new text and installs it copy-on-write, so a copy keeps its text and an unshared string
// reuses its buffer record.
class CRefString {
public:
    CRefString();
    // Copies text; null gives the empty text.
    explicit CRefString(const wchar_t* text);
    CRefString(const CRefString& other);
    CRefString& operator=(const CRefString& other) {
        Assign(other);
        return *this;
    }
    ~CRefString();

    // length -1: up to the NUL; a null text or a length below -1 gives the empty text.
    void InitFromTextN(const wchar_t* text, int length);
    void InitFromAnsi(const char* text);
    // Takes over a new[] array (null: empty) in a buffer of its own.
    void InitAdopt(wchar_t* array);
    void Assign(const CRefString& other);
    void AssignText(const wchar_t* text);
    // Installs a new[] array (taken over; null: empty).
    void AdoptText(wchar_t* array);

    const wchar_t* Chars() const { return chars; }
    int Length() const;
    bool IsEmpty() const { return !chars || !*chars; }
    bool DiffersFrom(const wchar_t* text) const;
    // Under the thread locale.
    bool EqualsNoCase(const wchar_t* text) const;
    // Index of the first occurrence, else -1 (also when either text is empty).
    int Find(const wchar_t* text) const;

    void AppendText(const wchar_t* text);
    void AppendTextN(const wchar_t* text, int n);
    // At position 0..length; anything else, a negative n or a null text with n > 0 does nothing.
    void InsertTextN(int position, const wchar_t* text, int n);
    static CRefString Concat(const CRefString& left, const CRefString& right);
    static CRefString ConcatText(const CRefString& left, const wchar_t* text);
    void AppendDecimal(int value);
    // Rounded to 3 decimals, trailing zeros and a trailing '.' removed: 2.5, 3, -0.25.
    void AppendReal(double value);
    void AppendHex(unsigned int value);
    // At least 4 upper-case digits; "######" above 10FFFF.
    void AppendCodePointHex(unsigned int codePoint);
    void AppendCodePoint(unsigned int codePoint);
    // String id of g_ResourceModule; nothing when missing.
    void AppendResString(int id);
    // True when the entry is non-empty; otherwise the text becomes empty.
    bool LoadFromResource(HINSTANCE module, int id);
    // Replaces the first occurrence of find by replacement (null: empty); false for an empty string or
    // no occurrence.
    bool ReplaceFirst(const wchar_t* find, const wchar_t* replacement);
    // Replaces everything from position (the last '.') with ".txt"; a position outside the text does nothing.
    void SetTxtExtension(int position);

    // The characters for writing in place (made private first when shared).
    wchar_t* GetWritable();
    // A private array with room for n units and the NUL, holding the first n units of the text.
    wchar_t* GetBuffer(int n);
    wchar_t* WritableAt(int index) { return GetWritable() + index; }

    // Borrowed, for inspection.
    const CRefStringBuffer* Buffer() const { return buffer; }

private:
    void Install(wchar_t* array);
    void Splice(int position, int count, const wchar_t* insert, int insertLength);

    wchar_t* chars;           // always buffer's array
    CRefStringBuffer* buffer; // holds one reference
};

// The program's folder; empty until the project state fills it.
extern CRefString g_ProgramDir;
