/*
 * Routes a server message by trying the prefix handlers in the order they were added, then splits
 * what none of them took into lines that are looked up by their first field.
 */
#include "online/dispatcher.h"

#include "core/lists.h"
#include "core/text.h"

#include <algorithm>

namespace Korvane {
namespace {

constexpr std::string_view FullBlockStart = "state|";

}  // namespace

void Dispatcher::OnPrefix(std::string prefix, std::function<bool(std::string_view)> handler) {
    prefixes.emplace_back(std::move(prefix), std::move(handler));
}

void Dispatcher::OnLacking(std::string_view key, std::function<void()> handler) {
    lacking.emplace_back(key, std::move(handler));
}

void Dispatcher::Handle(std::string_view message) const {
    for (const auto& [prefix, handler] : prefixes) {
        // A handler that returns false passes the message on to later prefixes and at last to
        // HandleBlock.
        if (message.starts_with(prefix) && handler(message)) return;
    }
    HandleBlock(message);
}

void Dispatcher::HandleBlock(std::string_view block) const {
    std::vector<std::string_view> applied;
    for (const std::string_view text : SplitNonEmpty(block, '\n')) {
        const Wire::Fields line(text);
        const auto* handler = Find(lines, line[0]);
        // A line whose record does not read or is switched off is not noted here, so its key
        // counts as lacking below.
        if (handler && (*handler)(line)) applied.push_back(line[0]);
    }
    if (!block.starts_with(FullBlockStart)) return;
    for (const auto& [key, handler] : lacking) {
        if (!IsAmong(key, applied)) handler();
    }
}

}  // namespace Korvane
