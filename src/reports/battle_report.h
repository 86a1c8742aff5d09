// Fights one of the arena's scenarios without a client.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Korvane {

// Writes a segment to each line of `segments`, and returns how the battle ended. The orders are
// "bc_cmd" lines, given before the first turn; one that is refused throws std::invalid_argument.
std::string FightScenario(int number, std::uint64_t seed, const std::vector<std::string>& orders,
                          std::ostream& segments);

}  // namespace Korvane
