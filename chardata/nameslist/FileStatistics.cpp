/*
 * Builds the statistics page by inserting items into the loaded list in front of its first block
 * header. One pass over the leading items finds the insertion point and whether a title exists,
 * which decides the heading. The count lines then come from static tables that pair a label with a
 * field of g_NamesListStats. Each insertion returns the item that the next one goes behind, so the
 * page reads in the order of the calls.
 */
#include "chardata/nameslist/FileStatistics.h"
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/names/NamesListStats.h"
#include "core/parse/ParseReports.h"
#include "core/files/Path.h"

namespace {

struct CountLine {
    const wchar_t* label; // its blanks align the counts
    // A pointer to a member rather than a value: the tables stay constant, and the number is read
    // from g_NamesListStats only when the line is inserted.
    int NamesListStats::*counter;
};

const CountLine kTotalLine = {L"Total Characters:         ", &NamesListStats::totalCharacters};

// The order here is the order on the page. Leading blanks in the labels show the nesting, so a new
// line belongs below the group it is part of.
const CountLine kCountLines[] = {
    {L"Lines in file:                ", &NamesListStats::linesInFile},
    {L" + Generated Lines:     ", &NamesListStats::generatedLines},
    {L" + Generated Headers: ", &NamesListStats::generatedHeaders},
    {L"  Name lines:              ", &NamesListStats::nameLines},
    {L"    Characters:            ", &NamesListStats::characters},
    {L"    Reserved:                 ", &NamesListStats::reserved},
    {L"    Unassigned:             ", &NamesListStats::generatedLines},
    {L"  Secondary lines:        ", &NamesListStats::secondaryLines},
    {L"    Aliases:                   ", &NamesListStats::aliases},
    {L"    Bare Cross Ref:         ", &NamesListStats::bareCrossRefs},
    {L"    Formal Aliases:          ", &NamesListStats::formalAliases},
    {L"    Comments:             ", &NamesListStats::comments},
    {L"    Cross Refs:             ", &NamesListStats::crossRefs},
    {L"    Can. Decomps:        ", &NamesListStats::canonicalDecompositions},
    {L"    Compatibility:          ", &NamesListStats::compatibilityDecompositions},
    {L"    Variation:                 ", &NamesListStats::variationLines},
    {L"  Header lines:             ", &NamesListStats::headerLines},
    {L"    Blocks:                   ", &NamesListStats::blocks},
    {L"    Subheaders:           ", &NamesListStats::subheaders},
    {L"    Variation Header:      ", &NamesListStats::variationHeaders},
    {L"    Alt. Glyph Header:     ", &NamesListStats::altGlyphHeaders},
    {L"\t  Mixed Sum. Header:     ", &NamesListStats::mixedSummaryHeaders},
    {L"    Notices:                  ", &NamesListStats::notices},
    {L"    Title lines:                 ", &NamesListStats::titleLines},
    {L"    Subtitles:                  ", &NamesListStats::subtitles},
    {L"    Page breaks:             ", &NamesListStats::pageBreaks},
    {L"  Special lines:              ", &NamesListStats::specialLines},
    {L"    Empty lines:             ", &NamesListStats::emptyLines},
    {L"    Sidebar:                   ", &NamesListStats::sidebarLines},
    {L"    Ignored:                   ", &NamesListStats::ignoredLines},
};

// Not counted as lines in the other styles, which leave these annotations out of the names.
const CountLine kAnnotationLines[] = {
    {L"  Iso Comments          ", &NamesListStats::isoComments},
    {L"  AnnexP Notes           ", &NamesListStats::annexPNotes},
};

// Each returns the item it inserted; null once the arena is exhausted, and then stays null.
CItem* Insert(CItem* after, int type, const wchar_t* text) {
    return after ? after->InsertAfter(type, text) : nullptr;
}

CItem* InsertCount(CItem* after, const CountLine& line) {
    // Member access binds tighter than .*, so line.counter is evaluated first and then picks the
    // field out of g_NamesListStats.
    return after ? AppendCountComment(line.label, after, g_NamesListStats.*line.counter) : nullptr;
}

} // namespace

void AppendFileStatistics(CParseContext& context, CItem* head, CNamelist& list) {
    CItem* after = head;
    bool titled = false;
    // Leaves `after` at the last item in front of the first block header. For head, Title,
    // BlockStart it is the Title; when a BlockStart follows head directly it stays head, and
    // without any block header it is the last item of the list.
    for (CItem* item = head->next; item && item->type != ItemType::BlockStart; item = item->next) {
        titled = titled || item->type == ItemType::Title;
        after = item;
    }
    if (titled) {
        after = Insert(after, ItemType::PageBreak, L"");
        after = Insert(after, ItemType::Subhead, L"File Statistics:");
    } else {
        // Without a title the page has to bring its own: these items end with a Title, and the
        // file's name stands as the subhead above it.
        after = Insert(after, ItemType::Notice, L"Press PgDn to view the next page in the file");
        after = Insert(after, ItemType::Notice, L" ");
        after = Insert(after, ItemType::Subhead, FileNamePart(context.filePath.Chars()));
        after = Insert(after, ItemType::Title, L"File Statistics");
    }
    after = InsertCount(after, kTotalLine);
    after = Insert(after, ItemType::Notice, L"(Total includes all predefined character ranges)");
    for (const CountLine& line : kCountLines)
        after = InsertCount(after, line);
    // An iso list ends with the main counts; the annotation lines below are added for the other
    // styles only.
    if (list.iso)
        return;
    after = Insert(after, ItemType::Notice,
                   L"Inline annotations suppressed in this format, not part of line count:");
    for (const CountLine& line : kAnnotationLines)
        after = InsertCount(after, line);
}
