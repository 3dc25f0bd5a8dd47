/*
 * Picks, for each code point, a single font whose coverage holds it. GetElementFor keeps the
 * thread's current element while it fits and otherwise lets Choose search and reorder that
 * thread's private order; the forwarded queries then answer from the chosen element. Building goes
 * through AddSlot and then AddElement, and storing an element raises the generation, which makes
 * Choice rebuild a thread's order at its next use. The font owns a reference to each element,
 * while the per-thread orders only borrow them.
 */
#include "fonts/model/CombinedFont.h"
#include "core/base/Except.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetAlgebra.h"
#include <utility>

CCombinedFont::CCombinedFont()
    : elements(0, nullptr), elementCount(0), loadFlags(1), failed(true), nominalSize(0), coverage(nullptr),
      generation(0), choices(nullptr) {
    // Every combined font counts from here, whichever constructor made it, so that the destructor's
    // decrement always has its increment.
    InterlockedIncrement(&g_CombinedFontCount);
}

CCombinedFont::CCombinedFont(CSingleFont* element, bool takeCoverage) : CCombinedFont() {
    // The delegated constructor has finished by now, so a throw from here on still runs the
    // destructor and the count stays balanced.
    if (!element)
        throw CNullPointerException();
    nominalSize = element->GetNominalSize();
    failed = !AddElement(element, AddSlot(), takeCoverage);
    loadFlags = failed ? 16 : 0;
}

CCombinedFont::CCombinedFont(const wchar_t* face, int size) : CCombinedFont() {
    nominalSize = size;
    failed =
        !AddElement(new CSingleFont(face, size, FW_NORMAL, false, false, DEFAULT_CHARSET), AddSlot(), true);
    loadFlags = failed ? 16 : 0;
    if (!Choice().current)
        throw CNullPointerException();
}

CCombinedFont::~CCombinedFont() {
    ReleaseElements();
    ReleaseReference(coverage);
    // Choices leave the list only here, which is what lets Choice walk it without a lock.
    for (CElementChoice* choice = choices; choice;) {
        CElementChoice* next = choice->next;
        delete choice;
        choice = next;
    }
    InterlockedDecrement(&g_CombinedFontCount);
}

void CCombinedFont::ReleaseElements() {
    for (int i = 0; i < elementCount; ++i)
        ReleaseReference(elements.At(i));
}

// The position holds null until AddElement fills it, which must happen before a lookup, since
// Choose calls Covers on the elements it scans.
int CCombinedFont::AddSlot() {
    elements.SetAt(elementCount, nullptr);
    return elementCount++;
}

bool CCombinedFont::AddElement(CSingleFont* element, int index, bool takeCoverage) {
    if (!element)
        throw CNullPointerException();
    if (index < 0 || index >= elementCount) {
        element->Release();
        throw CIndexOutOfRangeException(index);
    }
    ReleaseReference(elements.At(index));
    elements.At(index) = element;
    ++generation;
    if (takeCoverage)
        AddCoverage(element->GetCoverage());
    return true;
}

void CCombinedFont::AddCoverage(CBitSet* set) {
    if (!set)
        throw CNullPointerException();
    // With a single position the set replaces the old coverage instead of joining it, because the
    // element that coverage described is gone.
    if (elementCount == 1 || !coverage) {
        ReleaseReference(coverage);
        coverage = CompactSet(set);
        return;
    }
    UnionInto(set, coverage);
    set->Release();
}

void CCombinedFont::Restart(CElementChoice& choice) const {
    choice.generation = generation;
    choice.count = elementCount;
    choice.order.reset(new CSingleFont*[elementCount > 0 ? elementCount : 1]);
    for (int i = 0; i < elementCount; ++i)
        choice.order[i] = elements.At(i);
    choice.current = elementCount > 0 ? choice.order[0] : nullptr;
    choice.primaryIndex = 0;
    choice.currentIndex = 0;
    // The first slot to be refilled is the last one, so the primary at index 0 is displaced
    // latest: three elements start with primary 0 and next slot 2.
    choice.nextMruIndex = elementCount > 0 ? elementCount - 1 : 0;
}

CElementChoice& CCombinedFont::Choice() {
    DWORD thread = GetCurrentThreadId();
    for (CElementChoice* choice = choices; choice; choice = choice->next) {
        if (choice->thread == thread) {
            if (choice->generation != generation)
                Restart(*choice);
            return *choice;
        }
    }
    // A thread's first lookup: its choice joins the list without a lock. The system reuses the ids
    // of ended threads, so a new thread may take over an ended one's choice, which is as good as new.
    CElementChoice* choice = new CElementChoice{thread, 0, nullptr, 0, nullptr, 0, 0, 0, nullptr};
    Restart(*choice);
    CElementChoice* head;
    // The choice is complete before the exchange publishes it. When another thread has changed the
    // head meanwhile, the exchange fails and the link is set again to the new head, so neither
    // entry is lost.
    do {
        head = choices;
        choice->next = head;
    } while (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&choices), choice, head) !=
             head);
    return *choice;
}

