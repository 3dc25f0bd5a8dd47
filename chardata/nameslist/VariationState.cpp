/*
 * Builds the summaries of variation lines that can close a block of a names list. VariationState
 * keeps the kinds asked for, suppressed and finished as bits, and its sets of base codes tell
 * where to look. A request reads the header, marks the kind and appends the heading; generating
 * then walks the bases in code point order and copies the matching lines behind it.
 * FinishBlockVariations runs what is still due and clears the block's bits, so it belongs after
 * the block's requests and before those of the next block.
 */
#include "chardata/nameslist/VariationState.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/VariationLineFields.h"
#include "core/sets/BitSet.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/text/RefString.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <vector>

namespace {

// A brace list needs at least "!{", a code and "}".
constexpr int kMinSuppressionListLength = 6;
// The third field of an "ALT" line reads as this hex value.
constexpr unsigned kAlternateTagValue = 0xA;

int HeadingId(int kind) {
    switch (kind) {
    case VariationSummaryKind::Sequences:
        return IDS_HEADING_VARIATION_SEQUENCES;
    case VariationSummaryKind::AlternateGlyphs:
        return IDS_HEADING_ALTERNATE_GLYPHS;
    default:
        return IDS_HEADING_VARIATIONS_AND_ALTERNATES;
    }
}

// The line kinds a summary of the kind shows.
int LineKinds(int kind) {
    // Both is a bit of its own (4), not 1 | 2, so it has to be mapped to 3 before it can be tested
    // against the kind of a line.
    return kind == VariationSummaryKind::Both
               ? VariationSummaryKind::Sequences | VariationSummaryKind::AlternateGlyphs
               : kind;
}

void ReplaceSet(CBitSet*& holder) {
    // The holder gives up its old reference before it gets the new set. In the constructor the
    // holders are still null at this point.
    ReleaseReference(holder);
    holder = new CBitSet();
}

// The suppression at the start of a summary header: "!" suppresses the kind, "!{" a list of
// selector codes up to "}". Returns the heading text that follows (empty when there is none).
const wchar_t* ReadSuppression(VariationState& state, int kind, const wchar_t* header,
                               CParseContext& context) {
    if (header[0] != L'!')
        return header;
    if (header[1] != L'{') {
        // RequestKind finds this bit and appends no heading for the kind, so the empty text is not
        // shown.
        state.suppressed |= kind;
        return L"";
    }
    bool listAllowed = kind != VariationSummaryKind::AlternateGlyphs &&
                       static_cast<int>(wcslen(header)) >= kMinSuppressionListLength;
    // A list that is not allowed is reported but still read to its end, so that the heading text
    // behind "}" is found. Its codes are dropped.
    if (!listAllowed)
        ReportParseError(IDS_SUMMARY_SUPPRESSION_UNSUPPORTED, context, header, L"");
    const wchar_t* p = header + 2;
    for (;;) {
        while (*p == L' ')
            ++p;
        if (*p == L'}')
            break;
        // Codes added before an error stay in the set. The empty text returned makes the summary
        // fall back on the heading of its kind.
        if (!*p) {
            ReportParseErrorAt(context, IDS_UNPAIRED_PAREN, L'{', header, header + 2);
            return L"";
        }
        const wchar_t* end;
        bool valid;
        // ParseHexCode runs just when a digit is there. The test below checks the digit first as
        // well, so valid is not read before it has been set.
        unsigned code = IsUpperHexDigit(*p) ? ParseHexCode(p, &end, &valid) : 0;
        if (!IsUpperHexDigit(*p) || !valid) {
            ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, *p, header, p + 1);
            return L"";
        }
        if (listAllowed)
            state.suppressedCodes->Add(code);
        p = end;
    }
    for (++p; *p == L' ';)
        ++p;
    return p;
}

