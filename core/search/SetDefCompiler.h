#pragma once
#include "core/sets/BitSet.h"
#include "core/containers/DynArray.h"
#include "core/search/Finder.h"
#include "core/text/RefString.h"

// How an inner class is combined into the class that encloses it.
struct SetOperator {
    enum Value { None = 0, Union = 1, Difference = 2, Intersection = 3 };
};

// One open class while a pattern's classes are compiled.
struct CSetDef {
    int setNumber; // of an outermost class; -1 for an inner one
    CBitSet* set;  // holds one reference
    bool negated;
    int pendingOperator; // SetOperator::Value, for the next inner class
};

// Compiles the character classes of a pattern into sets and rewrites the pattern for the wildcard
// matcher: each outermost class becomes "[n]", n its set number, and each \u or \U escape becomes
// the character itself, behind a backslash when it is pattern syntax. Without Match case, every
// character and range of a class also brings in the lower-case forms of its members, since the text
// is searched lower-cased.
class CSetDefCompiler {
public:
    static constexpr int kStackLimit = 50;

    CSetDefCompiler();
    CSetDefCompiler(const CSetDefCompiler&) = delete;
    CSetDefCompiler& operator=(const CSetDefCompiler&) = delete;
    ~CSetDefCompiler();

    // True when every class and escape compiled. On failure no set is kept and GetError says why
    // (TrailingBackslash, BadClass or BadEscape).
    bool Compile(int flags, const wchar_t* pattern);

    const CRefString& GetRewritten() const { return rewritten; }
    int GetSetCount() const { return sets.GetCount(); }
    // Borrowed; null outside 0..count-1.
    const CBitSet* GetSet(int n) const { return n >= 0 && n < sets.GetCount() ? sets.At(n) : nullptr; }
    FindPatternError::Value GetError() const { return error; }

private:
    bool Fail(FindPatternError::Value why);
    void ReleaseAll();
    // text at '['; on success text is behind the outermost ']'.
    bool CompileClass(const wchar_t*& text);
    bool OpenClass(const wchar_t*& text, int setNumber);
    void CloseClass();
    // One member character at text (a surrogate pair, or two escapes forming one, is one code point).
    bool ReadMember(const wchar_t*& text, unsigned& code);
    void AddMembers(CBitSet* set, unsigned first, unsigned last) const;

    CDynArray<CBitSet*> sets; // each holds one reference
    CRefString rewritten;
    CDynArray<CSetDef> stack; // the open classes, innermost last
    int flags;
    FindPatternError::Value error;
};
