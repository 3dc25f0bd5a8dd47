#include "chardata/nameslist/NamesListLoad.h"
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/nameslist/FileStatistics.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListParser.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/nameslist/VariationState.h"
#include "core/sets/BitSet.h"
#include "core/parse/ParseReports.h"
#include "core/sets/SetAlgebra.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetSlots.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"
#include <cstring>
#include <memory>

namespace {

const wchar_t kIgnoredKey[] = L"error";

struct CodeRange {
    unsigned first;
    unsigned last;
};

// The controls, which a names list need not list.
const CodeRange kPredefinedRanges[] = {{0x00, 0x1F}, {0x7F, 0x7F}, {0x80, 0x9F}};
// The surrogates and the private-use planes, which a names list gives no entries.
const CodeRange kAlwaysUnassigned[] = {
    {0xD800, 0xDFFF}, {0xE000, 0xF8FF}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}};

void Renew(CBitSet*& holder) {
    ReleaseReference(holder);
    holder = new CBitSet;
}

// What exists for one load only, released however the load ends: the check sets, the name indexes
// of the checks and the variation state. The arena is read-only afterwards in any case.
class CLoadScope {
public:
    CLoadScope(CNamelist& list, DWORD flags) : list(list) {
        g_ParseSuppressions.Clear();
        delete list.variationState;
        list.variationState = new VariationState;
        Renew(list.defined);
        if (flags & DiagnosticFlag::CrossReferences) {
            Renew(g_ReferencedCodes);
            Renew(g_ReferenceNamedCodes);
        }
        if (flags & DiagnosticFlag::UnassignedDefined)
            Renew(g_UnassignedCodes);
        ResetNameIndexes(flags);
    }
    ~CLoadScope() {
        ReleaseReference(g_ReferencedCodes);
        ReleaseReference(g_ReferenceNamedCodes);
        ReleaseReference(g_UnassignedCodes);
        EmptyNameIndexes();
        delete list.variationState;
        list.variationState = nullptr;
        if (g_NamelistArena)
            g_NamelistArena->MakeReadOnly();
    }
    CLoadScope(const CLoadScope&) = delete;
    CLoadScope& operator=(const CLoadScope&) = delete;

private:
    CNamelist& list;
};

// Reports every member of the set with the message, in ascending order, until the user stops the
// reading or ignores the message.
void ReportMembers(const CBitSet& set, int id, CParseContext& context) {
    for (unsigned c = set.FirstMember(0, kLastCodePoint); c != kNoCodePoint;
         c = c < kLastCodePoint ? set.FirstMember(c + 1, kLastCodePoint) : kNoCodePoint) {
        if (!ReportParseCodeError(L"", context, id, c) || g_ParseSuppressions.Contains(id, kIgnoredKey))
            return;
    }
}

void AddPredefinedRanges(CNamelist& list) {
    for (const CodeRange& range : kPredefinedRanges) {
        if (list.defined->ContainsAny(range.first, range.last))
            continue;
        list.defined->AddRange(range.first, range.last);
        g_NamesListStats.totalCharacters += static_cast<int>(range.last - range.first + 1);
    }
}

// Codes that comments, decompositions and cross references refer to but that neither the list nor
// the UnicodeData reference file defines.
void ReportUndefinedReferences(const CNamelist& list, CParseContext& context) {
    CReleaseReference<CBitSet> unknown(new CBitSet(*list.defined));
    UnionInto(g_ReferenceNamedCodes, unknown.Get());
    ComplementSet(unknown.Get());
    IntersectInto(g_ReferencedCodes, unknown.Get());
    ReportMembers(*unknown, IDS_UNDEFINED_REFERENCE, context);
    ReleaseReference(g_ReferencedCodes);
    ReleaseReference(g_ReferenceNamedCodes);
}

// Every code point must be defined or accounted unassigned, and not both.
void ReportUnaccountedCodes(const CNamelist& list, CParseContext& context) {
    for (const CodeRange& range : kAlwaysUnassigned)
        g_UnassignedCodes->AddRange(range.first, range.last);
    CReleaseReference<CBitSet> mismatch(new CBitSet(*list.defined));
    ComplementSet(mismatch.Get());
    XorInto(g_UnassignedCodes, mismatch.Get());
    ReportMembers(*mismatch, IDS_NEITHER_UNASSIGNED_NOR_DEFINED, context);
    ReleaseReference(g_UnassignedCodes);
}

// The sets the pages read: each slot takes one reference to a set that nobody changes afterwards.
void StoreListSets(CNamelist& list) {
    StoreInSetSlot(ComplementSet(new CBitSet(*list.defined)), SetSlot::NotInNamesList);
    VariationState& variations = *list.variationState;
    StoreInSetSlot(variations.sequenceBases, SetSlot::VariationBases);
    variations.sequenceBases = nullptr;
    StoreInSetSlot(variations.alternateBases, SetSlot::AlternateGlyphBases);
    variations.alternateBases = nullptr;
}

bool IsBlankOrLineFeed(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

bool IsUtf8SignatureLine(CTextFile& file) {
    std::unique_ptr<char[]> line(file.ReadLineNarrow());
    if (!line)
        return false;
    const char* p = line.get();
    while (IsBlankOrLineFeed(*p))
        ++p;
    const char* u = *p == ';' ? strpbrk(p, "uU") : nullptr;
    if (u && _stricmp(u, "UTF-8") == 0) {
        file.SwitchToUtf8();
        return true;
    }
    file.RereadLastLine();
    return false;
}

bool ParseNamesListLines(CNamelist& list, CParseContext& context, CItem* head, CTextFile& file) {
    return CNamesListParser(list, context, head, file).Run();
}

void LoadNamesListItems(CNamelist& list, CTextFile& file, CParseContext& context) {
    CLoadScope scope(list, g_DiagnosticFlags);
    if (!file.HasByteOrderMark() && !file.IsUtf8() && !file.IsUtf16() && IsUtf8SignatureLine(file)) {
        context.lineNumber = 1;
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.ignoredLines;
    }
    bool stopped = ParseNamesListLines(list, context, list.Head(), file);
    if (!stopped && list.First())
        list.Head()->type = ItemType::LoadedHead;
    if (!list.iso)
        AddPredefinedRanges(list);
    if (list.Head()->type == ItemType::LoadedHead && list.appendStatistics)
        AppendFileStatistics(context, list.Head(), list);
    if (g_NamelistArena)
        g_NamelistArena->MakeReadOnly();
    if (g_ReferencedCodes)
        ReportUndefinedReferences(list, context);
    EmptyNameIndexes();
    if (g_UnassignedCodes)
        ReportUnaccountedCodes(list, context);
    StoreListSets(list);
}
