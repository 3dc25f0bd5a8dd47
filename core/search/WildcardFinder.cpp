/*
 * Compiles a pattern into a flat array of nodes and matches it against text by backtracking. The
 * constructor first lets the class compiler rewrite the pattern, then Parse appends nodes in
 * pattern order, so that the node after an element is normally the next index, with links only for
 * groups and alternatives. Search tries one start after another through MatchFrom, which remembers
 * failures around MatchSteps, and the two call each other wherever there is a choice. Group
 * offsets recorded on the way give the match itself and feed BuildReplacement.
 */
#include "core/search/WildcardFinder.h"
#include "core/text/TextFunctions.h"
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Literal, Any and Set consume a character and can be repeated. The other kinds consume nothing.
enum NodeKind { Literal, Any, Set, WordStart, WordEnd, Open, Alt, Close, End };

// What came last while a pattern is parsed, for the placement rules.
enum Previous { Nothing, Atom, Repeat, WordStartTest, WordEndTest, OpenBrace, CloseBrace, Bar };

// The innermost open group while parsing: its opening brace and its last '|' (or the brace).
struct OpenGroup {
    int open;
    int last;
};

// Beyond this many node and position pairs (a text of megabytes) the search remembers no failures.
constexpr unsigned long long kMaxFailureBits = 1ull << 24;

// A line break does not count as blank here, so it does not part words.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

} // namespace

// The order matters: Parse needs the rewritten pattern and the finished sets, and the group array
// can be sized only once Parse has counted the braces. A compile error is noted before parsing and
// therefore wins over placement errors found later.
CWildcardFinder::CWildcardFinder(int flags, const wchar_t* given, const wchar_t* replacement)
    : CFinderImp(flags, given, replacement), nodes(16, Node{}, true), anchoredStart(false),
      anchoredEnd(false), groupCapacity(0), textStart(nullptr), textLength(0), failedCapacity(0),
      failedWords(0), patternError(FindPatternError::Valid) {
    bool compiled = compiler.Compile(flags, pattern.Chars());
    if (compiled) {
        pattern.Assign(compiler.GetRewritten().Chars());
        patternLength = pattern.Length();
    } else {
        Note(compiler.GetError());
    }
    // With a set count of 0 no "[n]" is accepted, so after a failed compile each unescaped '[' is
    // read as a literal.
    Parse(pattern.Chars(), compiled ? compiler.GetSetCount() : 0);
    groups.reset(new GroupSpan[groupCapacity]);
}

// Keeps the first error only.
void CWildcardFinder::Note(FindPatternError::Value why) {
    if (patternError == FindPatternError::Valid)
        patternError = why;
}

// Returns an index because links between nodes are stored as indexes, which stay good when the
// array grows. A new node matches exactly once until a repeat changes its counts.
int CWildcardFinder::AddNode(int kind) {
    return nodes.Add(Node{kind, 0, nullptr, 1, 1, 0, 0, 0});
}

// The text is searched lower-cased without Match case, so the literal has to be lowered as well.
void CWildcardFinder::AddLiteral(unsigned code) {
    int at = AddNode(Literal);
    nodes.At(at).code = flags & FindFlag::MatchCase ? code : LowerCodePoint(code);
}

