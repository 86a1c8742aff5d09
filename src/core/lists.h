// Small questions about lists, and working on one by index, as the game's orders do.
#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

namespace Korvane {

template <class Item, class Range>
constexpr bool IsAmong(const Item& item, const Range& items) {
    return std::ranges::find(items, item) != std::ranges::end(items);
}

// How many rows, pages or lots of `size` it takes to hold `count` items.
constexpr int CeilDivide(int count, int size) {
    return (count + size - 1) / size;
}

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
