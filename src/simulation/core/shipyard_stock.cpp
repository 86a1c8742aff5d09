/*
 * Decides which ship classes a port's yard offers. The port's level and size give a highest tier,
 * and each class is then tested against that tier, the port's region, culture and owner; with
 * YardTierOn off, the port's type letter decides alone. The finished list is stored in the port's
 * state beside the level it was built for, which tells EnsureYard when to build it again.
 */
#include "simulation/core/shipyard_stock.h"

#include "model/access.h"
#include "model/sea_regions.h"
#include "model/ship_classes.h"
#include "simulation/core/port_size.h"
#include "simulation/core/regions.h"
#include "simulation/core/world_sim.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr int TopShipTier = 5;
constexpr int TopYardLevel = 3;  // further levels add no tier

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> YardFlagships = {{
    {"galeao_pt", "portuguese"},
    {"galeon_armada", "spanish"},
    {"galeon_race", "english"},
    {"galeazza_venice", "italian"},
    {"reale_fr", "french"},
}};

// The outer loop runs over tiers, so the list rises by tier and keeps catalogue order within each.
// A class with a tier below 1 is not listed.
std::vector<std::string> YardByTier(const PortData& port, int maxTier) {
    std::vector<std::string> yard;
    for (int tier = 1; tier <= maxTier; ++tier) {
        for (const ShipClass& shipClass : Eco::Ships()) {
            if (shipClass.shipTier == tier && YardSells(port, shipClass, maxTier)) {
                yard.push_back(shipClass.id);
            }
        }
    }
    return yard;
}

std::vector<std::string> YardByPortType(const PortData& port) {
    std::vector<std::string> yard;
    for (const ShipClass& shipClass : Eco::Ships()) {
        // `portTypes` is a string of letters, and the class is listed when the port's own letter
        // is among them. Tier and region play no part.
        if (shipClass.portTypes.find(BySize(port, 'k', 'c', 'v')) != std::string::npos) {
            yard.push_back(shipClass.id);
        }
    }
    return yard;
}

}  // namespace

int PortLevel(const WorldSim& sim, const PortData& port) {
    if (ForceLevel > 0) {
        return ForceLevel;
    }
    // A port without an entry counts as level 1, and values outside the range are pulled in: 0
    // becomes 1 and 7 becomes 4.
    return std::clamp(ValueOr(sim.ServerLevel, port.id, 1), 1, MaxPortLevel);
}

int Dev(const PortData& port) {
    return TestAllLevels ? 3 : BySize(port, 3, 2, 1);
}

int MaxShipTier(const WorldSim& sim, const PortData& port) {
    // Level 4 with a size bonus of 2 gives 3 + 2 = 5, the top tier; level 1 with no bonus gives 1.
    return std::min(PortLevel(sim, port), TopYardLevel) + BySize(port, 2, 1, 0);
}

std::string_view YardFlagshipOwner(std::string_view classId) {
    for (const auto& [flagship, nation] : YardFlagships) {
        if (flagship == classId) {
            return nation;
        }
    }
    return {};
}

bool YardRegionAllows(const PortData& port, const ShipClass& shipClass) {
    if (shipClass.variant == "p") {
        return false;
    }
    // Unique classes are settled here by ownership, so the regional rules below don't touch them.
    if (shipClass.unique) {
        return IsOwnPort(port) && port.owner == YardFlagshipOwner(shipClass.id);
    }
    const bool inArabia = port.region.starts_with("Arabia");
    // Either the region or the culture is enough, so a port of Arab culture qualifies in any
    // waters.
    if (shipClass.id == "sambuk") {
        return inArabia || RegionHas(port.region, {"India"}) || port.region == Region::EastAfrica ||
               port.culture == "arab";
    }
    if (shipClass.id == "xebec") {
        return inArabia || RegionHas(port.region, {"Mediterranean"}) ||
               Access::IsMuslim(port.culture);
    }
    if (shipClass.id == "kalite" || shipClass.id == "kadirga" || shipClass.id == "mahone") {
        return Access::IsMuslim(port.culture);
    }
    // A class without a rule above is built everywhere.
    return true;
}

bool YardSells(const PortData& port, const ShipClass& shipClass, int maxTier) {
    // A flagship needs a capital that has reached tier 5, which takes a size bonus of 2 and level
    // 3 or more. At level 2 the same capital stops at tier 4.
    if (shipClass.unique && (maxTier < TopShipTier || !IsCapital(port))) {
        return false;
    }
    return shipClass.shipTier <= maxTier && YardRegionAllows(port, shipClass);
}

void RebuildYard(const WorldSim& sim, PortState& state) {
    const PortData& port = *state.port;
    state.yardLv = PortLevel(sim, port);
    state.yard = YardTierOn ? YardByTier(port, MaxShipTier(sim, port)) : YardByPortType(port);
}

void EnsureYard(const WorldSim& sim, PortState& state) {
    // Compares the level and nothing else. After a change to the port's owner or to YardTierOn,
    // call RebuildYard directly.
    if (state.yardLv != PortLevel(sim, *state.port)) {
        RebuildYard(sim, state);
    }
}

}  // namespace Korvane
