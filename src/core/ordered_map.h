// Maps and sets keyed by text. All can be searched with a string_view, without a copy.
#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Korvane {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

template <class Key>
using HashOf = std::conditional_t<std::is_same_v<Key, std::string>, TextHash, std::hash<Key>>;

// Walked in the order of insertion. Inserting or erasing moves the entries. A range-for gives
// const entries: change a value through `map[key]`, `Find` or an iterator's `value()`.
template <class Key, class Value>
using OrderedMap =
    tsl::ordered_map<Key, Value, HashOf<Key>, std::equal_to<>,
                     std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

template <class Key>
using OrderedSet =
    tsl::ordered_set<Key, HashOf<Key>, std::equal_to<>, std::allocator<Key>, std::vector<Key>>;

// For looking up only, since their order is arbitrary. Entries never move.
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// The value under `key` in any map, or null.
template <class Map, class Key>
auto Find(Map& map, const Key& key) {
    auto found = map.find(key);
    if constexpr (requires { found.value(); }) {
        return found == map.end() ? nullptr : &found.value();
    } else {
        return found == map.end() ? nullptr : &found->second;
    }
}

template <class Map, class Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto* value = Find(map, key);
    return value ? *value : fallback;
}

}  // namespace Korvane
