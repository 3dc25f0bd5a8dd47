#pragma once
#include "core/settings/State.h"
#include "layout/format/BookFormat.h"
#include <memory>
#include <windows.h>

// The stored forms of the three flag words. "Mode" holds the view word with the CJK extensions A-D
// both as one bit (7, as versions before 1025 read it) and as bits 28-31; "Format" and "Format2"
// share out the display and layout words.
DWORD PackModeWord(DWORD viewFlags);
// The view word of a "Mode" stored at that version; bit 4 is left for SetViewFlags to derive.
DWORD UnpackModeWord(DWORD mode, DWORD version);
DWORD PackFormatWord(DWORD displayFlags, DWORD layoutFlags);
DWORD PackFormat2Word(DWORD displayFlags, DWORD layoutFlags);
DWORD UnpackDisplayWord(DWORD format, DWORD format2);
DWORD UnpackLayoutWord(DWORD format, DWORD format2);

// The settings group of the page format, on the Configuration key: the one book format of the
// program, the code-page list choice, the printing choice and the glyph settings (GlyphSettings.h).
// Each value the key holds but that cannot be read keeps its default alone, and the write-back
// leaves it in the key.
class CBookState : public CState {
public:
    // The list choices of the code-page dialog.
    struct CharsetType {
        enum : WORD { Defined = 4128, Installed = 4129, UsedInFonts = 4131 };
    };

    // Resets the group and loads it from the Configuration key. module (borrowed) supplies the
    // default texts from its string table.
    explicit CBookState(HINSTANCE module);
    // Writes the group back unless g_DiscardOnExit is set.
    ~CBookState() override;

    // The values in a fixed order, each run of them behind the "Version" from which it is read, and
    // "Version" 2816 last. Clears the modified mark.
    void Save(HKEY key) override;
    // Every value the stored "Version" has, with the repacking that older versions need; nothing
    // without a version. Clears the modified mark.
    void Load(HKEY key) override;
    bool IsModified() const override { return modified; }
    void Reset() override;

    virtual int GetPaperWidth() const { return format.paperWidth; }
    virtual void SetPaperWidth(int twips) { format.paperWidth = twips; }
    virtual int GetPaperHeight() const { return format.paperHeight; }
    virtual void SetPaperHeight(int twips) { format.paperHeight = twips; }
    virtual int GetPageWidth() const { return format.pageWidth; }
    virtual void SetPageWidth(int twips) { format.pageWidth = twips; }
    virtual int GetPageHeight() const { return format.pageHeight; }
    virtual void SetPageHeight(int twips) { format.pageHeight = twips; }
    virtual int GetBodyTop() const { return format.body.top; }
    virtual void SetBodyTop(int twips) { format.body.top = twips; }
    virtual int GetBodyLeft() const { return format.body.left; }
    virtual void SetBodyLeft(int twips) { format.body.left = twips; }
    virtual int GetBodyRight() const { return format.body.right; }
    virtual void SetBodyRight(int twips) { format.body.right = twips; }
    virtual int GetBodyBottom() const { return format.body.bottom; }
    virtual void SetBodyBottom(int twips) { format.body.bottom = twips; }
    virtual int GetPrintScale() const { return format.printScale; }
    virtual void SetPrintScale(int percent) { format.printScale = percent; }
    // Binds the group to another key path (copied), resets and loads it.
    virtual void Reopen(const wchar_t* keyPath);

    // Borrowed for the group's lifetime: the book model, the pages and the dialogs read and edit it.
    CBookFormat& Format() { return format; }
    const CBookFormat& Format() const { return format; }
    // Set by whoever changes a value of the group.
    void SetModified() { modified = true; }

    WORD GetCharsetType() const { return charsetType; }
    void SetCharsetType(WORD type) { charsetType = type; }
    int GetPrintSelected() const { return printSelected; }
    void SetPrintSelected(int choice) { printSelected = choice; }
    // The ASCII-quoting offset and limit as the user chose them; the active values in
    // g_AsciiQuoteOffset and g_AsciiQuoteLimit may have been lowered for the font in use.
    unsigned short GetStoredAsciiQuoteOffset() const { return storedAsciiQuoteOffset; }
    void SetStoredAsciiQuoteOffset(unsigned short offset) { storedAsciiQuoteOffset = offset; }
    unsigned short GetStoredAsciiQuoteLimit() const { return storedAsciiQuoteLimit; }
    void SetStoredAsciiQuoteLimit(unsigned short limit) { storedAsciiQuoteLimit = limit; }

private:
    class CValueList;
    // The three flag words in their stored forms.
    struct CStoredWords {
        explicit CStoredWords(const CBookFormat& format);
        DWORD mode, format, format2;
    };
    // Fills the list with the group's values in save order, bound to this group's fields; the three
    // flag words are bound to the caller's stored forms.
    void BindValues(CValueList& list, CStoredWords& words);
    void LoadDefaultText(wchar_t* text, int id) const;

    WORD charsetType;
    int printSelected;
    CBookFormat format;
    HINSTANCE module; // borrowed
    bool modified;
    unsigned short storedAsciiQuoteOffset;
    unsigned short storedAsciiQuoteLimit;
};

// The group on the Configuration key, built once more with the defaults alone when the first build
// throws (which is reported). Null when out of memory.
std::unique_ptr<CBookState> CreateBookState(HINSTANCE module);
