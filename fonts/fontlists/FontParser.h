#pragma once
#include "core/parse/StdParser.h"

class CFontRec;
class CFontRecList;
class CSingleFont;

// The result flags of ReadFontList, kept with the combined font's later flags as its load flags.
namespace FontListFlag {
enum : int {
    NoElements = 1,
    SectionNotFound = 2,
    ParseError = 4,
    NoElementsAfterError = 8,
    FailedAtConstruction = 16,
    Cancelled = 64,
    ElementNotCreated = 128,
    UnusedEntry = 256,
};
}

// Font description lines read by the last ReadFontList, and the clock ticks it took.
extern int g_FontListLineCount;
extern int g_FontListLoadTime;

// Reads font descriptions: a face up to the first comma, a size in points, then tokens separated
// by commas, blanks and TABs. The list form (combined font lists) reads a baseline shift, a charset
// keyword, style letters and switches; the table form (the font table's stored entries) reads style
// letters directly after the size, then the shift and the charset, and ignores the rest.
class CFontParser : public CStdParser {
public:
    // A combined font list file (borrowed) read for section (borrowed; null or empty for every
    // section). With sectionsOnly, lines before the first section statement are skipped and "$$" does
    // not match.
    CFontParser(CTextFile* file, const wchar_t* section, bool sectionsOnly);
    // Lines of text (borrowed, as are the texts), in the table form or the list form.
    CFontParser(const CDynArray<wchar_t*>* lines, bool tableForm);

    // Cuts the line off at its first ';'.
    bool NextLine() override;
    // The current line as a new record (the caller's reference); null when it does not parse, after
    // the error was reported, and result flag ParseError is set.
    CFontRec* ParseFontLine();
    // Reads every font line of the sections asked for into list; returns the result flags. Reports
    // a list without records, and a section statement that names no section.
    int ReadFontList(CFontRecList* list);
    int ResultFlags() const { return resultFlags; }

private:
    // Reports the message (a string id) and marks the line as not parsed; false.
    bool Fail(int messageId);
    // A token that holds style letters: shorter than 4 units, no switch, number or charset keyword.
    bool IsStyleToken() const;
    void ReadStyle(CFontRec& record) const;
    // The switches from the current token on; false after a reported error.
    bool ReadSwitches(CFontRec& record);
    bool ReadFirstGroupSwitch(wchar_t letter, CFontRec& record);
    bool ReadMapping(wchar_t letter, CFontRec& record, bool& more);
    bool ReadRanges(CFontRec& record);
    // The hex value of a code switch "/x=HHHH"; a code of 10FFFF or more is reported.
    bool ReadSwitchCode(unsigned& code);
    // Reads "$name": whether it matches the section asked for, and whether the name is not "*".
    // False after reporting a name that does not start as a section name must.
    bool ReadSectionStatement(bool& matches, bool& named);

    int resultFlags;
    const wchar_t* section; // borrowed
    bool tableForm;
    bool sectionsOnly;
};

// The font of one description in the table form (the caller's reference); null when it does not
// parse (the error is reported) or no font can be made.
CSingleFont* CreateFontFromDescription(const wchar_t* text);
