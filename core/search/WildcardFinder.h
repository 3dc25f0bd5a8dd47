#pragma once
#include "core/containers/DynArray.h"
#include "core/search/Finder.h"
#include "core/search/SetDefCompiler.h"
#include <cstdint>
#include <memory>

// The backtracking matcher of the pattern language: '^' first and '$' last anchor the match, '.' is
// any character, x* x+ x? repeat x greedily, '<' and '>' test word starts and ends (blanks and TABs
// part words), '{' '}' record a group, '|' separates alternatives, classes match one member of their
// set and '\' takes the next character literally. Characters are whole code points, surrogate pairs
// included. Without Match case the text is searched lower-cased.
class CWildcardFinder : public CFinderImp {
public:
    // A class or escape that fails to compile leaves the pattern as given.
    CWildcardFinder(int flags, const wchar_t* pattern, const wchar_t* replacement = nullptr);

    bool Find(const wchar_t* text, int length) override;

    // The first fault of the pattern, Valid when it has none.
    FindPatternError::Value GetPatternError() const { return patternError; }
    // What the matcher runs: the rewritten pattern when the classes compiled, else the pattern as given.
    const wchar_t* GetPattern() const { return pattern.Chars(); }

protected:
    bool Search(const wchar_t* text, int length) override;
    // The template with \0 (the match), \1 to \9 (groups), \uXXXX, \UXXXXXX and \\ expanded.
    wchar_t* BuildReplacement(const wchar_t* text, int length) const override;

private:
    struct Node {
        int kind;           // NodeKind in WildcardFinder.cpp
        unsigned code;      // a literal's code point
        const CBitSet* set; // a class's set, borrowed from the compiler
        int min, max;       // repeat counts of an atom; max -1: no limit
        int slot;           // the group of an opening or closing brace; 0 is the whole match
        int next;           // opening brace or '|': the next '|' of the group, else its closing brace
        int close;          // opening brace or '|': the group's closing brace
    };
    // Offsets into the searched text; -1 when not recorded.
    struct GroupSpan {
        int start, end;
    };

    void Parse(const wchar_t* source, int setCount);
    int AddNode(int kind);
    void AddLiteral(unsigned code);
    // Whether the pattern from node index matches the text from position to the end of the pattern.
    // The answer depends on nothing else (groups are only recorded), so a failure is remembered for
    // the rest of the search: repeats of repeats would otherwise retry the same positions a power of
    // the text length times.
    bool MatchFrom(int index, int position);
    bool MatchSteps(int index, int position);
    void ForgetFailures();
    // The character at position and its units; 0 at the end of the text.
    int ReadChar(int position, unsigned& c) const;
    // Units of one character at position that the atom matches, 0 when it does not.
    int AtomWidth(const Node& node, int position) const;
    int StepBack(int floor, int position) const;
    void Note(FindPatternError::Value why);

    CSetDefCompiler compiler;
    CDynArray<Node> nodes;
    bool anchoredStart;
    bool anchoredEnd;
    int groupCapacity;
    std::unique_ptr<GroupSpan[]> groups; // one per '{' plus the whole match
    const wchar_t* textStart;            // the text being searched, lowered unless Match case
    int textLength;
    std::unique_ptr<std::uint32_t[]> failed; // a bit per node and position tried without success
    unsigned failedCapacity;                 // words
    unsigned failedWords;                    // in use for this search; 0: failures are not remembered
    FindPatternError::Value patternError;
};
