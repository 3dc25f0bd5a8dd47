/*
 * Checks the summaries that repeat a block's variation lines behind its last item. The fixture
 * builds the items of one block and a VariationState holding the codes with such lines; the tests
 * then call Request for a summary header, Generate for one kind at once, or Finish for the end of
 * the block, and read back what was added. The calls share the state, which tells Finish what has
 * been requested or done, and the pointer last, which moves with each item added. Their order
 * therefore decides the result.
 */
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/VariationState.h"
#include "core/sets/BitSet.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/ItemRecords.h"
#include "tests/chardata/NameChecksSupport.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The stored form of a line whose selector is a code.
std::wstring SequenceLine(const std::wstring& base, const std::wstring& selector, wchar_t glyph) {
    return L"\u2053 " + Glyphs(base) + L" " + Glyphs(selector) + L"\u00A0" + glyph + L"\u00A0 form";
}

// The stored form for an alternate glyph: ALT1 is kept as plain letters, with a blank before the
// no-break space.
std::wstring AlternateLine(const std::wstring& base, wchar_t glyph) {
    return L"\u2053 " + Glyphs(base) + L" ALT1 \u00A0" + glyph + L"\u00A0open form";
}

// The headings a summary gets when no header gives it a text.
const Record kHeading1 = {ItemType::Generated, L"Standardized Variation Sequences"};
const Record kHeading2 = {ItemType::Generated, L"Alternate Representative Glyphs"};
// Texts are compared whole, so this one has to match the generated item letter for letter.
const Record kHeading4 = {ItemType::Generated,
                          L"Standardized Variation Sequences and Alternate Reperesentative Glyphs"};

// One block 0000..007F of a names list, as the parser leaves it before the block ends: 0030 with a
// sequence line, 0031 with an alternate glyph, 0032 without variations, 0033 with a sequence of
// FE0E and one of FE00; the variation state holds the bases of these lines.
class VariationSummary : public testing::Test {
protected:
    // Each item is inserted behind the one before, which leaves last on the subhead. The bases
    // have to agree with the lines in Block, since the summaries take from these sets which codes
    // to repeat.
    VariationSummary() {
        CItem* item = list.Head();
        for (const Record& r : Block())
            item = item->InsertAfterN(r.type, r.text.c_str(), static_cast<int>(r.text.size()));
        last = item;
        state.sequenceBases->Add(0x30);
        state.sequenceBases->Add(0x33);
        state.alternateBases->Add(0x31);
    }

    // The two lines of 0033 stand with FE0E first, so a summary that sorted them by selector would
    // be noticed. The comment, the entry 0032 and the subhead are there to be left out.
    static std::vector<Record> Block() {
        return {{ItemType::BlockStart, L"0000"},
                {ItemType::BlockName, L"Basic Latin"},
                {ItemType::BlockEnd, L"007F"},
                {ItemType::CharCode, L"0030"},
                {ItemType::CharName, L"DIGIT ZERO"},
                {ItemType::Comment, L"\u2022 a comment"},
                {ItemType::Variation, SequenceLine(L"0030", L"FE00", L'0')},
                {ItemType::CharCode, L"0031"},
                {ItemType::CharName, L"DIGIT ONE"},
                {ItemType::Variation, AlternateLine(L"0031", L'1')},
                {ItemType::CharCode, L"0032"},
                {ItemType::CharName, L"DIGIT TWO"},
                {ItemType::CharCode, L"0033"},
                {ItemType::CharName, L"DIGIT THREE"},
                {ItemType::Variation, SequenceLine(L"0033", L"FE0E", L'3')},
                {ItemType::Variation, SequenceLine(L"0033", L"FE00", L'3')},
                {ItemType::Subhead, L"Punctuation"}};
    }

    // What a summary repeats of an entry is the code, the name and the variation lines; the
    // comment of 0030 is missing here on purpose.
    static std::vector<Record> Entry0030() {
        return {{ItemType::CharCode, L"0030"},
                {ItemType::CharName, L"DIGIT ZERO"},
                {ItemType::Variation, SequenceLine(L"0030", L"FE00", L'0')}};
    }
    static std::vector<Record> Entry0031() {
        return {{ItemType::CharCode, L"0031"},
                {ItemType::CharName, L"DIGIT ONE"},
                {ItemType::Variation, AlternateLine(L"0031", L'1')}};
    }
    // Without the FE0E line this is the entry as a header that suppresses this selector leaves it.
    static std::vector<Record> Entry0033(bool withFE0E) {
        std::vector<Record> entry = {{ItemType::CharCode, L"0033"}, {ItemType::CharName, L"DIGIT THREE"}};
        if (withFE0E)
            entry.push_back({ItemType::Variation, SequenceLine(L"0033", L"FE0E", L'3')});
        entry.push_back({ItemType::Variation, SequenceLine(L"0033", L"FE00", L'3')});
        return entry;
    }

