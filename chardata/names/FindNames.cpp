/*
 * Searches a names list for a pattern and gives the matching code points as a set.
 * FindNamesIntoSet builds the finder and hands it to one of two walks: SearchEntries tests the
 * lines of entries, SearchBlocks tests block names and subheads. Both keep one CRun that grows
 * while matches follow each other and is written to the set when it closes.
 */
#include "chardata/names/FindNames.h"
#include "chardata/names/Item.h"
#include "chardata/names/NamelistIterator.h"
#include "core/sets/BitSet.h"
#include "core/search/Finder.h"
#include "core/text/HexCodes.h"
#include <memory>

namespace {

// Matching lines of consecutive entries form one range, so the codes between two matching entries
// belong to it.
class CRun {
public:
    explicit CRun(CBitSet& set) : set(set) {}
    bool IsOpen() const { return open; }
    void Open(unsigned code) {
        first = last = code;
        open = true;
    }
    void Extend(unsigned code) { last = code; }
    void Close() { CloseAt(last); }
    // Closing a run that is not open does nothing, so the walks may close at a boundary without
    // asking first.
    void CloseAt(unsigned end) {
        if (open)
            set.AddRange(first, end);
        open = false;
    }

private:
    CBitSet& set;
    bool open = false;
    unsigned first = 0, last = 0;
};

// NamesOnly wins when both flags are set. The last test compares positions in ItemType, so
// reordering that enumeration changes which lines are searched.
bool IsTestedLine(int type, int findFlags) {
    if (findFlags & NameFindFlag::NamesOnly)
        return type == ItemType::CharName;
    if (findFlags & NameFindFlag::IgnoreComments)
        return type == ItemType::CharName || type == ItemType::Alias;
    return (type >= ItemType::CharCode && type <= ItemType::Comment) || type == ItemType::Notice ||
           (type >= ItemType::CompatDecomposition && type <= ItemType::Empty);
}

void SearchEntries(CFinder& finder, CItem* first, int findFlags, CBitSet& set) {
    CRun run(set);
    bool inEntry = false;
    unsigned code = 0;
    for (CNamelistIterator it(first); !it.AtEnd(); it.Next()) {
        int type = it.GetType();
        if (type == ItemType::BlockStart || type == ItemType::Subhead)
            inEntry = false;
        else if (type == ItemType::CharCode) {
            inEntry = true;
            code = ParseHexCode(it.GetText(), nullptr, nullptr);
        } else if (type == ItemType::BlockEnd)
            run.Close();
        if (!inEntry || !IsTestedLine(type, findFlags))
            continue;
        // With NamesOnly, matching names at 0041 and 0043 with no entry between them give 0041 to
        // 0043; an entry 0042 that fails closes the run at 0041, and 0043 opens another.
        if (!finder.Find(it.GetText(), it.GetLength()))
            run.Close();
        else if (run.IsOpen())
            run.Extend(code);
        else
            run.Open(code);
    }
    run.Close();
}

void SearchBlocks(CFinder& finder, CItem* first, CBitSet& set) {
    CRun run(set);
    bool started = false, waiting = false, blockMatched = false;
    unsigned blockStart = 0, blockEnd = 0, lastEntry = 0, lastSeen = 0;
    // The blocks of generated names list no entry: a matching one of them counts with its whole
    // range, not with the entries of whatever block comes next.
    auto endBlock = [&] {
        if (waiting && blockMatched)
            set.AddRange(blockStart, blockEnd);
        waiting = false;
    };
    for (CItem* item = first; item; item = item->next) {
        switch (item->type) {
        case ItemType::BlockStart:
            // Has to run before blockStart is overwritten, because it adds the bounds of the block
            // just finished.
            endBlock();
            started = true;
            blockStart = ParseHexCode(item->Text(), nullptr, nullptr);
            break;
        case ItemType::CharCode:
            started = true;
            lastEntry = lastSeen = ParseHexCode(item->Text(), nullptr, nullptr);
            if (waiting)
                run.Open(lastEntry);
            waiting = false;
            break;
        case ItemType::BlockEnd:
            blockEnd = lastSeen = ParseHexCode(item->Text(), nullptr, nullptr);
            break;
        case ItemType::BlockName:
        case ItemType::Subhead: {
            if (!started)
                break;
            bool blockName = item->type == ItemType::BlockName;
            bool matched = finder.Find(item->Text(), item->length);
            if (blockName)
                blockMatched = matched;
            if (matched) {
                // A run still open from an earlier match carries on; otherwise the start is left
                // to the next entry, or to endBlock when none comes.
                waiting = !run.IsOpen();
            } else if (blockName) {
                // While a block's name precedes its BlockEnd item, blockEnd still belongs to the
                // previous block here, so a run from there covers that block to its end.
                run.CloseAt(blockEnd);
                waiting = false;
            } else if (!blockMatched) {
                // A matching block stays covered through its subheads.
                run.CloseAt(lastEntry);
                waiting = false;
            }
            break;
        }
        }
    }
    endBlock();
    // A run open at the end of the list reaches the last entry or block end read, whichever came
    // later.
    run.CloseAt(lastSeen);
}

} // namespace

CBitSet* FindNamesIntoSet(const wchar_t* pattern, CItem* first, int findFlags) {
    if (!pattern || !*pattern)
        return nullptr;
    std::unique_ptr<CFinder> finder(CreateFinder(findFlags, pattern));
    if (!finder)
        return nullptr;
    auto* set = new CBitSet;
    if (findFlags & NameFindFlag::RangesAndBlocks)
        SearchBlocks(*finder, first, *set);
    else
        SearchEntries(*finder, first, findFlags, *set);
    if (set->ContainsAny(0, kLastCodePoint))
        return set;
    set->Release();
    return nullptr;
}