bool HasBases(const VariationState& state, int kind, unsigned first, unsigned last) {
    int lines = LineKinds(kind);
    return ((lines & VariationSummaryKind::Sequences) && state.sequenceBases->ContainsAny(first, last)) ||
           ((lines & VariationSummaryKind::AlternateGlyphs) &&
            state.alternateBases->ContainsAny(first, last));
}

// The first base of the kind in from..to, kNoCodePoint when none.
unsigned NextBase(const VariationState& state, int kind, unsigned from, unsigned to) {
    int lines = LineKinds(kind);
    unsigned next = kNoCodePoint;
    if (lines & VariationSummaryKind::Sequences)
        next = state.sequenceBases->FirstMember(from, to);
    if (lines & VariationSummaryKind::AlternateGlyphs) {
        unsigned alternate = state.alternateBases->FirstMember(from, to);
        // The smaller base wins, which keeps a summary of both kinds in code point order. This
        // needs kNoCodePoint to compare greater than any base.
        next = alternate < next ? alternate : next;
    }
    return next;
}

bool RequestKind(VariationState& state, int kind, const wchar_t* heading, unsigned first, unsigned last,
                 CItem*& after) {
    // The kind counts as requested even when there is nothing to show, so a second request in the
    // block returns early. Setting done as well makes GenerateVariationSummary skip it.
    state.requested |= kind;
    if ((state.suppressed & kind) || !HasBases(state, kind, first, last)) {
        state.done |= kind;
        return true;
    }
    CItem* item =
        AppendGeneratedItem(heading ? static_cast<int>(wcslen(heading)) : 0, heading, after, HeadingId(kind));
    if (!item)
        return false;
    // Moves on after a successful append, so the lines generated next land behind the heading.
    after = item;
    return true;
}

// The VariationLineKind of a Variation item that the summary leaves in, else 0.
int ShownLineKind(const CItem* item, int kind, const VariationState& state) {
    VariationLineFields fields;
    if (!SplitVariationLine(item->Text(), fields))
        return 0;
    // Of "ALT" and its digit, the leading A is the one part that parses as hex, so alternate lines
    // give 0xA whatever their digit is.
    unsigned selector = ParseHexCode(fields.third, nullptr, nullptr);
    int lineKind = selector == kAlternateTagValue ? VariationSummaryKind::AlternateGlyphs
                                                  : VariationSummaryKind::Sequences;
    if (!(LineKinds(kind) & lineKind) || state.suppressedCodes->Contains(selector))
        return 0;
    return lineKind;
}

// Copies the entry's code item, its names and the variation lines the summary shows behind after,
// when it has at least one such line.
bool AppendEntryLines(CItem* entry, int kind, const VariationState& state, CItem*& after) {
    std::vector<const CItem*> lines = {entry};
    bool anyVariation = false;
    // Collects the lines before anything is copied, because whether the entry appears at all is
    // known after its last variation line. Aliases, comments and the like are passed over; an item
    // type not listed here, such as the next code, ends the entry.
    for (const CItem* item = entry->next; item; item = item->next) {
        bool stop = false;
        switch (item->type) {
        case ItemType::CharName:
            lines.push_back(item);
            break;
        case ItemType::Alias:
        case ItemType::CrossRef:
        case ItemType::Comment:
        case ItemType::Notice:
        case ItemType::CompatDecomposition:
        case ItemType::CanonDecomposition:
        case ItemType::SkippedTitle:
            break;
        case ItemType::Variation:
            if (ShownLineKind(item, kind, state)) {
                lines.push_back(item);
                anyVariation = true;
            }
            break;
        default:
            stop = true;
            break;
        }
        if (stop)
            break;
    }
    if (!anyVariation)
        return true;
    // Inserting behind the copy made last keeps the lines in their order. On failure the copies
    // already made stay in the list, and after points to the last of them.
    for (const CItem* line : lines) {
        CItem* copy = after->InsertAfterN(line->type, line->Text(), line->length);
        if (!copy)
            return false;
        after = copy;
    }
    return true;
}

} // namespace

