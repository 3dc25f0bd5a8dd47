/*
 * Turns a parse error into an Abort/Retry/Ignore box and the user's answer into a decision whether
 * reading goes on. The functions taking a context prepare the inserts and pass through
 * ReportParseErrorComposed, which keeps the stopped flag, to ReportParseMessage, which asks
 * g_ParseSuppressions before it shows a box and adds the message there on Ignore. Reports of a
 * missing project file use the same list, keyed by the project path, but no context. Text quoted
 * from a file is cut so that surrogate pairs stay whole.
 */
#include "core/parse/ParseReports.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/text/Modules.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <string>

CParseSuppressions g_ParseSuppressions;

namespace {

// Counted in UTF-16 units, so a surrogate pair uses up two.
constexpr int kExcerptReach = 40;
constexpr int kFrenchRulesTextLimit = 512;
constexpr wchar_t kReplacementCharacter = 0xFFFD;
const wchar_t kIgnoredKey[] = L"error";

CRefString ResText(int id) {
    CRefString text;
    text.LoadFromResource(g_ResourceModule, id);
    return text;
}

bool IsHighSurrogate(unsigned c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(unsigned c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

unsigned PairCodePoint(wchar_t high, wchar_t low) {
    // Each half carries ten bits: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600 (hex).
    return 0x10000 + ((high - 0xD800u) << 10) + (low - 0xDC00u);
}

// A half of a surrogate pair alone is no character, and a message box has no way of showing it.
void AppendShown(const wchar_t* text, int n, CRefString& out) {
    std::wstring shown(text, n);
    for (int i = 0; i < n; ++i) {
        if (IsHighSurrogate(shown[i]) && i + 1 < n && IsLowSurrogate(shown[i + 1]))
            ++i;
        else if (IsHighSurrogate(shown[i]) || IsLowSurrogate(shown[i]))
            shown[i] = kReplacementCharacter;
    }
    // Each replacement is one unit for one unit, so the length is still n.
    out.AppendTextN(shown.c_str(), n);
}

// At most kExcerptReach units of text, "..." when more follow; a pair the limit would split is left out.
void AppendLeading(const wchar_t* text, int length, CRefString& out) {
    // Looking one unit past the limit is enough to know that more follows, without scanning a long
    // line to its NUL.
    int n = static_cast<int>(length < 0 ? wcsnlen(text, kExcerptReach + 1) : length);
    bool more = n > kExcerptReach;
    if (more) {
        n = kExcerptReach;
        // With a high half at index 39 and its low half at 40, n drops to 39. Reading text[n] is
        // within the text because more than 40 units are there.
        if (IsHighSurrogate(text[n - 1]) && IsLowSurrogate(text[n]))
            --n;
    }
    AppendShown(text, n, out);
    if (more)
        out.AppendText(L"...");
}

CRefString CodePointText(unsigned int codePoint) {
    CRefString code;
    // A caller's -1 arrives here as FFFFFFFF and so gets this text.
    if (codePoint > 0x10FFFF)
        code.AssignText(L"(-1)");
    else
        code.AppendCodePointHex(codePoint);
    return code;
}

} // namespace

CRefString CutReportText(const wchar_t* text, int length) {
    CRefString cut;
    if (text)
        AppendLeading(text, length, cut);
    return cut;
}

bool CParseSuppressions::Contains(int messageId, const wchar_t* key) const {
    // A null key is compared as the empty text, since wcscmp needs two strings.
    for (int i = 0; i < count; ++i)
        if (entries[i].messageId == messageId && wcscmp(entries[i].key.Chars(), key ? key : L"") == 0)
            return true;
    return false;
}

void CParseSuppressions::Add(int messageId, const wchar_t* key) {
    // Once 25 entries are in, a further ignored message is not remembered and its box appears
    // again the next time.
    if (count >= kCapacity)
        return;
    entries[count].messageId = messageId;
    entries[count].key.Assign(key);
    ++count;
}

CParseErrorText ComposeParseErrorText(const wchar_t* caption, const wchar_t* message, const wchar_t* aText,
                                      const wchar_t* tText, const wchar_t* captionSuffix,
                                      const wchar_t* location, int line) {
    CParseErrorText result;
    result.caption.AssignText(caption);
    result.caption.AppendText(L" ");
    result.caption.AppendText(captionSuffix && *captionSuffix ? captionSuffix : L"Unspecified file");
    result.text.AssignText(location);
    if (line >= 0) {
        result.text.AppendText(L"(");
        result.text.AppendDecimal(line);
        result.text.AppendText(L")");
    }
    result.text.AppendText(L":\n\n");
    result.text.AppendText(ReplaceMarkers(message, {{L"%t", tText}, {L"%a", aText}}).Chars());
    result.text.AppendResString(IDS_ABORT_RETRY_IGNORE_HINT);
    return result;
}

int ShowParseErrorBox(const wchar_t* caption, const wchar_t* message, const wchar_t* aText,
                      const wchar_t* tText, const wchar_t* captionSuffix, const wchar_t* location, int line) {
    CParseErrorText box =
        ComposeParseErrorText(caption, message, aText, tText, captionSuffix, location, line);
    // The second button is Retry, so pressing Enter neither stops the reading nor suppresses the
    // message.
    return ShowMessageCaption(MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2, nullptr, box.text.Chars(),
                              box.caption.Chars());
}

int ShowParseError(const wchar_t* message, const wchar_t* aText, const wchar_t* tText,
                   const wchar_t* sourceKind, const wchar_t* fileName, int line) {
    return ShowParseErrorBox(ResText(IDS_ERROR_PARSING).Chars(), message, aText, tText, sourceKind, fileName,
                             line);
}

int ShowParseErrorId(int id, const wchar_t* aText, const wchar_t* tText, const wchar_t* sourceKind,
                     const wchar_t* location, int line) {
    return ShowParseErrorBox(ResText(IDS_ERROR_PARSING_PREFIX).Chars(), ResText(id).Chars(), aText, tText,
                             sourceKind, location, line);
}

bool ReportParseMessage(const wchar_t* filePath, int id, const wchar_t* aText, const wchar_t* tText,
                        const wchar_t* sourceKind, int line, bool throwOnAbort, bool abortSuppresses) {
    // The key is the same for all files, so a message ignored in one file stays silent in the
    // others too.
    if (g_ParseSuppressions.Contains(id, kIgnoredKey))
        return true;
    int button = ShowParseErrorId(id, aText, tText, sourceKind, filePath, line);
    // Tested before throwOnAbort, so with both flags set Abort suppresses the message and nothing
    // is thrown.
    if (button == IDIGNORE || (button == IDABORT && abortSuppresses)) {
        g_ParseSuppressions.Add(id, kIgnoredKey);
        return true;
    }
    // Retry goes on without an entry in the list, so the next error of this kind is shown again.
    if (button != IDABORT)
        return true;
    if (throwOnAbort)
        throw CUserAbortException(filePath);
    return false;
}

bool ReportParseErrorComposed(int id, CParseContext& context, const wchar_t* aText, const wchar_t* tText) {
    if (context.stopped)
        return false;
    // When this throws, stopped stays false; the flag records only an Abort that came back as a
    // result.
    bool goOn = ReportParseMessage(context.filePath.Chars(), id, aText, tText, context.sourceKind.Chars(),
                                   context.lineNumber, context.throwOnAbort, context.abortSuppresses);
    if (!goOn)
        context.stopped = true;
    return goOn;
}

bool ReportParseError(int id, CParseContext& context, const wchar_t* aText, const wchar_t* tText) {
    // The cut strings are temporaries that live until the end of this full expression, so their
    // pointers hold throughout the call.
    return ReportParseErrorComposed(id, context, CutReportText(aText).Chars(), CutReportText(tText).Chars());
}

bool ReportParseCodeError(const wchar_t* text, CParseContext& context, int id, unsigned int codePoint) {
    return ReportParseError(id, context, CodePointText(codePoint).Chars(), text);
}

void FormatErrorExcerpt(unsigned int badChar, const wchar_t* after, const wchar_t* start, CRefString& out) {
    // No return here: after <= start holds below, which adds the text from start.
    if (start && start == after)
        out.LoadFromResource(g_ResourceModule, IDS_END_OF_LINE);
    if (!start)
        return;
    if (!after || after <= start) {
        AppendLeading(start, -1, out);
        return;
    }
    // Steps back over the bad character, two units when it lies above FFFF. With after only one
    // unit into the line that would land before start, hence the clamp.
    const wchar_t* bad = after - (badChar > 0xFFFF ? 2 : 1);
    if (bad < start)
        bad = start;
    // The reader stopped between the halves: for D83D with DE00 at after, the brackets show 1F600
    // and the text behind them starts one unit later.
    if (IsHighSurrogate(badChar) && IsLowSurrogate(*after)) {
        badChar = PairCodePoint(static_cast<wchar_t>(badChar), *after);
        ++after;
    } else if (IsLowSurrogate(badChar) && bad > start && IsHighSurrogate(bad[-1])) {
        // Here the low half was reported, so its high half moves from the text before into the
        // brackets. The test bad > start keeps bad[-1] inside the line.
        badChar = PairCodePoint(bad[-1], static_cast<wchar_t>(badChar));
        --bad;
    } else if (IsHighSurrogate(badChar) || IsLowSurrogate(badChar)) {
        badChar = kReplacementCharacter;
    }
    const wchar_t* before = bad - start > kExcerptReach ? bad - kExcerptReach : start;
    // If the 40 units begin with the low half of a pair, that half is dropped and 39 remain.
    if (before > start && IsLowSurrogate(*before) && IsHighSurrogate(before[-1]))
        ++before;
    AppendShown(before, static_cast<int>(bad - before), out);
    out.AppendText(L"[");
    if (badChar == L'\t')
        out.AppendText(L"\\t");
    else
        out.AppendCodePoint(badChar);
    out.AppendText(L"]");
    AppendLeading(after, -1, out);
}

bool ReportParseErrorAt(CParseContext& context, int id, unsigned int badChar, const wchar_t* start,
                        const wchar_t* after) {
    CRefString excerpt;
    // The excerpt goes to the composed variant because it can reach 40 units on both sides of the
    // brackets; a second cut to 40 could remove the bad character itself.
    FormatErrorExcerpt(badChar, after, start, excerpt);
    return ReportParseErrorComposed(id, context, L"", excerpt.Chars());
}

bool ReportParseCodeErrorAt(CParseContext& context, int id, unsigned int codePoint, unsigned int badChar,
                            const wchar_t* start, const wchar_t* after) {
    CRefString excerpt;
    FormatErrorExcerpt(badChar, after, start, excerpt);
    return ReportParseErrorComposed(id, context, CodePointText(codePoint).Chars(), excerpt.Chars());
}

bool ReportMissingProjectFile(const wchar_t* projectPath, const wchar_t* missingPath) {
    // After Ignore, other missing files of the same project are passed over as well, while another
    // project still gets its own report.
    if (g_ParseSuppressions.Contains(IDS_MISSING_PROJECT_FILE, projectPath))
        return true;
    int button = ShowParseError(L"Tessera cannot find the following file: \n%a\n\nTo fix this issue, use "
                                L"File/Open... to open the missing "
                                L"file manually and save the project.\nYou can also correct the Tessera "
                                L"project file (*.tpj) in an editor "
                                L"and reload the file.\n",
                                missingPath, nullptr, L"Tessera Project File", projectPath, -1);
    if (button == IDABORT)
        return false;
    if (button == IDIGNORE)
        g_ParseSuppressions.Add(IDS_MISSING_PROJECT_FILE, projectPath);
    return true;
}

bool AskFrenchNameRules(const wchar_t* file, const wchar_t* sourceName, int line) {
    CRefString caption = ResText(IDS_ERROR_PARSING_PREFIX);
    caption.AppendText(sourceName ? sourceName : L"file");
    if (caption.Length() >= kFrenchRulesTextLimit)
        caption.GetBuffer(kFrenchRulesTextLimit - 1);

    CRefString text = ResText(IDS_FRENCH_RULES_QUESTION);
    CRefString lineText;
    lineText.AppendDecimal(line);
    // The location is added only if everything fits: with a question of 200 units and a two-digit
    // line, a path of 294 gives 511 and is shown, one of 295 is left out. The 15 covers the four
    // units of punctuation.
    if (file &&
        static_cast<int>(wcslen(file)) + lineText.Length() + text.Length() + 15 < kFrenchRulesTextLimit) {
        CRefString located(file);
        located.AppendText(L"(");
        located.AppendText(lineText.Chars());
        located.AppendText(L"): ");
        located.AppendText(text.Chars());
        text = located;
    }
    text.AppendResString(IDS_FRENCH_RULES_BUTTONS);
    return ShowMessageCaption(MB_YESNO | MB_ICONWARNING, nullptr, text.Chars(), caption.Chars()) != IDNO;
}
