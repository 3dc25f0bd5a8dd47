/*
 * Walks two names in step, folding each unit, until they differ or both end.
 */
#include "core/text/CharNames.h"
#include "core/text/LowerCaseTable.h"

namespace {

unsigned Folded(wchar_t unit) {
    if (unit == 0x2019)
        return '\'';
    return unit < 0x180 ? g_LowerCaseTable[unit] : unit;
}

// The rest is an annotation: a blank followed by '(' or '*'.
bool IsAnnotation(const wchar_t* rest) {
    return rest[0] == ' ' && (rest[1] == '(' || rest[1] == '*');
}

} // namespace

int CompareCharNames(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        unsigned x = Folded(*a), y = Folded(*b);
        if (x != y) {
            // A zero marks the end of a name: "DASH" against "DASH (en)" arrives with x = 0 and b
            // at the blank, and counts as equal.
            if ((!x && IsAnnotation(b)) || (!y && IsAnnotation(a)))
                return 0;
            return x < y ? -1 : 1;
        }
        if (!x)
            return 0;
    }
}
