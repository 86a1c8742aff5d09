// Hands each message of the server to its owner. A message goes to the first handler whose prefix
// it starts with; any other is a block, whose lines go to the handlers of their keys.
//
// A line is read whole before its handler sees it, so a bad one changes nothing. Handlers are
// added at start-up, never from inside another.
#pragma once

#include "core/ordered_map.h"
#include "protocol/line.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

class Dispatcher {
public:
    // For a family of messages such as "arena_". Return false to let the message go on.
    void OnPrefix(std::string prefix, std::function<bool(std::string_view message)> handler);

    // For a record that comes as a message of its own.
    template <class Record, class Handler>
    void OnMessage(Handler handler) {
        OnPrefix(std::string(Record::Key) + '|', [handler](std::string_view message) {
            if (auto record = Wire::Read<Record>(message)) handler(std::move(*record));
            return true;
        });
    }

    // For a record that comes as a line of a block. While `enabled` is false it is not read.
    template <class Record, class Handler>
    void OnLine(Handler handler, const bool& enabled = Always) {
        lines[std::string(Record::Key)] = [handler, &enabled](const Wire::Fields& line) {
            auto record = enabled ? Wire::Read<Record>(line) : std::nullopt;
            if (record) handler(std::move(*record));
            return record.has_value();
        };
    }

    // After each full block that had no usable line with this key.
    void OnLacking(std::string_view key, std::function<void()> handler);

    // Throws ParseError at a line whose required numbers do not read; earlier lines stay applied.
    void Handle(std::string_view message) const;

private:
    static constexpr bool Always = true;

    void HandleBlock(std::string_view block) const;

    std::vector<std::pair<std::string, std::function<bool(std::string_view)>>> prefixes;
    TextMap<std::function<bool(const Wire::Fields&)>> lines;
    std::vector<std::pair<std::string, std::function<void()>>> lacking;
};

}  // namespace Korvane
