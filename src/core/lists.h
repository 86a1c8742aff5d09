// Working on a list by index, as the game's orders do.
#pragma once

#include <algorithm>
#include <vector>

namespace Korvane {

// The index of the first item that passes; -1 when none does.
template <class Item, class Test>
int IndexWhere(const std::vector<Item>& items, Test passes) {
    const auto found = std::ranges::find_if(items, passes);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Removes the item at `index`, which must be valid, and returns it.
template <class Item>
Item TakeAt(std::vector<Item>& items, int index) {
    Item item = std::move(items[index]);
    items.erase(items.begin() + index);
    return item;
}

}  // namespace Korvane
