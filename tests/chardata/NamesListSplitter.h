#pragma once
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Namelist.h"
#include "core/sets/BitSet.h"
#include "core/files/TextFile.h"
#include <cwchar>
#include <string>

// Stores the lines of a names list as items the way the names-list reader does, as far as the size
// of the items and the walk over them go: a code line gives a CharCode and a CharName item, an "@@"
// block header a BlockStart, BlockName and BlockEnd item, any other line one Comment item with the
// line's text. defined gets the codes of the name lines and, as the reader does at the header, the
// whole range of every block of generated names. Returns the number of items, -1 when the arena is
// exhausted.
inline int SplitNamesList(const wchar_t* path, CNamelist& list) {
    CTextFile file(path, false, CP_UTF8);
    if (!list.defined)
        list.defined = new CBitSet;
    CItem* last = list.Head();
    int items = 0;
    auto append = [&](int type, const wchar_t* text, int length) {
        last = last->InsertAfterN(type, text, length);
        ++items;
        return last != nullptr;
    };
    int length = 0;
    while (const wchar_t* line = file.ReadLine(&length)) {
        std::wstring text(line, length);
        size_t tab = text.find(L'\t');
        bool ok = true;
        if (tab >= 4 && tab <= 6 && text.find_first_not_of(L"0123456789ABCDEF") == tab) {
            ok = append(ItemType::CharCode, line, static_cast<int>(tab)) &&
                 append(ItemType::CharName, line + tab + 1, length - static_cast<int>(tab) - 1);
            if (text.compare(tab + 1, 2, L"<r") != 0)
                list.defined->Add(static_cast<unsigned>(wcstoul(line, nullptr, 16)));
        } else if (text.compare(0, 3, L"@@\t") == 0) {
            size_t name = text.find(L'\t', 3), end = text.find(L'\t', name + 1);
            unsigned blockFirst = static_cast<unsigned>(wcstoul(line + 3, nullptr, 16));
            unsigned blockLast = static_cast<unsigned>(wcstoul(line + end + 1, nullptr, 16));
            bool generated = IsCjkUnifiedIdeograph(blockFirst) ||
                             (blockFirst >= 0xAC00 && blockFirst <= 0xD7AF) || IsSealIdeograph(blockFirst) ||
                             IsTangutRange(blockFirst);
            if (generated && !list.defined->ContainsAny(blockFirst, blockLast))
                list.defined->AddRange(blockFirst, blockLast);
            ok = append(ItemType::BlockStart, line + 3, static_cast<int>(name - 3)) &&
                 append(ItemType::BlockName, line + name + 1, static_cast<int>(end - name - 1)) &&
                 append(ItemType::BlockEnd, line + end + 1, length - static_cast<int>(end) - 1);
        } else {
            ok = append(ItemType::Comment, line, length);
        }
        if (!ok)
            return -1;
    }
    return items;
}
