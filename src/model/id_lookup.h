// Finding the records of a catalogue by id, quickly and from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane {

// The value that a short table gives an id.
template <class Value, std::size_t Size>
constexpr Value ValueOf(const std::pair<std::string_view, Value> (&table)[Size],
                        std::string_view id, Value otherwise) {
    for (const auto& [key, value] : table) {
        if (key == id) return value;
    }
    return otherwise;
}

// An index over records that never move or change.
template <class Record>
class IdIndex {
public:
    explicit IdIndex(const std::vector<Record>& records) {
        for (const Record& record : records) {
            byId.emplace(record.id, &record);
        }
    }

    const Record* Find(std::string_view id) const {
        const auto found = byId.find(id);
        return found == byId.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string_view, const Record*> byId;
};

// Records that are built on first use and kept for the whole run.
template <class Record>
class IdCache {
public:
    // `build` runs outside the lock. When it returns none, nothing is kept.
    const Record* FindOrBuild(std::string_view id,
                              std::optional<Record> (*build)(std::string_view)) {
        {
            const std::shared_lock reading(mutex);
            if (const auto found = byId.find(id); found != byId.end()) return found->second.get();
        }
        std::optional<Record> built = build(id);
        if (!built) return nullptr;
        auto record = std::make_unique<const Record>(std::move(*built));
        const std::string_view key = record->id;
        const std::unique_lock writing(mutex);
        return byId.try_emplace(key, std::move(record)).first->second.get();
    }

private:
    std::shared_mutex mutex;
    std::unordered_map<std::string_view, std::unique_ptr<const Record>> byId;
};

}  // namespace Korvane