// Moves the element found into the slot before the previous choice, so that a scan going up from
// the current index meets recent elements first. With A B C D, current 0 and next slot 3, a hit on
// C gives A B D C with current 3 and next slot 2; a hit on B then gives A D B C with current 2,
// and the next scan starts at C.
CSingleFont* CCombinedFont::Choose(CElementChoice& choice, unsigned c) {
    int n = choice.count;
    if (n == 0)
        return nullptr;
    int found = -1;
    for (int step = 1; step < n && found < 0; ++step) {
        int i = (choice.currentIndex + step) % n;
        if (choice.order[i]->Covers(c))
            found = i;
    }
    int i = found >= 0 ? found : choice.primaryIndex;
    int m = choice.nextMruIndex;
    std::swap(choice.order[i], choice.order[m]);
    // The swap may have moved the primary element from either side, so its index follows it. With
    // A B and no hit, the order becomes B A and the primary index 1.
    if (i == choice.primaryIndex)
        choice.primaryIndex = m;
    else if (m == choice.primaryIndex)
        choice.primaryIndex = i;
    choice.current = choice.order[m];
    choice.currentIndex = m;
    choice.nextMruIndex = m == 0 ? n - 1 : m - 1;
    return choice.current;
}

// A run of characters that the current element covers leaves the order untouched.
CFont* CCombinedFont::GetElementFor(unsigned c) {
    CElementChoice& choice = Choice();
    if (choice.current && choice.current->Covers(c))
        return choice.current;
    return Choose(choice, c);
}

CSingleFont* CCombinedFont::FindElement(unsigned c) {
    return Choose(Choice(), c);
}

bool CCombinedFont::ExcludeSet(CBitSet* set) {
    if (!set)
        throw CNullPointerException();
    bool anyLeft = false;
    try {
        // An element takes over the set it is given, so each gets its own copy. The |= does not
        // short-circuit, so the exclusion also reaches the elements after one that keeps code
        // points.
        for (int i = elementCount - 1; i >= 0; --i)
            anyLeft |= elements.At(i)->ExcludeSet(new CBitSet(*set));
    } catch (...) {
        set->Release();
        throw;
    }
    set->Release();
    return anyLeft;
}

CBitSet* CCombinedFont::GetCoverage() {
    if (coverage)
        coverage->AddReference();
    return coverage;
}

bool CCombinedFont::GetStyle(int* weight, bool* italic, bool* underline) {
    if (CSingleFont* element = Choice().current)
        return element->GetStyle(weight, italic, underline);
    if (weight)
        *weight = FW_NORMAL;
    if (italic)
        *italic = false;
    if (underline)
        *underline = false;
    return false;
}

CStyleText CCombinedFont::GetStyleText() {
    return Forward(&CSingleFont::GetStyleText, MakeStyleText(FW_NORMAL, false, false));
}

bool CCombinedFont::GetMappedRange(int* first, int* last, int* offset) {
    if (CSingleFont* element = Choice().current)
        return element->GetMappedRange(first, last, offset);
    *first = 0;
    *last = kLastCodePoint;
    *offset = 0;
    return false;
}

// Writes the form that ParseCombinedFontRef recognizes: name list$Serif at 12 points in bold
// italic gives *(list$Serif),12,BI.
int CCombinedFont::AppendDescription(CRefString& text, bool, bool) {
    text.AppendText(L"*(");
    text.AppendText(name.IsEmpty() ? GetFaceName() : name.Chars());
    text.AppendText(L"),");
    text.AppendDecimal(nominalSize);
    text.AppendText(L",");
    text.AppendText(GetStyleText().Chars());
    return text.Length();
}

// Scales elements in proportion to the nominal size: from 12 to 18 points, an element of 10
// becomes 15. A nominal size of 0 gives no ratio, so elements keep their own sizes. Failure to
// copy the first element returns null; failure of a later one throws.
CFont* CCombinedFont::CreateCopy(int size, int bold, int italic, int underline) {
    if (elementCount == 0)
        return nullptr;
    int sizeAsked = size == -1 ? nominalSize : size;
    auto elementSize = [&](int i) {
        int own = elements.At(i)->GetNominalSize();
        return nominalSize ? MulDiv(own, sizeAsked, nominalSize) : own;
    };
    CFont* first = elements.At(0)->CreateCopy(elementSize(0), bold, italic, underline);
    if (!first)
        return nullptr;
    // A later element that cannot be copied takes the partial copy and its element copies with it.
    CReleaseReference<CCombinedFont> copy(new CCombinedFont(static_cast<CSingleFont*>(first), false));
    for (int i = 1; i < elementCount; ++i) {
        CFont* element = elements.At(i)->CreateCopy(elementSize(i), bold, italic, underline);
        if (!element)
            throw CNullPointerException();
        copy->AddElement(static_cast<CSingleFont*>(element), copy->AddSlot(), false);
    }
    // The copy shares this font's set, which is why its elements were added without taking their
    // coverage.
    copy->coverage = GetCoverage();
    copy->nominalSize = sizeAsked;
    copy->name = name;
    return copy.Detach();
}

bool CCombinedFont::EditInteractive(HWND owner) {
    if (elementCount == 0 || !elements.At(0)->EditInteractive(owner))
        return false;
    // Once the user has changed the first element, the others are dropped and the coverage is the
    // first one's alone.
    for (int i = 1; i < elementCount; ++i)
        ReleaseReference(elements.At(i));
    elementCount = 1;
    elements.Truncate(1);
    ReleaseReference(coverage);
    coverage = elements.At(0)->GetCoverage();
    // The threads' orders may still point to released elements; the new generation makes Choice
    // rebuild them before use.
    ++generation;
    return true;
}
