#pragma once

class CBitSet;
struct CItem;
struct CParseContext;

// The variation summaries a block of a names list can end with. The headers "@~", "@@~" and "@@@~"
// ask for Sequences, AlternateGlyphs and Both.
struct VariationSummaryKind {
    enum Value {
        Sequences = 1,       // standardized variation sequences
        AlternateGlyphs = 2, // alternate representative glyphs
        Both = 4,
    };
};

// The variation bookkeeping of one names-list load: the bases of its "~" lines and the summaries of
// the current block.
struct VariationState {
    // Three new empty sets, no summary.
    VariationState();
    // Releases the sets that are still held.
    ~VariationState();
    VariationState(const VariationState&) = delete;
    VariationState& operator=(const VariationState&) = delete;

    // One reference each; whoever stores one elsewhere takes the reference and leaves null here.
    CBitSet* sequenceBases = nullptr;   // bases of the standardized variation lines
    CBitSet* alternateBases = nullptr;  // bases of the "ALT" lines
    CBitSet* suppressedCodes = nullptr; // selectors whose lines the current block's summaries leave out
    int done = 0;      // kinds generated, or found to have nothing to show, for the current block
    int requested = 0; // kinds asked for in the current block
    int suppressed = 0;
};

// Three new empty sets in place of the old ones.
void ResetVariationState(VariationState& state);
// Done, requested and suppressed cleared; a new empty suppressed-codes set.
void ResetVariationSummary(VariationState& state);
// A summary header of the kind may not join the ones already asked for in the block: "@~" after "@~"
// or "@@@~", the others after any.
bool VariationSummaryCollides(const VariationState& state, int kind);

// The summary functions append items right behind last and move last to the last one they appended;
// they answer false only when the names-list arena could not hold another item.

// Asks for a summary of the kind in the block (once per kind and block). The header text (the text
// behind the summary tag; null or empty for none) may suppress the kind ("!") or selectors ("!{FE0E
// FE0F}" and the heading text); errors in it are reported through the context. When the block has
// bases of the kind and the kind is not suppressed, a Generated item with the heading text, or the
// kind's heading when there is none, is appended; otherwise the kind is done.
bool RequestVariationSummary(VariationState& state, int kind, const wchar_t* header, unsigned blockFirst,
                             unsigned blockLast, CItem*& last, CParseContext& context);
// Once per kind and block, asks for the kind when that was not done and then appends, for every base
// of the kind in the block in code point order, copies of its entry's code, name and variation lines
// of the kind, looking the entries up from first on. Stops at the first base without an entry.
bool GenerateVariationSummary(VariationState& state, int kind, unsigned blockFirst, unsigned blockLast,
                              CItem* first, CItem*& last);
// At the end of a block: the summaries it asked for, or by default the alternate glyphs and then the
// sequences; then ResetVariationSummary.
bool FinishBlockVariations(unsigned blockFirst, unsigned blockLast, CItem* first, CItem*& last,
                           VariationState& state);
