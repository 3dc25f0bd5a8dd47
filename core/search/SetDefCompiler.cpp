/*
 * Turns each bracketed class of a pattern into a set of code points and writes a second pattern in
 * which the class is just its number. Compile walks the text once and hands a '[' to CompileClass,
 * which keeps the open classes on a stack so that nesting needs no recursion. Members go straight
 * into the innermost set, and CloseClass folds a finished set into the one around it or stores it
 * in the result. Any fault goes through Fail, which drops the sets built so far, so a caller sees
 * either a whole result or none.
 */
#include "core/search/SetDefCompiler.h"
#include "core/sets/SetAlgebra.h"
#include "core/text/TextFunctions.h"
#include <cwchar>

namespace {

// The characters that stay pattern syntax when a code escape spells them.
const wchar_t kSyntax[] = L"\\^$.*+?<>{}|[]";

// One unit at text, a code escape or an escaped character; text moves behind it.
FindPatternError::Value ReadUnit(const wchar_t*& text, unsigned& code) {
    // The text ended inside a class. On every failing path text stays where it was.
    if (!*text)
        return FindPatternError::BadClass;
    if (*text != L'\\') {
        code = *text++;
        return FindPatternError::Valid;
    }
    if (!text[1])
        return FindPatternError::TrailingBackslash;
    // ReadCodeEscape starts behind the backslash and returns the units it used, hence the extra
    // one when text moves on.
    if (int n = ReadCodeEscape(text + 1, code)) {
        text += 1 + n;
        return FindPatternError::Valid;
    }
    // The code escape was not readable, so this is an error and not an escaped letter u.
    if (text[1] == L'u' || text[1] == L'U')
        return FindPatternError::BadEscape;
    code = text[1];
    text += 2;
    return FindPatternError::Valid;
}

} // namespace

CSetDefCompiler::CSetDefCompiler()
    : sets(0, nullptr, true), stack(kStackLimit, CSetDef{-1, nullptr, false, SetOperator::None}, true),
      flags(0), error(FindPatternError::Valid) {}

CSetDefCompiler::~CSetDefCompiler() {
    ReleaseAll();
}

// Classes still open hold references that are not in sets yet, so both arrays have to be emptied.
// After a complete compile the stack is already empty.
void CSetDefCompiler::ReleaseAll() {
    for (CSetDef* def = stack.Begin(); def != stack.End(); ++def)
        ReleaseSet(def->set);
    stack.Truncate(0);
    sets.ReleaseAll();
    sets.Truncate(0);
}

// Returns false so that callers can set the error and leave in one statement.
bool CSetDefCompiler::Fail(FindPatternError::Value why) {
    error = why;
    ReleaseAll();
    rewritten.AssignText(L"");
    return false;
}

// A second call starts afresh: sets of the previous pattern are released first, so pointers taken
// from GetSet should not be kept across it.
bool CSetDefCompiler::Compile(int compileFlags, const wchar_t* pattern) {
    ReleaseAll();
    flags = compileFlags;
    error = FindPatternError::Valid;
    const wchar_t* text = pattern ? pattern : L"";
    CDynArray<wchar_t> out(static_cast<int>(wcslen(text)) + 1, 0, true);
    while (*text) {
        if (*text == L'[') {
            // The number is read before CompileClass adds its single entry, so it is the number of
            // this class. For example, "a[bc]d[e]" becomes "a[0]d[1]".
            int number = sets.GetCount();
            if (!CompileClass(text))
                return false;
            out.Add(L'[');
            CDecimalText decimal(number);
            for (const wchar_t* digit = decimal.text; *digit; ++digit)
                out.Add(*digit);
            out.Add(L']');
            continue;
        }
        if (*text == L']')
            return Fail(FindPatternError::BadClass);
        if (*text != L'\\') {
            out.Add(*text++);
            continue;
        }
        unsigned code = 0;
        int n = text[1] ? ReadCodeEscape(text + 1, code) : 0;
        if (!n) {
            if (!text[1])
                return Fail(FindPatternError::TrailingBackslash);
            if (text[1] == L'u' || text[1] == L'U')
                return Fail(FindPatternError::BadEscape);
            // Both units are copied, so the matcher still sees the backslash and takes the next
            // character literally.
            out.Add(*text++);
            out.Add(*text++);
            continue;
        }
        // A NUL would end the pattern, and no searched text holds one.
        if (code == 0 || code > kLastCodePoint)
            return Fail(FindPatternError::BadEscape);
        if (code < 0x80 && wcschr(kSyntax, static_cast<wchar_t>(code)))
            out.Add(L'\\');
        wchar_t units[2];
        for (int i = 0, count = EncodeUtf16(code, units); i < count; ++i)
            out.Add(units[i]);
        text += 1 + n;
    }
    rewritten.InitFromTextN(out.Begin(), out.GetCount());
    return true;
}

