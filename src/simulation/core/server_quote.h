// The server's figures for the market of one port, which the client prefers to its own.
#pragma once

#include "core/ordered_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

struct QuotedGood {
    int buy = 0;
    int sell = 0;
    int stock = -1;            // -1 when the server sent none
    std::optional<int> limit;  // the most units the captain may buy
    int limitReason = 0;
    int trend = 0;                   // -1, 0 or 1
    std::optional<int> purchasable;  // what the purse and the hold take of the limit
};

struct ServerQuote {
    std::string quotePort;
    OrderedMap<std::string, QuotedGood> quotes;  // by good id

    // Null for another port, and for a good that the server did not quote.
    const QuotedGood* Find(std::string_view portId, std::string_view goodId) const {
        return portId == quotePort ? Korvane::Find(quotes, goodId) : nullptr;
    }
};

}  // namespace Korvane
