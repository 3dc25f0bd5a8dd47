/*
 * Builds a linked chain of items from pairs of type and text, each item in a block of its own with
 * the text stored behind its header; the blocks live as long as this object.
 */
#pragma once
#include "chardata/names/Item.h"
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A chain of items outside the names-list arena, which is read-only once a list is loaded.
class CHandMadeItems {
public:
    CHandMadeItems(std::initializer_list<std::pair<int, const wchar_t*>> list) {
        for (const auto& entry : list) {
            const int length = static_cast<int>(wcslen(entry.second));
            // The division rounds down and the added 1 makes up for it, so the block has room for
            // the item with its whole text.
            storage.emplace_back(new CItem[ItemSize(length) / sizeof(CItem) + 1]());
            CItem* item = storage.back().get();
            item->type = static_cast<std::uint16_t>(entry.first);
            item->length = static_cast<std::int16_t>(length);
            wcscpy(const_cast<wchar_t*>(item->Text()), entry.second);
            if (storage.size() > 1)
                storage[storage.size() - 2][0].next = item;
        }
    }
    CItem* First() const { return storage.front().get(); }
    CItem* At(size_t i) const { return storage[i].get(); }

private:
    std::vector<std::unique_ptr<CItem[]>> storage;
};
