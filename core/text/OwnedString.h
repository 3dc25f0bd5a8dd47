#pragma once

// The one "no text" of every COwnedString and of an empty exception detail: recognised by its address,
// never freed.
extern const wchar_t g_EmptyString[1];

// The one-pointer string records and page elements hold: a new[] array it alone owns, or g_EmptyString.
// Copies are deep; every change allocates the new text and frees the old one.
class COwnedString {
public:
    COwnedString() : text(const_cast<wchar_t*>(g_EmptyString)) {}
    // Copies text; null or empty gives g_EmptyString.
    explicit COwnedString(const wchar_t* text);
    COwnedString(const COwnedString& other) { InitCopy(other); }
    COwnedString& operator=(const COwnedString& other) {
        Assign(other.text);
        return *this;
    }
    ~COwnedString();

    const wchar_t* Chars() const { return text; }
    int Length() const;
    bool IsEmpty() const { return !*text; }

    // Null or empty gives g_EmptyString; an equal text changes nothing.
    void Assign(const wchar_t* newText);
    // The text followed by "_other".
    COwnedString WithOtherSuffix() const;
    void AppendDecimal(int value);
    // Upper-case hex digits shifted up by g_HexDigitGlyphBase.
    void AppendHexShifted(int value);
    // At least 4 upper-case hex digits shifted up by offset; "######" unshifted above 10FFFF.
    void AppendCodePointHexShifted(unsigned int codePoint, unsigned short offset);
    void AppendCodePoint(unsigned int codePoint);
    // A null or empty text does nothing here and in the insertions.
    void AppendText(const wchar_t* more);
    void AppendTextN(const wchar_t* more, int n);
    // At position 0..length; outside that nothing happens.
    void InsertText(int position, const wchar_t* more);
    void InsertTextN(int position, const wchar_t* more, int n);
    // Replaces count units at position (-1: to the end) by the whole of replacement; a position outside
    // the text, a count reaching past its end or a null replacement does nothing.
    void ReplaceRange(int position, int count, const wchar_t* replacement);
    void TrimTrailingSpaces();
    // Hands the new[] array to the caller (a new empty one for g_EmptyString) and keeps g_EmptyString.
    wchar_t* Detach();
    // A new array with room for n units and the NUL holding the first n units of the text, for the
    // caller to fill.
    wchar_t* GetBuffer(int n);

private:
    void InitCopy(const COwnedString& other);
    void Install(wchar_t* array);
    void Splice(int position, int count, const wchar_t* insert, int insertLength);

    wchar_t* text; // owned unless g_EmptyString
};