// The slot is reserved with a null entry and filled when the outermost class closes. Operators
// apply from left to right to what the enclosing class holds at that moment: "[a-z&[aeiou]xy]"
// first shrinks to the vowels and then gains x and y.
bool CSetDefCompiler::CompileClass(const wchar_t*& text) {
    int number = sets.Add(nullptr);
    if (!OpenClass(text, number))
        return false;
    while (!stack.IsEmpty()) {
        wchar_t c = *text;
        if (c == L']') {
            if (stack.At(stack.GetCount() - 1).pendingOperator != SetOperator::None)
                return Fail(FindPatternError::BadClass);
            ++text;
            CloseClass();
            continue;
        }
        if (c == L'[') {
            if (!OpenClass(text, -1))
                return false;
            continue;
        }
        // A '-' is an operator only directly before '['; elsewhere it is a range or a plain
        // member. '&' and '|' may be doubled and need an inner class behind them, so as members
        // they must be escaped.
        if (c == L'&' || c == L'|' || (c == L'-' && text[1] == L'[')) {
            ++text;
            if (c != L'-' && *text == c)
                ++text;
            if (*text != L'[')
                return Fail(FindPatternError::BadClass);
            // The operator waits in the enclosing class until the inner class has been read to its
            // end.
            stack.At(stack.GetCount() - 1).pendingOperator = c == L'&'   ? SetOperator::Intersection
                                                             : c == L'|' ? SetOperator::Union
                                                                         : SetOperator::Difference;
            continue;
        }
        unsigned first = 0;
        if (!ReadMember(text, first))
            return false;
        unsigned last = first;
        // A '-' before ']' is a member, so "[a-]" holds a and '-'. Before '[' it is left for the
        // difference operator in the next round.
        if (*text == L'-' && text[1] && text[1] != L']' && text[1] != L'[') {
            ++text;
            if (!ReadMember(text, last))
                return false;
            if (last < first)
                return Fail(FindPatternError::BadClass);
        }
        AddMembers(stack.At(stack.GetCount() - 1).set, first, last);
    }
    return true;
}

bool CSetDefCompiler::OpenClass(const wchar_t*& text, int setNumber) {
    if (stack.GetCount() >= kStackLimit)
        return Fail(FindPatternError::BadClass);
    ++text;
    // In "[^]" the caret is the only member, not a negation.
    bool negated = *text == L'^' && text[1] != L']';
    if (negated)
        ++text;
    if (*text == L']')
        return Fail(FindPatternError::BadClass);
    // The stack was made with room for its limit, so adding never allocates and cannot lose the set.
    stack.Add(CSetDef{setNumber, new CBitSet, negated, SetOperator::None});
    return true;
}

// Negation comes first, so the enclosing class combines with the final members of the inner one.
// It also comes after the lower-case forms were added: without Match case "[^A]" excludes both A
// and a.
void CSetDefCompiler::CloseClass() {
    int top = stack.GetCount() - 1;
    CSetDef& def = stack.At(top);
    if (def.negated)
        ComplementSet(def.set);
    if (top == 0) {
        // The reference moves from the stack to the result, so the entry is nulled instead of
        // released.
        sets.At(def.setNumber) = def.set;
        def.set = nullptr;
        stack.Truncate(0);
        return;
    }
    CSetDef& outer = stack.At(top - 1);
    switch (outer.pendingOperator) {
    case SetOperator::Intersection:
        IntersectInto(def.set, outer.set);
        break;
    case SetOperator::Difference:
        // A difference is an intersection with the complement. The inner set can be overwritten
        // because it is released just below.
        IntersectInto(ComplementSet(def.set), outer.set);
        break;
    // An inner class with no operator before it is simply added.
    default:
        UnionInto(def.set, outer.set);
    }
    // An operator serves one inner class only.
    outer.pendingOperator = SetOperator::None;
    ReleaseSet(def.set);
    def.set = nullptr;
    stack.Truncate(top);
}

bool CSetDefCompiler::ReadMember(const wchar_t*& text, unsigned& code) {
    if (FindPatternError::Value why = ReadUnit(text, code))
        return Fail(why);
    unsigned low = 0;
    const wchar_t* next = text;
    // The second unit is read through a copy, so a lone high surrogate stays a member by itself
    // and whatever follows is read again. The pair D83D DE00 becomes 1F600.
    if (IS_HIGH_SURROGATE(code) && ReadUnit(next, low) == FindPatternError::Valid && IS_LOW_SURROGATE(low)) {
        code = CombineSurrogates(code, low);
        text = next;
    }
    if (code > kLastCodePoint)
        return Fail(FindPatternError::BadClass);
    return true;
}

void CSetDefCompiler::AddMembers(CBitSet* set, unsigned first, unsigned last) const {
    set->AddRange(first, last);
    if (flags & FindFlag::MatchCase)
        return;
    // The searched text is lowered unit by unit, so each member brings in its own lower-case form.
    unsigned top = last < 0xFFFF ? last : 0xFFFF;
    wchar_t units[256];
    // A range wholly above 0xFFFF starts beyond top and skips the loop. Longer ranges are lowered
    // in pieces of at most 256 units, so A to Z takes one round of 26 and adds a to z.
    for (unsigned c = first; c <= top;) {
        unsigned n = top - c + 1 < 256 ? top - c + 1 : 256;
        for (unsigned i = 0; i < n; ++i)
            units[i] = static_cast<wchar_t>(c + i);
        CharLowerBuffW(units, n);
        for (unsigned i = 0; i < n; ++i)
            if (units[i] != c + i)
                set->Add(units[i]);
        c += n;
    }
}