    static std::vector<Record> Join(std::initializer_list<std::vector<Record>> parts) {
        std::vector<Record> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // What the summaries appended behind the block, and whether last is the list's last item.
    std::vector<Record> Appended() {
        // Steps over as many items as Block has, 17, and collects the rest. When nothing was added
        // the walk ends at null and the result is empty.
        std::vector<Record> records;
        CItem* item = list.First();
        for (size_t i = 0; i < Block().size(); ++i)
            item = item->next;
        for (; item; item = item->next) {
            // The stored length is kept apart from the text, so it is checked against it for each
            // new item.
            EXPECT_EQ(item->length, static_cast<int>(wcslen(item->Text())));
            records.push_back({item->type, item->Text()});
            if (!item->next) {
                // A last that was not moved along would make the next insertion land in the middle
                // of the list.
                EXPECT_EQ(item, last);
            }
        }
        return records;
    }

    // Stands for a summary header met inside the block 0000 to 007F. A null header means one
    // without a text.
    bool Request(int kind, const wchar_t* header) {
        return RequestVariationSummary(state, kind, header, 0, 0x7F, last, reports.context);
    }
    // Reads the entries from the start of the list and appends the summary behind last.
    bool Generate(int kind) { return GenerateVariationSummary(state, kind, 0, 0x7F, list.First(), last); }
    // Does what the end of a block requires: the summaries still due are appended and the state is
    // made ready for the next block.
    bool Finish() { return FinishBlockVariations(0, 0x7F, list.First(), last, state); }

    CCheckReports reports;
    CNamelist list;
    VariationState state;
    CItem* last;
};

} // namespace

// With nothing requested, both kinds are still due and each gets its default heading.
TEST_F(VariationSummary, WithoutAHeaderABlockGetsTheAlternateGlyphsThenTheSequences) {
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{kHeading2}, Entry0031(), {kHeading1}, Entry0030(), Entry0033(true)}));
    EXPECT_EQ(state.requested, 0) << "the summary state is reset for the next block";
}

// A requested summary is made in two steps. Request appends only the heading, since more entries
// of the block may follow, and Finish adds the entries behind it. The alternate glyphs were
// already generated, so Finish does not repeat them.
TEST_F(VariationSummary, SequenceHeaderGeneratesTheAlternateGlyphsAtOnceAndItsOwnKindAtTheEnd) {
    ASSERT_TRUE(Generate(VariationSummaryKind::AlternateGlyphs));
    ASSERT_TRUE(Request(VariationSummaryKind::Sequences, L"Variants of digits"));
    EXPECT_EQ(Appended(), Join({{kHeading2}, Entry0031(), {{ItemType::Generated, L"Variants of digits"}}}));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{kHeading2},
                                Entry0031(),
                                {{ItemType::Generated, L"Variants of digits"}},
                                Entry0030(),
                                Entry0033(true)}));
}

// A header of "!" leaves neither heading nor entries, and Finish treats the kind as dealt with.
// What Generate appended before stays.
TEST_F(VariationSummary, AnExclamationMarkSuppressesTheKind) {
    ASSERT_TRUE(Generate(VariationSummaryKind::AlternateGlyphs));
    ASSERT_TRUE(Request(VariationSummaryKind::Sequences, L"!"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{kHeading2}, Entry0031()}));
}

// Suppression reaches only the kind it was given for, so Finish still makes the sequences, under
// the default heading.
TEST_F(VariationSummary, AnExclamationMarkSuppressesTheAlternateGlyphs) {
    ASSERT_TRUE(Request(VariationSummaryKind::AlternateGlyphs, L"!"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{kHeading1}, Entry0030(), Entry0033(true)}));
}

