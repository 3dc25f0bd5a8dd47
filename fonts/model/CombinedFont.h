#pragma once
#include "core/containers/DynArray.h"
#include "core/text/OwnedString.h"
#include "fonts/model/SingleFont.h"
#include <memory>

// One thread's choice among a combined font's elements: its own most-recently-used order of them
// and the element that served its last lookup.
struct CElementChoice {
    DWORD thread;
    LONG generation;                       // the font's element generation the order was made from
    std::unique_ptr<CSingleFont*[]> order; // borrowed elements, a permutation of the font's
    int count;
    CSingleFont* current; // borrowed; null when the font has no elements
    int primaryIndex;
    int currentIndex;
    int nextMruIndex;
    CElementChoice* next; // owned by the font
};

// An ordered list of single fonts with disjoint coverages that together cover more of the code space
// than any one of them; it answers for the element that served the last GetElementFor.
//
// The layout and user-interface threads look up the same fonts at once, and each must get the
// answers for its own lookups, so every thread keeps its own element choice (CElementChoice): the
// lookups change nothing shared and take no lock. The elements themselves change only while the font
// is not shared (when it is built or edited, before it enters the font table).
class CCombinedFont : public CFont {
public:
    // No elements, failed, load flags 1 (for the font list loader).
    CCombinedFont();
    // Takes over the caller's reference to element; null throws CNullPointerException.
    CCombinedFont(CSingleFont* element, bool takeCoverage);
    // One element of the face at the size, with coverage.
    CCombinedFont(const wchar_t* face, int size);
    ~CCombinedFont() override;

    HFONT GetFontHandle() override { return Forward(&CSingleFont::GetFontHandle, HFONT()); }
    HFONT GetDrawHandle() override { return Forward(&CSingleFont::GetDrawHandle, HFONT()); }
    CFont* GetElementFor(unsigned c) override;
    CFont* CreateCopy(int size, int bold, int italic, int underline) override;
    bool EditInteractive(HWND owner) override;
    int GetSize() override { return Forward(&CSingleFont::GetSize, 0); }
    bool Covers(unsigned c) override { return coverage && coverage->Contains(c); }
    bool ExcludeSet(CBitSet* set) override;
    CBitSet* GetCoverage() override;
    bool IsCombined() override { return true; }
    CFont* GetCurrentElement() override { return Choice().current; }
    int GetBaselineShift() override { return Forward(&CSingleFont::GetBaselineShift, 0); }
    int GetCombiningAdjust() override { return Forward(&CSingleFont::GetCombiningAdjust, 0); }
    int GetEscapement() override { return Forward(&CSingleFont::GetEscapement, 0); }
    unsigned short GetBaseChar() override {
        return Forward(&CSingleFont::GetBaseChar, static_cast<unsigned short>(0));
    }
    unsigned MapCode(unsigned c) override { return Forward(&CSingleFont::MapCode, c, c); }
    bool IsSymbolFont() override { return Forward(&CSingleFont::IsSymbolFont, false); }
    const wchar_t* GetFaceName() override { return Forward(&CSingleFont::GetFaceName, L""); }
    const wchar_t* GetName() override { return name.IsEmpty() ? nullptr : name.Chars(); }
    bool GetStyle(int* weight, bool* italic, bool* underline) override;
    CStyleText GetStyleText() override;
    int AppendBaselineShiftText(CRefString&) override { return 0; }
    const wchar_t* GetCharsetName() override { return L""; }
    int GetNominalSize() override { return nominalSize; }
    void SetMinimumSize(int points) override { ForwardCall(&CSingleFont::SetMinimumSize, points); }
    int GetMinimumSize() override { return Forward(&CSingleFont::GetMinimumSize, 0); }
    void SetCombiningAdjust(int twips) override { ForwardCall(&CSingleFont::SetCombiningAdjust, twips); }
    int AppendDescription(CRefString& text, bool withCharset, bool withAdjust) override;
    bool GetMappedRange(int* first, int* last, int* offset) override;
    bool IsEmbeddable() override { return Forward(&CSingleFont::IsEmbeddable, true); }
    bool CreateFromLogFont(const LOGFONTW*, bool) override { return false; }
    CGlyphMap* GetGlyphMap() override {
        return Forward(&CSingleFont::GetGlyphMap, static_cast<CGlyphMap*>(nullptr));
    }
    // The element that covers c, searched from the calling thread's current element on, most recent
    // first; the primary element when none does. It becomes the thread's current element.
    virtual CSingleFont* FindElement(unsigned c);

    // Appends an empty element position; returns its index.
    int AddSlot();
    // Takes over the caller's reference to element and stores it at index (releasing the element
    // there). Null throws CNullPointerException; an index outside the positions releases the element
    // and throws CIndexOutOfRangeException. Every thread's choice starts again from the first element.
    bool AddElement(CSingleFont* element, int index, bool takeCoverage);
    // Takes over the caller's reference to set and unites it into the coverage; null throws.
    void AddCoverage(CBitSet* set);
    // The file path (and "$" section) the font was read from.
    void SetName(const wchar_t* text) { name.Assign(text); }
    void SetLoadFlags(int flags) { loadFlags = flags; }
    void SetFailed(bool value) { failed = value; }
    void SetNominalSize(int points) { nominalSize = points; }

    int ElementCount() const { return elementCount; }
    int LoadFlags() const { return loadFlags; }
    bool IsFailed() const { return failed; }
    // In the calling thread's order (borrowed).
    CSingleFont* ElementAt(int position) { return Choice().order[position]; }
    int PrimaryIndex() { return Choice().primaryIndex; }
    int CurrentIndex() { return Choice().currentIndex; }
    int NextMruIndex() { return Choice().nextMruIndex; }

private:
    // The calling thread's choice, made (from the elements in their stored order) on its first
    // lookup and after the elements changed.
    CElementChoice& Choice();
    void Restart(CElementChoice& choice) const;
    CSingleFont* Choose(CElementChoice& choice, unsigned c);
    void ReleaseElements();
    template <class R, class... Args, class... Given>
    R Forward(R (CSingleFont::*operation)(Args...), R none, Given... args) {
        CSingleFont* element = Choice().current;
        return element ? (element->*operation)(args...) : none;
    }
    template <class... Args, class... Given>
    void ForwardCall(void (CSingleFont::*operation)(Args...), Given... args) {
        if (CSingleFont* element = Choice().current)
            (element->*operation)(args...);
    }

    CDynArray<CSingleFont*> elements; // one reference each, in their stored order
    int elementCount;
    int loadFlags;
    bool failed;
    int nominalSize;
    CBitSet* coverage; // one reference; the union of the elements'
    COwnedString name;
    // Raised whenever the elements change, so that each thread's choice is made again.
    LONG generation;
    CElementChoice* volatile choices; // owned list, one per thread that looked the font up
};
