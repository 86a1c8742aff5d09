/*
 * Remembers finished routes and coarse distance fields, each cache behind its own lock, with
 * counts of hits and misses. Routes lapse by the caller's clock and are dropped all together when
 * full; fields are dropped singly, the longest unused first.
 */
#include "navigation/route_caches.h"

#include <algorithm>

namespace Korvane::Nav {
namespace {

// The order counts: a route from A to B does not answer for B to A.
std::pair<int, int> KeyOf(GridCell start, GridCell goal) {
    return {WorldMap::IndexOf(start), WorldMap::IndexOf(goal)};
}

}  // namespace

std::optional<RouteCache::Entry> RouteCache::Find(GridCell start, GridCell goal, double nowMs) {
    const std::scoped_lock guard(lock);
    const auto found = entries.find(KeyOf(start, goal));
    // A lapsed entry counts as a miss but stays until it is overwritten or the map is cleared.
    if (found == entries.end() || found->second.expiresMs <= nowMs) {
        ++use.misses;
        return std::nullopt;
    }
    ++use.hits;
    return found->second;
}

void RouteCache::Store(GridCell start, GridCell goal, Entry entry) {
    const std::scoped_lock guard(lock);
    if (entries.size() >= capacity) {
        entries.clear();
    }
    entries[KeyOf(start, goal)] = std::move(entry);
    use.size = entries.size();
}

CacheUse RouteCache::Use() const {
    const std::scoped_lock guard(lock);
    return use;
}

GoalCache::Field GoalCache::Find(int block) {
    const std::scoped_lock guard(lock);
    const auto found = entries.find(block);
    if (found == entries.end()) {
        ++use.misses;
        return nullptr;
    }
    ++use.hits;
    // A counter and not a time, so no two uses tie.
    found->second.lastUsed = ++goalClock;
    return found->second.field;
}

void GoalCache::Store(int block, Field field) {
    const std::scoped_lock guard(lock);
    // The test for empty keeps a capacity of 0 from erasing nothing; one field is then still held.
    while (!entries.empty() && entries.size() >= capacity) {
        entries.erase(std::ranges::min_element(
            entries, {}, [](const auto& entry) { return entry.second.lastUsed; }));
    }
    entries[block] = {std::move(field), ++goalClock};
    use.size = entries.size();
}

CacheUse GoalCache::Use() const {
    const std::scoped_lock guard(lock);
    return use;
}

}  // namespace Korvane::Nav
