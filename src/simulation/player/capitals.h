// The crowns and their capitals, where palaces, manors, reserves and caravans are found.
#pragma once

#include "core/vector.h"
#include "model/career.h"
#include "model/fwd.h"
#include "model/refusal.h"

#include <string_view>

namespace Korvane {

class WorldSim;

inline constexpr const auto& CrownNations = Career::Crowns;

bool IsCrown(std::string_view nation);

// A capital that a nation holds.
bool NationCap(const PortData& port);
// Null only in a world without such a capital.
const PortData* NearestCapital(const WorldSim& sim, Vec2 position);

// The port in which the captain lies, whether or not it is open to him; null at sea.
const PortData* Here0(const WorldSim& sim, const Captain& captain);
// As `Here`, but a port that is no nation's capital is refused with the text `elsewhere`.
const PortData* HereInCapital(const WorldSim& sim, const Captain& captain, Refusal& refusal,
                              std::string_view elsewhere);
// The same, and its culture must be a crown's.
const PortData* HereAtCourt(const WorldSim& sim, const Captain& captain, Refusal& refusal,
                            std::string_view elsewhere);

// Why the admiralty of a capital's palace, where captains go aboard and ashore and caravans are
// equipped and given orders, turns the captain away: its doors are shut to a debtor while the
// quests, the bank's among them, are on.
[[nodiscard]] Refusal AdmiraltyShut(const Captain& captain);

// Why a captain who holds a rank or a title from one crown can have nothing from `nation`.
[[nodiscard]] Refusal ServesAnotherCrown(const Captain& captain, std::string_view nation);

}  // namespace Korvane
