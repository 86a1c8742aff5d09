// Finding the records of a catalogue by id, quickly and from any thread.
#pragma once

#include <bit>
#include <cstdint>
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

// An index over records that never move or change. The catalogues are looked up many times a
// tick for every fleet, so it is an open table of a power of two with a short hash: no division and
// no call to find an id.
template <class Record>
class IdIndex {
public:
    explicit IdIndex(const std::vector<Record>& records)
        : slots(SlotCount(records.size()), nullptr) {
        for (const Record& record : records) {
            std::size_t slot = SlotOf(record.id);
            while (slots[slot] && slots[slot]->id != record.id)
                slot = Next(slot);
            // Of two records with one id, the first is the one found.
            if (!slots[slot]) slots[slot] = &record;
        }
    }

    const Record* Find(std::string_view id) const {
        for (std::size_t slot = SlotOf(id);; slot = Next(slot)) {
            const Record* record = slots[slot];
            if (!record || record->id == id) return record;
        }
    }

private:
    // At most a quarter full, so that a search ends within a slot or two.
    static std::size_t SlotCount(std::size_t records) { return std::bit_ceil(4 * records + 1); }

    // FNV-1a: the ids are short words.
    std::size_t SlotOf(std::string_view id) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char letter : id) {
            hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash ^ (hash >> 32)) & (slots.size() - 1);
    }

    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots.size() - 1); }

    std::vector<const Record*> slots;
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
