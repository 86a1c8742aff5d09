/*
 * Sets and prints the manning priorities of a ship's stations. The text and preset forms check
 * their input and pass it to SetCrewPrioArr, which stores it. There the first preset is saved as
 * no value at all, and CrewPrioText turns a missing value back into that preset's digits.
 */
#include "simulation/player/crew_orders.h"

#include "core/text.h"
#include "model/captain.h"
#include "model/crew.h"
#include "simulation/player/fleet_changes.h"

namespace Korvane {

namespace {

constexpr int HighPriority = 2;

}  // namespace

std::string CrewPrioText(const std::optional<CrewPriorities>& priorities) {
    std::string digits;
    for (const std::uint8_t priority : priorities.value_or(CrewPresets.front())) {
        digits += static_cast<char>('0' + Min(priority, HighPriority));
    }
    return digits;
}

Refusal SetCrewPrio(WorldSim&, Captain& captain, int shipIdx, std::string_view digits) {
    if (TextLength(digits) != CrewStationCount) return "Crew priorities: five stations are needed.";
    // Once only these digits are left, each character is one byte, so the loop below may index the
    // text by station.
    if (digits.find_first_not_of("012") != digits.npos) {
        return "Crew priorities: 0 Off, 1 Normal, 2 High.";
    }
    CrewPriorities priorities{};
    for (int station = 0; station < CrewStationCount; ++station) {
        priorities[station] = static_cast<std::uint8_t>(digits[station] - '0');
    }
    return SetCrewPrioArr(captain, shipIdx, priorities);
}

Refusal SetCrewPrioArr(Captain& captain, int shipIdx, CrewPriorities priorities) {
    if (!HasIndex(captain.ships, shipIdx)) return Refusal(NoSuchShipMsg);
    for (std::uint8_t& priority : priorities) {
        // Callers can pass an array directly, without the digit check, so larger values are
        // lowered here: 5 becomes 2.
        priority = Min(priority, HighPriority);
    }
    captain.ships[shipIdx]->crewPrio =
        priorities == CrewPresets.front() ? std::nullopt : std::optional(priorities);
    return std::nullopt;
}

Refusal SetCrewPreset(WorldSim&, Captain& captain, int shipIdx, int preset) {
    if (!HasIndex(CrewPresets, preset)) return "There is no such crew order.";
    return SetCrewPrioArr(captain, shipIdx, CrewPresets[preset]);
}

}  // namespace Korvane