// Invalid placements are noted and then read leniently (a stray repeat or brace as a literal), so
// that a finder made from an unchecked pattern still does something defined.
void CWildcardFinder::Parse(const wchar_t* source, int setCount) {
    CDynArray<OpenGroup> open(4, OpenGroup{0, 0}, true);
    // Ends the innermost group. The last '|', or the brace if there was none, is linked to the
    // closing node, and then the whole chain is walked to tell each link where the group ends. For
    // "a|b" the nodes are Open 0, a 1, Alt 2, b 3, Close 4 and End 5, with next running 0 to 2 to
    // 4.
    auto closeGroup = [&]() {
        OpenGroup group = open.At(open.GetCount() - 1);
        open.Truncate(open.GetCount() - 1);
        int at = AddNode(Close);
        nodes.At(at).slot = nodes.At(group.open).slot;
        nodes.At(group.last).next = at;
        for (int i = group.open; i != at; i = nodes.At(i).next)
            nodes.At(i).close = at;
    };
    int groupCount = 0;
    // The whole pattern is wrapped in group 0, so top-level alternatives and the span of the match
    // need no code of their own.
    open.Add(OpenGroup{AddNode(Open), 0});
    const wchar_t* p = source;
    if (*p == L'^') {
        anchoredStart = true;
        ++p;
    }
    Previous previous = Nothing;
    while (*p) {
        wchar_t c = *p++;
        switch (c) {
        case L'*':
        case L'+':
        case L'?':
            if (previous != Atom) {
                Note(c == L'*'   ? FindPatternError::MisplacedStar
                     : c == L'+' ? FindPatternError::MisplacedPlus
                                 : FindPatternError::MisplacedQuestion);
                AddLiteral(c);
                previous = Atom;
                break;
            }
            // An atom is a single node and is the last one added, so its counts can be changed in
            // place: '*' gives 0 and no limit, '+' gives 1 and no limit, '?' gives 0 and 1.
            nodes.At(nodes.GetCount() - 1).min = c == L'+' ? 1 : 0;
            nodes.At(nodes.GetCount() - 1).max = c == L'?' ? 1 : -1;
            previous = Repeat;
            break;
        case L'|': {
            // A bar needs something before it in its group and something behind it.
            if (previous == Nothing || previous == OpenBrace || !*p || *p == L'$' || *p == L'}')
                Note(FindPatternError::MisplacedBar);
            int at = AddNode(Alt);
            OpenGroup& group = open.At(open.GetCount() - 1);
            nodes.At(group.last).next = at;
            group.last = at;
            previous = Bar;
            break;
        }
        case L'{': {
            // Groups may not nest and may not be empty. The outermost entry of the stack is the
            // whole pattern, so a count above 1 means a brace is already open.
            if (open.GetCount() > 1 || *p == L'}')
                Note(FindPatternError::MisplacedBrace);
            int at = AddNode(Open);
            nodes.At(at).slot = ++groupCount;
            open.Add(OpenGroup{at, at});
            previous = OpenBrace;
            break;
        }
        case L'}':
            // Only the whole-pattern group is open, so this brace closes nothing.
            if (open.GetCount() == 1) {
                Note(FindPatternError::MisplacedBrace);
                AddLiteral(c);
                previous = Atom;
                break;
            }
            closeGroup();
            previous = CloseBrace;
            break;
        case L'<':
            if (!*p || *p == L'$' || *p == L'}')
                Note(FindPatternError::MisplacedAngle);
            AddNode(WordStart);
            previous = WordStartTest;
            break;
        case L'>':
            if (previous == Nothing || previous == OpenBrace || previous == Bar)
                Note(FindPatternError::MisplacedAngle);
            AddNode(WordEnd);
            previous = WordEndTest;
            break;
        case L'.':
            AddNode(Any);
            previous = Atom;
            break;
        case L'[': {
            int number = 0, digits = 0;
            // Nine digits at most keep the number within an int.
            while (digits < 9 && p[digits] >= L'0' && p[digits] <= L'9')
                number = number * 10 + (p[digits++] - L'0');
            if (digits && p[digits] == L']' && number < setCount) {
                nodes.At(AddNode(Set)).set = compiler.GetSet(number);
                p += digits + 1;
            } else {
                AddLiteral(c);
            }
            previous = Atom;
            break;
        }
        default: {
            if (c == L'^')
                Note(FindPatternError::MisplacedCaret);
            if (c == L'$') {
                // Only a '$' at the very end is an anchor; it adds no node. Anywhere else it is
                // noted and matched as a character.
                if (!*p) {
                    anchoredEnd = true;
                    break;
                }
                Note(FindPatternError::MisplacedDollar);
            }
            if (c == L'\\') {
                if (*p)
                    c = *p++;
                else
                    Note(FindPatternError::TrailingBackslash);
            }
            unsigned code = c;
            if (IS_HIGH_SURROGATE(code) && IS_LOW_SURROGATE(*p))
                code = CombineSurrogates(code, *p++);
            AddLiteral(code);
            previous = Atom;
        }
        }
    }
    if (open.GetCount() > 1)
        Note(FindPatternError::MisplacedBrace);
    // Closes braces left open and then the whole-pattern group, so that every Open and Alt node
    // has its links before matching starts.
    while (!open.IsEmpty())
        closeGroup();
    AddNode(End);
    groupCapacity = groupCount + 1;
}

