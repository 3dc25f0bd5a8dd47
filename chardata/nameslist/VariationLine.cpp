/*
 * Checks that a "~" line holds a base code, then a variation selector or an ALT tag, then a
 * description with at most a closing parenthesis at its end, and returns which kind it is.
 * ValidateVariationLine turns away lines where commands are barred and gives the others to a
 * CVariationLineCheck made for that one call. Run works from left to right and stops at the first
 * failure, so a line gets at most one report.
 */
#include "chardata/nameslist/VariationLine.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/sets/Set.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

// Such bases have ideographic variation sequences, which the IVD registers, not standardized ones.
bool HasNoStandardizedSequences(unsigned base) {
    // The range from AC00 to D7AF adds the Hangul syllables to the ideographs and Tangut.
    return IsCjkUnifiedIdeograph(base) || IsCjkCompatibilityIdeograph(base) ||
           (base >= 0xAC00 && base <= 0xD7AF) || IsTangutRange(base);
}

bool IsVariationSelector(unsigned code) {
    // Selectors from E0100 up, which ideographic sequences use, are not accepted.
    return (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0x180B && code <= 0x180D);
}

bool IsAlternateTag(const wchar_t* text) {
    // Each test guards the next: a shorter text fails at its terminator before text[4] is read.
    return wcsncmp(text, L"ALT", 3) == 0 && text[3] >= L'0' && text[3] <= L'9' && text[4] == L' ';
}

class CVariationLineCheck {
public:
    CVariationLineCheck(const wchar_t* line, CParseContext& context, unsigned code)
        : line(line), length(static_cast<int>(wcslen(line))), context(context), code(code) {}

    int Run();

private:
    // Reports id with the excerpt around the character at (the last one when at lies behind it).
    int FailAt(int id, const wchar_t* at);
    // Reports id with the whole line.
    int Fail(int id);

    const wchar_t* line;
    int length;
    CParseContext& context;
    unsigned code;
};

int CVariationLineCheck::Run() {
    if (length <= 3)
        return Fail(IDS_EMPTY_SECONDARY_LINE);
    if (line[1] != L' ')
        return FailAt(IDS_SPACE_EXPECTED, line + 1);
    const wchar_t* end;
    bool valid;
    unsigned base = ParseHexCode(line + 2, &end, &valid);
    if (!valid)
        return FailAt(IDS_BAD_VARIATION_LINE, end);
    if (*end != L' ')
        return FailAt(IDS_SPACE_EXPECTED, end);
    // A line outside an entry gets the same report as one whose base differs from the entry's
    // code.
    if (code == kNoCodePoint || base != code)
        return Fail(IDS_VARIATION_BASE_MISMATCH);
    if (HasNoStandardizedSequences(base))
        return Fail(IDS_IDEOGRAPH_VARIATION_SEQUENCE);

    const wchar_t* rest = end + 1;
    int kind = VariationLineKind::AlternateGlyph;
    if (IsAlternateTag(rest)) {
        // Skips "ALT", the digit and the blank.
        rest += 5;
    } else {
        unsigned selector = ParseHexCode(rest, &end, &valid);
        if (!valid)
            return FailAt(IDS_BAD_VARIATION_LINE, end);
        if (*end != L' ')
            return FailAt(IDS_SPACE_EXPECTED, end);
        // The code has been read in full, so end - 1 shows its last digit.
        if (!IsVariationSelector(selector))
            return FailAt(IDS_BAD_VARIATION_LINE, end - 1);
        kind = VariationLineKind::Sequence;
        rest = end + 1;
    }

    const wchar_t* open = wcschr(rest, L'(');
    const wchar_t* close = wcschr(rest, L')');
    if (close && (!open || close < open))
        return FailAt(IDS_UNPAIRED_PAREN, close);
    if (open && !close)
        return FailAt(IDS_UNPAIRED_PAREN, open);
    // The first ')' must end the line: "(a) (b)" fails at the blank after "(a)".
    if (close && close[1])
        return FailAt(IDS_UNEXPECTED_CHARACTER, close + 1);
    return kind;
}

int CVariationLineCheck::FailAt(int id, const wchar_t* at) {
    // Keeps at + 1 from pointing past the terminator when the line ends too early. Run has refused
    // short lines by then, so there is a last character.
    if (at >= line + length)
        at = line + length - 1;
    ReportParseCodeErrorAt(context, id, code, *at, line, at + 1);
    return VariationLineKind::Invalid;
}

int CVariationLineCheck::Fail(int id) {
    ReportParseCodeError(line, context, id, code);
    return VariationLineKind::Invalid;
}

} // namespace

int ValidateVariationLine(int flags, const wchar_t* line, CParseContext& context, unsigned code) {
    if (flags & VariationLineFlag::CommandsNotAllowed) {
        // Only the first barred line of a context is reported; later ones return Invalid silently.
        if (!context.misplacedVariationReported) {
            context.misplacedVariationReported = true;
            ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, code);
        }
        return VariationLineKind::Invalid;
    }
    return CVariationLineCheck(line, context, code).Run();
}
