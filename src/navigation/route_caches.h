// What the route finder can remember between searches. Both caches are safe on any thread.
#pragma once

#include "navigation/course.h"
#include "navigation/waters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Korvane::Nav {

struct CacheUse {
    std::int64_t hits = 0;
    std::int64_t misses = 0;
    std::size_t size = 0;
};

// Whole routes by their two ends, for a time. It is emptied when it fills.
class RouteCache {
public:
    struct Entry {
        double expiresMs = 0.0;
        std::optional<Course> route;  // that there is none is worth remembering too
    };

    explicit RouteCache(int most) : capacity(static_cast<std::size_t>(most)) {}

    std::optional<Entry> Find(GridCell start, GridCell goal, double nowMs);
    void Store(GridCell start, GridCell goal, Entry entry);
    CacheUse Use() const;

private:
    std::size_t capacity;
    mutable std::mutex lock;
    std::map<std::pair<int, int>, Entry> entries;
    CacheUse use;
};

// Coarse distance fields by their goal's block. The least recently used makes room.
class GoalCache {
public:
    using Field = std::shared_ptr<const CoarseField>;

    explicit GoalCache(int most) : capacity(static_cast<std::size_t>(most)) {}

    Field Find(int block);
    void Store(int block, Field field);
    CacheUse Use() const;

private:
    struct Entry {
        Field field;
        std::int64_t lastUsed = 0;
    };

    std::size_t capacity;
    mutable std::mutex lock;
    std::map<int, Entry> entries;
    std::int64_t goalClock = 0;
    CacheUse use;
};

}  // namespace Korvane::Nav
