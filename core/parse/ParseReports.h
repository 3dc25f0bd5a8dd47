#pragma once
#include "core/text/OwnedString.h"
#include "core/text/RefString.h"
#include "resources/ResourceIds.h"

// State of the error reports of one names-list style reader; owned by the caller.
struct CParseContext {
    int lineNumber = 0;
    CRefString filePath;
    CRefString sourceKind; // the kind of source named in the caption
    int captionId = IDS_ERROR_PARSING_PREFIX;
    bool throwOnAbort = false;
    // Set after an Abort that did not throw: every later report returns false at once.
    bool stopped = false;
    // Abort acts like Ignore.
    bool abortSuppresses = false;
    // A variation line where commands are not allowed is reported once per context.
    bool misplacedVariationReported = false;
};

// The messages the user no longer wants to see until the next names list is loaded: pairs of a message
// id and a key ("error" for an ignored parse message, the project path for a missing project file).
class CParseSuppressions {
public:
    static constexpr int kCapacity = 25;

    bool Contains(int messageId, const wchar_t* key) const;
    // A full list takes no further entries.
    void Add(int messageId, const wchar_t* key);
    void Clear() { count = 0; }
    int Count() const { return count; }

private:
    struct Entry {
        int messageId = 0;
        COwnedString key;
    };
    Entry entries[kCapacity];
    int count = 0;
};

// Used by the user-interface thread only.
extern CParseSuppressions g_ParseSuppressions;

struct CParseErrorText {
    CRefString caption;
    CRefString text;
};

// Caption: caption, ' ' and the suffix ("Unspecified file" when none). Text: the location, "(line)" unless
// the line is negative, ":\n\n", the message with every "%t" and "%a" replaced (inserted text is not
// searched again), and the hint string IDS_ABORT_RETRY_IGNORE_HINT.
CParseErrorText ComposeParseErrorText(const wchar_t* caption, const wchar_t* message, const wchar_t* aText,
                                      const wchar_t* tText, const wchar_t* captionSuffix,
                                      const wchar_t* location, int line);
// An unowned Abort/Retry/Ignore box with Retry as default; returns the button.
int ShowParseErrorBox(const wchar_t* caption, const wchar_t* message, const wchar_t* aText,
                      const wchar_t* tText, const wchar_t* captionSuffix, const wchar_t* location, int line);
// Captioned "Error Parsing" and the source kind; for the line parsers.
int ShowParseError(const wchar_t* message, const wchar_t* aText, const wchar_t* tText,
                   const wchar_t* sourceKind, const wchar_t* fileName, int line);
// Captioned with string IDS_ERROR_PARSING_PREFIX and the source kind; the message is string id.
int ShowParseErrorId(int id, const wchar_t* aText, const wchar_t* tText, const wchar_t* sourceKind,
                     const wchar_t* location, int line);

// Shows message id unless it is suppressed. Retry goes on; Ignore (and Abort when abortSuppresses)
// suppresses the message and goes on; Abort throws CUserAbortException naming the file when throwOnAbort,
// else returns false: reading must stop.
bool ReportParseMessage(const wchar_t* filePath, int id, const wchar_t* aText, const wchar_t* tText,
                        const wchar_t* sourceKind, int line, bool throwOnAbort, bool abortSuppresses);
// A text of the file (a token, a line, a name) as a report inserts it: its first 40 characters and "..."
// when more follow, so that a box fits the screen however long the line is. The cut never falls between
// the two halves of a surrogate pair, and a half that stands alone is shown as U+FFFD. length -1: up to
// the NUL; a null text gives the empty text.
CRefString CutReportText(const wchar_t* text, int length = -1);

// ReportParseMessage with the context's fields; a false result stops the context. Both inserts are texts
// of the file and are shown cut (CutReportText).
bool ReportParseError(int id, CParseContext& context, const wchar_t* aText, const wchar_t* tText);
// The same with inserts shown as they are: for texts the program composed, such as file paths or texts
// that cut what they quote of the file themselves.
bool ReportParseErrorComposed(int id, CParseContext& context, const wchar_t* aText, const wchar_t* tText);
// The code point (at least 4 hex digits, "(-1)" above 10FFFF) is %a, text is %t.
bool ReportParseCodeError(const wchar_t* text, CParseContext& context, int id, unsigned int codePoint);

// Appends to out the excerpt of a line around a bad character that ends just before after: up to 40
// characters before it, the character in brackets ("\t" for a tab), up to 40 characters after it and "..."
// when more follow. A bad character given as one half of a surrogate pair of the line stands for the
// whole pair. start == after gives "<end of line>" and the text from start; a null after gives the text
// from start; both cut as CutReportText cuts. A null start adds nothing.
void FormatErrorExcerpt(unsigned int badChar, const wchar_t* after, const wchar_t* start, CRefString& out);
bool ReportParseErrorAt(CParseContext& context, int id, unsigned int badChar, const wchar_t* start,
                        const wchar_t* after);
bool ReportParseCodeErrorAt(CParseContext& context, int id, unsigned int codePoint, unsigned int badChar,
                            const wchar_t* start, const wchar_t* after);

// Reports a data file of the project that is not there, once per project until the list is emptied.
// Returns false on Abort.
bool ReportMissingProjectFile(const wchar_t* projectPath, const wchar_t* missingPath);
// Asks whether to go on with French name rules; true unless the user answers No.
bool AskFrenchNameRules(const wchar_t* file, const wchar_t* sourceName, int line);