// The old match is cleared first, so a failed or null search leaves none behind. A negative length
// means the text ends at its NUL.
bool CWildcardFinder::Find(const wchar_t* text, int length) {
    SetMatch(nullptr, nullptr);
    if (!text)
        return false;
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    return Search(text, length);
}

// Offsets found in the lowered text are applied to the original, which relies on lowering keeping
// every unit in its place.
bool CWildcardFinder::Search(const wchar_t* text, int length) {
    textStart = flags & FindFlag::MatchCase ? text : LowerText(text, length);
    textLength = length;
    if (!textStart)
        return false;
    ForgetFailures();
    bool oneStart = anchoredStart || (flags & FindFlag::Exact);
    for (int start = 0;;) {
        for (int i = 0; i < groupCapacity; ++i)
            groups[i] = GroupSpan{-1, -1};
        // The match is tried before the end test, so a pattern that can match nothing still gets
        // its chance at the end of the text.
        if (MatchFrom(0, start)) {
            SetMatch(text + groups[0].start, text + groups[0].end);
            return true;
        }
        if (oneStart || start >= length)
            return false;
        unsigned skipped = 0;
        // Moves over a whole surrogate pair, so no match starts in its middle.
        start += ReadChar(start, skipped);
    }
}

// Prepares one bit per node and position, the end of the text included. With 6 nodes and 9 units
// that is 60 bits, or 2 words. The array is kept for later searches and only grows; when it would
// be too large or cannot be allocated, the search runs without it.
void CWildcardFinder::ForgetFailures() {
    unsigned long long bits = static_cast<unsigned long long>(nodes.GetCount()) * (textLength + 1);
    unsigned words = bits > kMaxFailureBits ? 0 : static_cast<unsigned>((bits + 31) / 32);
    if (words > failedCapacity) {
        failed.reset(new (std::nothrow) std::uint32_t[words]);
        failedCapacity = failed ? words : 0;
    }
    if (words > failedCapacity)
        words = 0;
    failedWords = words;
    if (words)
        std::memset(failed.get(), 0, words * sizeof(std::uint32_t));
}

bool CWildcardFinder::MatchFrom(int index, int position) {
    // Node 2 at position 3 of a 10 unit text has bit 2 * 11 + 3 = 25.
    unsigned bit = static_cast<unsigned>(index) * (textLength + 1) + position;
    if (failedWords && (failed[bit / 32] >> (bit % 32) & 1))
        return false;
    if (MatchSteps(index, position))
        return true;
    if (failedWords)
        failed[bit / 32] |= 1u << (bit % 32);
    return false;
}

// Runs straight through nodes that leave no choice and calls MatchFrom only where there is one.
// Success means that the rest of the pattern matched too, not just this node.
bool CWildcardFinder::MatchSteps(int index, int position) {
    const Node* all = nodes.Begin();
    for (;;) {
        const Node& node = all[index];
        switch (node.kind) {
        case Literal:
        case Any:
        case Set: {
            if (node.min == 1 && node.max == 1) {
                int width = AtomWidth(node, position);
                if (!width)
                    return false;
                position += width;
                ++index;
                break;
            }
            // Greedy: the longest run first, given back one character at a time.
            int runStart = position, count = 0;
            while (node.max < 0 || count < node.max) {
                int width = AtomWidth(node, position);
                if (!width)
                    break;
                position += width;
                ++count;
            }
            if (count < node.min)
                return false;
            for (;;) {
                if (MatchFrom(index + 1, position))
                    return true;
                // The count is compared before it is lowered, so the run is tried at each length
                // down to the minimum and no further. For "a*ab" on "aaab" the run of 3 fails, and
                // a run of 2 leaves the last a for the literal.
                if (count-- == node.min)
                    return false;
                position = StepBack(runStart, position);
            }
        }
        case WordStart:
            // The start of the text counts as a word start, and the end of the text counts as a
            // word end below.
            if (position > 0 && !IsBlank(textStart[position - 1]))
                return false;
            ++index;
            break;
        case WordEnd:
            if (position < textLength && !IsBlank(textStart[position]))
                return false;
            ++index;
            break;
        // Alternatives are tried in pattern order and the first that lets the rest match wins,
        // even when a later one would be longer. On failure the old span is put back.
        case Open: {
            GroupSpan saved = groups[node.slot];
            groups[node.slot].start = position;
            int alternative = index;
            do {
                if (MatchFrom(alternative + 1, position))
                    return true;
                alternative = all[alternative].next;
            } while (all[alternative].kind == Alt);
            groups[node.slot] = saved;
            return false;
        }
        // Reached only after an alternative has matched in full, so the remaining ones are jumped
        // over.
        case Alt:
            index = node.close;
            break;
        case Close:
            groups[node.slot].end = position;
            ++index;
            break;
        default:
            // The end of the pattern must also be the end of the text when anchored or exact.
            // Failing here sends the search back to shorter runs and other alternatives.
            return !(anchoredEnd || (flags & FindFlag::Exact)) || position == textLength;
        }
    }
}