TEST_F(VariationSummary, ABraceListLeavesOutTheLinesOfItsSelectors) {
    // The heading is what follows the closing brace, without its leading blanks. FE0F may be
    // listed although no line here uses it. Only the FE0E line of 0033 goes; its FE00 line keeps
    // the entry in the summary.
    ASSERT_TRUE(Request(VariationSummaryKind::Sequences, L"!{FE0E FE0F}  Digit variants"));
    EXPECT_EQ(reports.Reports(), 0u);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{{ItemType::Generated, L"Digit variants"}}, Entry0030(), Entry0033(false)}));
}

// One pass serves both kinds, so 0031 with its alternate glyph stands between 0030 and 0033
// instead of in a part of its own.
TEST_F(VariationSummary, BothKindsShareOneSummaryInCodeOrder) {
    ASSERT_TRUE(Request(VariationSummaryKind::Both, nullptr));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Appended(), Join({{kHeading4}, Entry0030(), Entry0031(), Entry0033(true)}));
}

// With no base in the range even a given heading text is dropped, but the kind is marked as done
// so that Finish does not try it again. The sequence bases are cleared afterwards to leave Finish
// nothing at all to add.
TEST_F(VariationSummary, AKindWithoutBasesInTheBlockGetsNoHeading) {
    state.alternateBases->Clear();
    ASSERT_TRUE(Request(VariationSummaryKind::AlternateGlyphs, L"Alternates"));
    EXPECT_EQ(state.done, VariationSummaryKind::AlternateGlyphs);
    state.sequenceBases->Clear();
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(Appended().empty());
}

// A selector list is accepted for sequences only and must not be empty. Its selectors are
// separated by blanks, so the comma is reported where it stands, and so is the H of a heading
// inside the braces. For a list that never closes, the opening brace is marked.
TEST_F(VariationSummary, BadSuppressionListsAreReported) {
    const struct {
        int kind;
        const wchar_t* header;
        int error;
        const wchar_t* shown;
    } cases[] = {
        {VariationSummaryKind::AlternateGlyphs, L"!{FE0E} Alternates", IDS_SUMMARY_SUPPRESSION_UNSUPPORTED,
         L"!{FE0E} Alternates"},
        {VariationSummaryKind::Sequences, L"!{}", IDS_SUMMARY_SUPPRESSION_UNSUPPORTED, L"!{}"},
        {VariationSummaryKind::Sequences, L"!{FE0E Heading", IDS_UNEXPECTED_CHARACTER, L"!{FE0E [H]eading"},
        {VariationSummaryKind::Sequences, L"!{FE0E ", IDS_UNPAIRED_PAREN, L"![{]FE0E"},
        {VariationSummaryKind::Sequences, L"!{FE0E,FE0F}", IDS_UNEXPECTED_CHARACTER, L"!{FE0E[,]FE0F}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.header)));
        // Clears what the case before requested, so each header meets a fresh state.
        ResetVariationSummary(state);
        size_t before = reports.Reports();
        reports.modal.AnswerMessageBox(IDRETRY);
        // A bad list is reported but does not make the request fail.
        ASSERT_TRUE(Request(c.kind, c.header));
        ASSERT_EQ(reports.Reports(), before + 1);
        EXPECT_TRUE(reports.LastHolds(c.error, {c.shown}));
    }
}

// A kind collides with itself and, through Both, with a request that includes it: Both then
// Sequences collides, and so does Sequences then Both. Different single kinds go together, and
// with 0 nothing has been asked for yet.
TEST_F(VariationSummary, HeadersCollideWithTheKindsAlreadyAskedFor) {
    const struct {
        int requested, kind;
        bool collides;
    } cases[] = {
        {0, VariationSummaryKind::Sequences, false},
        {VariationSummaryKind::AlternateGlyphs, VariationSummaryKind::Sequences, false},
        {VariationSummaryKind::Sequences, VariationSummaryKind::Sequences, true},
        {VariationSummaryKind::Both, VariationSummaryKind::Sequences, true},
        {0, VariationSummaryKind::AlternateGlyphs, false},
        {VariationSummaryKind::AlternateGlyphs, VariationSummaryKind::AlternateGlyphs, true},
        {VariationSummaryKind::Sequences, VariationSummaryKind::Both, true},
        {0, VariationSummaryKind::Both, false},
    };
    for (const auto& c : cases) {
        // Set directly instead of through Request, which would also append headings to the list.
        state.requested = c.requested;
        EXPECT_EQ(VariationSummaryCollides(state, c.kind), c.collides) << c.requested << " then " << c.kind;
    }
}
