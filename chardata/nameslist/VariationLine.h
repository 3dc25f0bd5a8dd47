#pragma once

struct CParseContext;

// What a "~" line of a names list documents; the values are also the summary kinds of the two.
struct VariationLineKind {
    enum Value {
        Invalid = 0,
        Sequence = 1,       // a standardized variation sequence: base, selector, description
        AlternateGlyph = 2, // an alternate representative glyph: base, "ALT" and a digit, description
    };
};

// What the names-list parser knows about where a "~" line stands.
struct VariationLineFlag {
    enum Value {
        CommandsNotAllowed = 0x01, // outside the block list, or under a summary header that failed
    };
};

// Checks a "~" line (line: from the '~' on) of the character entry of code (kNoCodePoint: the line
// belongs to no entry) and reports what is wrong through the context, with code as %a. Returns the
// line's VariationLineKind; Invalid after a report.
int ValidateVariationLine(int flags, const wchar_t* line, CParseContext& context, unsigned code);