int CWildcardFinder::ReadChar(int position, unsigned& c) const {
    if (position >= textLength)
        return 0;
    c = textStart[position];
    if (IS_HIGH_SURROGATE(c) && position + 1 < textLength && IS_LOW_SURROGATE(textStart[position + 1])) {
        c = CombineSurrogates(c, textStart[position + 1]);
        return 2;
    }
    return 1;
}

int CWildcardFinder::AtomWidth(const Node& node, int position) const {
    unsigned c = 0;
    int width = ReadChar(position, c);
    if (!width)
        return 0;
    switch (node.kind) {
    case Literal:
        return c == node.code ? width : 0;
    case Set:
        return node.set->Contains(c) ? width : 0;
    default:
        return width;
    }
}

// Every atom takes a whole surrogate pair, so a pair behind position belongs to one character.
int CWildcardFinder::StepBack(int floor, int position) const {
    // The floor keeps a high surrogate that lies before the run from being taken into it.
    if (position - 2 >= floor && IS_LOW_SURROGATE(textStart[position - 1]) &&
        IS_HIGH_SURROGATE(textStart[position - 2]))
        return position - 2;
    return position - 1;
}

// Uses the groups of the last search, so text must be the one that was searched. Letters come from
// it in their original case.
wchar_t* CWildcardFinder::BuildReplacement(const wchar_t* text, int length) const {
    CDynArray<wchar_t> out(replacementLength + 1, 0, true);
    for (const wchar_t* r = replacement.Chars(); *r;) {
        if (*r != L'\\' || !r[1]) {
            out.Add(*r++);
            continue;
        }
        wchar_t e = r[1];
        if (e >= L'0' && e <= L'9') {
            int slot = e - L'0';
            // A group that does not exist or took no part in the match expands to nothing.
            if (slot < groupCapacity && groups[slot].start >= 0 && groups[slot].end >= groups[slot].start)
                for (int i = groups[slot].start; i < groups[slot].end; ++i)
                    out.Add(text[i]);
            r += 2;
            continue;
        }
        if (e == L'\\') {
            out.Add(e);
            r += 2;
            continue;
        }
        unsigned code = 0;
        int n = ReadCodeEscape(r + 1, code);
        wchar_t units[2];
        int count = n && code ? EncodeUtf16(code, units) : 0;
        // An unknown escape keeps its backslash, and the character behind it is copied in the next
        // round.
        if (!count) {
            out.Add(*r++);
            continue;
        }
        for (int i = 0; i < count; ++i)
            out.Add(units[i]);
        r += 1 + n;
    }
    return SpliceMatch(text, length, out.Begin(), out.GetCount());
}

FindPatternError::Value ValidateSearchPattern(const wchar_t* pattern) {
    if (!pattern)
        return FindPatternError::Empty;
    // A pattern of anchors alone, such as "^", "$" or "^$", counts as empty.
    const wchar_t* body = pattern + (*pattern == L'^');
    if (!*body || wcscmp(body, L"$") == 0)
        return FindPatternError::Empty;
    // The finder is built only to parse. Match case spares it the lowering, which has no influence
    // on the errors.
    CWildcardFinder finder(FindFlag::MatchCase, pattern);
    return finder.GetPatternError();
}
