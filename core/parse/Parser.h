#pragma once

class CKeywordList;

// The reader behind every line-oriented data file: it steps through lines and the tokens (or fields)
// of each line, turns the current token into numbers, codes, switches and keywords, and reports bad
// input in an Abort/Retry/Ignore box. A parser lives on its user's stack for one file, which it only
// borrows.
class CParser {
public:
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;
    virtual ~CParser() = default;

    // Reads the next line and resets the token state; false at the end of the input.
    virtual bool NextLine() = 0;
    // The line has no token.
    virtual bool IsBlankLine() = 0;
    // Advances to the next token; false when none is left.
    virtual bool NextToken() = 0;
    // The delimiter characters, borrowed: the text must outlive the parser.
    virtual bool SetDelimiters(const wchar_t* text) = 0;
    // The next NextToken delivers the current token again.
    virtual bool UngetToken() = 0;
    // The current token, NUL-terminated (borrowed, valid until the parser moves on); null when none.
    virtual const wchar_t* TokenText() const = 0;
    // Its length in UTF-16 units.
    virtual int TokenLength() const = 0;
    // The current line (borrowed); null when there is none.
    virtual const wchar_t* LineText() const = 0;
    virtual int LineNumber() const = 0;
    // The kind of input named in error captions.
    virtual const wchar_t* SourceKind() const;
    // The name shown before the line number in error reports.
    virtual const wchar_t* FileName() const = 0;

    // The parsers below work on the current token from index start on and fail on anything else
    // than the whole rest of the token in the form they read.

    // 4 to 7 upper-case hex digits not followed by another; a value above 10FFFF fails.
    virtual bool ParseCodePoint(unsigned& value, int start, int& count);
    // "0x" and hex digits.
    virtual bool ParseHex0x(unsigned& value, int start);
    // Hex digits of either case; more than fit 32 bits fail.
    virtual bool ParseHexDigits(unsigned& value, int start, int& count);
    // "U+" and a code point.
    virtual bool ParseUPlusCode(unsigned& value, int& count);
    // Two code points joined by "..".
    virtual bool ParseCodeRange(unsigned& first, unsigned& last, int& lastCount);
    // Switches are tokens "/x", "/x=value"; letter is x, 0 when the token is not such a switch.
    virtual bool ParseSwitch(wchar_t& letter);
    virtual bool ParseSwitchInt(wchar_t& letter, int& value);
    virtual bool ParseSwitchReal(wchar_t& letter, double& value);
    virtual bool ParseSwitchCode(wchar_t& letter, unsigned& code);
    // "/x=XXXX-YYYY"; a last code below the first is reported and replaces the first.
    virtual bool ParseSwitchRange(wchar_t& letter, unsigned& first, unsigned& last);
    // An optional '-' and decimal digits.
    virtual bool ParseInt(int& value, int start);
    // Decimal digits; a value above INT_MAX fails.
    virtual bool ParseUnsigned(int& value, int start);
    virtual bool ParseUnsignedReal(double& value, int start);
    virtual bool ParseReal(double& value, int start);
    // The token text; true when it is there and not empty.
    virtual bool GetText(const wchar_t*& text);
    // Case, blanks, '-' and '_' ignored.
    virtual bool MatchLoose(const wchar_t* text);
    // The first n units are equal.
    virtual bool MatchPrefix(const wchar_t* text, int n);
    virtual bool MatchExact(const wchar_t* text);
    // True for an empty line, else when the token (the line when no token was read) starts with one
    // of the characters.
    virtual bool IsCommentLine(const wchar_t* characters);
    // The entry of list whose name is a prefix of the token.
    virtual bool LookupKeywordPrefix(int& value, const CKeywordList* list);
    // The entry equal to text, or to the token when text is null.
    virtual bool LookupKeyword(int& value, const CKeywordList* list, const wchar_t* text);
    // The same by one pass over a list sorted in code-unit order.
    virtual bool ScanKeyword(int& value, const CKeywordList* list, const wchar_t* text);

    // The reports show the message with argument as %a and the token, cut as CutReportText cuts, as %t,
    // the source kind, the file name and the line number. Abort throws CUserAbortException naming the
    // file, Ignore mutes every later report of this parser, Retry goes on. Each returns true: reading
    // goes on.
    virtual bool ReportErrorIds(int messageId, int argumentId);
    virtual bool ReportErrorId(int messageId, const wchar_t* argument);
    virtual bool ReportError(const wchar_t* message, const wchar_t* argument);
    virtual void SetErrorsMuted(bool muted);
    virtual bool ErrorsMuted() const;

protected:
    CParser() = default;

    // The token from start on and the number of units left there (0 when start lies outside it).
    const wchar_t* TokenFrom(int start, int& left) const;

private:
    bool SwitchHead(wchar_t& letter, int minLength, int maxLength);
    // An optional '-' before what parseMagnitude reads.
    template <class T> bool ParseSigned(T& value, int start, bool (CParser::*parseMagnitude)(T&, int));

    bool errorsMuted = false;
};