VariationState::VariationState() {
    ResetVariationState(*this);
    ResetVariationSummary(*this);
}

VariationState::~VariationState() {
    ReleaseReference(sequenceBases);
    ReleaseReference(alternateBases);
    ReleaseReference(suppressedCodes);
}

void ResetVariationState(VariationState& state) {
    ReplaceSet(state.sequenceBases);
    ReplaceSet(state.alternateBases);
    ReplaceSet(state.suppressedCodes);
}

void ResetVariationSummary(VariationState& state) {
    state.done = state.requested = state.suppressed = 0;
    ReplaceSet(state.suppressedCodes);
}

bool VariationSummaryCollides(const VariationState& state, int kind) {
    // Alternate glyphs may be followed by sequences, but not the other way round: with requested
    // at 2, Sequences tests 2 & 5 and gets 0, while AlternateGlyphs after Sequences finds
    // requested at 1 and collides.
    if (kind == VariationSummaryKind::Sequences)
        return (state.requested & (VariationSummaryKind::Sequences | VariationSummaryKind::Both)) != 0;
    return state.requested != 0;
}

bool RequestVariationSummary(VariationState& state, int kind, const wchar_t* header, unsigned blockFirst,
                             unsigned blockLast, CItem*& last, CParseContext& context) {
    // A repeated request leaves its header unread, so a suppression in it has no effect.
    if (state.requested & kind)
        return true;
    // The header has to be read first, since RequestKind tests the suppressed bits that it may
    // set.
    const wchar_t* heading = ReadSuppression(state, kind, header ? header : L"", context);
    return RequestKind(state, kind, heading, blockFirst, blockLast, last);
}

bool GenerateVariationSummary(VariationState& state, int kind, unsigned blockFirst, unsigned blockLast,
                              CItem* first, CItem*& last) {
    if (state.done & kind)
        return true;
    if (!(state.requested & kind)) {
        // A kind that no header asked for is requested here with a null heading, which selects the
        // standard one. If that finds no bases, the kind is already done and there is nothing to
        // copy.
        if (!RequestKind(state, kind, nullptr, blockFirst, blockLast, last))
            return false;
        if (state.done & kind)
            return true;
    }
    // Set before the copying, so a later call does not add the lines twice, not even after a
    // failure partway.
    state.done |= kind;
    // With this limit, base + 1 ends the loop at the latest one past kLastCodePoint and cannot
    // wrap round to 0.
    if (blockLast > kLastCodePoint)
        blockLast = kLastCodePoint;
    for (unsigned from = blockFirst; from <= blockLast;) {
        unsigned base = NextBase(state, kind, from, blockLast);
        CItem* entry = base == kNoCodePoint ? nullptr : FindCodeItem(first, base);
        if (!entry)
            break;
        if (!AppendEntryLines(entry, kind, state, last))
            return false;
        from = base + 1;
    }
    return true;
}

bool FinishBlockVariations(unsigned blockFirst, unsigned blockLast, CItem* first, CItem*& last,
                           VariationState& state) {
    auto asked = [&state](int kind) { return (state.requested & kind) && !(state.suppressed & kind); };
    bool stored = true;
    if (asked(VariationSummaryKind::Both)) {
        stored =
            GenerateVariationSummary(state, VariationSummaryKind::Both, blockFirst, blockLast, first, last);
    } else {
        // Alternate glyphs are left out here once sequences were asked for: the sequence heading
        // is already in the list, and alternate lines added now would land behind it. They have to
        // be generated before that request.
        if (!asked(VariationSummaryKind::Sequences))
            stored = GenerateVariationSummary(state, VariationSummaryKind::AlternateGlyphs, blockFirst,
                                              blockLast, first, last);
        stored = stored && GenerateVariationSummary(state, VariationSummaryKind::Sequences, blockFirst,
                                                    blockLast, first, last);
    }
    // Runs after a failure too, so the next block starts without bits or suppressed selectors from
    // this one.
    ResetVariationSummary(state);
    return stored;
}
