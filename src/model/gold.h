// Sums of gold. A purse is 32 bits wide and stops at its limits instead of wrapping round.
#pragma once

#include "core/maths.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvane {

// A negative `amount` is a payment. Also serves for debts, stakes and fame; for a price or
// a product, work in 64 bits and use `SaturateToInt`.
constexpr void AddGold(int& purse, std::int64_t amount) {
    constexpr std::int64_t WholeRange = std::numeric_limits<std::uint32_t>::max();
    purse = SaturateToInt(purse + std::clamp(amount, -WholeRange, WholeRange));
}

}  // namespace Korvane
