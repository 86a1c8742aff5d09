// Remembers a value for each text and format, within a bound. Private to the GUI module.
//
// When the recent entries reach the bound they become the old ones, and the old ones before them
// go. An old entry that is asked for is recent again, so what is on the screen is never lost.
#pragma once

#include "engine/gui/text_layout.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Korvane::Gui {

template <typename Value>
class TextMemo {
public:
    explicit TextMemo(std::size_t bound) : bound_(bound) {}

    // A new entry starts as Value{}. Valid until the next call.
    Value& At(std::string_view text, const TextFormat& format) {
        const Key<std::string_view> key{text, format};
        if (const auto found = recent_.find(key); found != recent_.end()) return found->second;

        const auto old = old_.find(key);
        auto revived = old != old_.end() ? old_.extract(old) : typename Map::node_type();
        if (recent_.size() >= bound_) {
            old_.swap(recent_);
            recent_.clear();
        }
        if (revived) return recent_.insert(std::move(revived)).position->second;
        return recent_[{std::string(text), format}];
    }

private:
    template <typename Text>
    struct Key {
        Text text;
        TextFormat format;
    };

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const auto& key) const {
            const std::size_t shape = std::size_t(key.format.wrapWidth) << 16 | key.format.size;
            return std::hash<std::string_view>()(key.text) ^ shape;
        }
    };

    struct Equal {
        using is_transparent = void;
        bool operator()(const auto& a, const auto& b) const {
            return a.format == b.format && a.text == b.text;
        }
    };

    using Map = std::unordered_map<Key<std::string>, Value, Hash, Equal>;

    std::size_t bound_;
    Map recent_;
    Map old_;
};

}  // namespace Korvane::Gui
